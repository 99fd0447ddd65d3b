// The database routines on the host's adopted connection of a seeded server.
#include "platform/db/Query.h"
#include "session/DatabaseRoutines.h"
#include "tests/session/SeededServer.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace korvo::formulas::test {
namespace {

using DatabaseRoutines = SessionTest;

TEST_F(DatabaseRoutines, CompanyNameIsUpperCasedInAsciiOnly)
{
    adoptHost();
    // Zero and negative codes mean all companies, and an unknown code gives an empty name. The "ú"
    // stays in lower case because only the letters a to z are converted.
    const struct {
        double code;
        const char* name;
    } cases[] = {
        {0, "<Todas>"}, {-5, "<Todas>"}, {999, ""},
        {1, "KORVO DISTRIBUIDORA DE ALIMENTOS LTDA"}, {2, "INDúSTRIA METALúRGICA PARANAENSE S.A."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RazaoSocialEmpresa(c.code), c.name) << c.code;
}

TEST_F(DatabaseRoutines, CompanyNameForNoCodeDoesNotAskTheServer)
{
    // No connection at all: a question to the server would fail.
    dataModule->Database1.params().setValue("SERVER NAME", "/nonexistent/korvo");
    EXPECT_EQ(RazaoSocialEmpresa(0), "<Todas>");
    // The connection was not even tried: the name for code 0 is decided before any query.
    EXPECT_FALSE(dataModule->Database1.connected());
}

TEST_F(DatabaseRoutines, LogoOfTheCurrentCompanyOrNothing)
{
    adoptHost("ADMIN", 1);
    const auto logo = LogotipoEmpresa();
    // Fatal on purpose, because the next lines read the logo itself.
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->width(), 96);
    EXPECT_EQ(logo->height(), 32);

    for (double company : {2.0, 999.0}) {   // no logo; no company
        adoptHost("ADMIN", company);
        EXPECT_FALSE(LogotipoEmpresa().has_value()) << company;
    }
}

TEST_F(DatabaseRoutines, LogoThatIsNoBitmapOrCannotBeReadIsNothing)
{
    adoptHost("ADMIN", 2);
    // Stored through the host's connection and read through the module's. Text that is no bitmap
    // makes the loader throw, and the routine must turn that into no logo.
    exec(*host, "UPDATE KORVO_FIS.EMPRESA SET LOGOTIPO = 'not a picture' WHERE CODIGO_EMPRESA = 2");
    EXPECT_FALSE(LogotipoEmpresa().has_value());
    // Company 2 goes back to having no logo, the state other tests count on.
    exec(*host, "UPDATE KORVO_FIS.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 2");

    // The connection has to be closed first: while it is open, the new server name would have no
    // effect.
    dataModule->Database1.close();
    dataModule->Database1.params().setValue("SERVER NAME", "/nonexistent/korvo");
    EXPECT_FALSE(LogotipoEmpresa().has_value());   // cannot connect: still no error
}

TEST_F(DatabaseRoutines, CurrentCompanyIsTheSessionsOwn)
{
    adoptHost("ADMIN", 2);
    EXPECT_EQ(EmpresaAtual(), db::Variant(2));
}

TEST_F(DatabaseRoutines, NextSequenceValueRunsOnTheTrimmedName)
{
    adoptHost();
    const double first = ProximoSequencial("KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL");
    // Blanks and a tab around the name are dropped. The result is exactly one more than the first,
    // so both calls drew on the same sequence and neither used up an extra value.
    EXPECT_EQ(ProximoSequencial("  KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL \t"), first + 1);
}

TEST_F(DatabaseRoutines, EverySequenceFailureNamesTheTrimmedSequence)
{
    adoptHost();
    // Whatever goes wrong, the caller gets one wording built from the trimmed name. An empty name
    // leaves two blanks in a row, and three parts as in A.B.C are refused as well.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"  KORVO_FIS.SQ_NAO_EXISTE  ", "Sequence KORVO_FIS.SQ_NAO_EXISTE não existe!"},
        {"SQ_NAO_EXISTE", "Sequence SQ_NAO_EXISTE não existe!"},
        // Not an identifier: refused before it reaches a statement.
        {"DUAL; DELETE KORVO_FIS.EMPRESA", "Sequence DUAL; DELETE KORVO_FIS.EMPRESA não existe!"},
        {"KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL.NEXTVAL FROM DUAL --",
         "Sequence KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL.NEXTVAL FROM DUAL -- não existe!"},
        {"A.B.C", "Sequence A.B.C não existe!"},
        {"", "Sequence  não existe!"},
    };
    for (const auto& c : cases) {
        try {
            ProximoSequencial(c.name);
            ADD_FAILURE() << "no error for \"" << c.name << '"';
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // Both companies are still there, so the DELETE placed inside a name did not run.
    EXPECT_EQ(value(*host, "SELECT COUNT(*) FROM KORVO_FIS.EMPRESA"), "2");
}

TEST_F(DatabaseRoutines, SequenceErrorHidesAFailedConnectionToo)
{
    // The sequence named below exists, but the server cannot be reached; the caller still reads
    // that the sequence does not exist.
    dataModule->Database1.params().setValue("SERVER NAME", "/nonexistent/korvo");
    try {
        ProximoSequencial("KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Sequence KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL não existe!");
    }
}

TEST_F(DatabaseRoutines, ServerClockIsNow)
{
    adoptHost();
    const double serverDays = DataHoraServidor().days;
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // Day 25569 is 1 January 1970 counted from 30 December 1899, the day zero of the date type.
    // The offset from UTC is added because the server gives local time: three hours behind UTC is
    // -10800 / 86400 = -0.125 day.
    const double localDays = 25569.0 + (static_cast<double>(now) + static_cast<double>(local.tm_gmtoff)) / 86400.0;
    // The limit is one minute, written as a fraction of a day.
    EXPECT_LT(std::fabs(serverDays - localDays), 1.0 / 24 / 60) << "server " << serverDays << " local " << localDays;
}

TEST_F(DatabaseRoutines, OnlyADirectGrantOfTheRoleCounts)
{
    // The role's name is compared as plain text: lower case does not match, and a quote inside it
    // does not end the literal and make the condition true.
    const struct {
        const char* user;
        const char* role;
        bool holds;
    } cases[] = {
        {"ADMIN", "KORVO_ADMIN", true}, {"RESTRITO", "KORVO_ADMIN", true},
        {"GESTOR", "KORVO_ADMIN", false},   // only through KORVO_GESTAO
        {"GESTOR", "KORVO_GESTAO", true},   {"CONSULTA", "KORVO_ADMIN", false},
        {"ADMIN", "korvo_admin", false},    // compared exactly as passed
        {"ADMIN", "KORVO_ADMIN' OR 'X'='X", false},
    };
    for (const auto& c : cases) {
        adoptHost(c.user);
        EXPECT_EQ(UsuarioPossuiRole(c.role), c.holds) << c.user << " " << c.role;
    }
}

TEST_F(DatabaseRoutines, HandOverRowsComeInOrderAndAreConsumed)
{
    adoptHost();
    EXPECT_EQ(LerParametrosSessao(), "");
    // Inserted out of order on purpose: the result follows n_value (1, 2, 3), not the order of
    // insertion.
    exec(*host, "insert into korvo.korvo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 3)");
    // Every *BDE* in a name is removed, not just the leading one, so this row comes out as BX.
    exec(*host, "insert into korvo.korvo_session (name, c_value, n_value) values ('*BDE*B*BDE*X', 'twice', 1)");
    // A null value still gives a line, with nothing after the equals sign.
    exec(*host, "insert into korvo.korvo_session (name, c_value, n_value) values ('*BDE*DEFAULT COMPANY', NULL, 2)");
    exec(*host, "insert into korvo.korvo_session (name, c_value, n_value) values ('OTHER', 'kept', 0)");
    // The mark counts only at the start of a name, so this row and OTHER are neither returned nor
    // deleted. They are the two rows counted below.
    exec(*host, "insert into korvo.korvo_session (name, c_value, n_value) values ('x*BDE*', 'kept', 4)");
    EXPECT_EQ(LerParametrosSessao(), "BX=twice\r\nDEFAULT COMPANY=\r\nLANGUAGE=2\r\n");
    EXPECT_EQ(value(*host, "select count(*) from korvo.korvo_session"), "2");
    // The first read deleted the rows it returned, so a second one finds nothing.
    EXPECT_EQ(LerParametrosSessao(), "");
}

} // namespace
} // namespace korvo::formulas::test
