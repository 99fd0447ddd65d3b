// Logging in, roles, the session user, the server clock and the per-session state.
#include "tests/server/ServerTestSupport.h"

#include "server/ServerError.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>

namespace korvo::server::test {
namespace {

// All tests here share one seeded folder, so a test that changes stored data has to put it back.
// Connections are opened per test, which keeps roles, company and NLS settings apart.
class Session : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder_ = new TempFolder; }
    static void TearDownTestSuite() { delete folder_; }

    static std::string loginError(const std::string& user, const std::string& password)
    {
        try {
            // The connection is not kept: a login that succeeds is closed again at once and ends
            // in "<no error>".
            open(folder_->path(), user, password);
        } catch (const ServerError& e) {
            return e.what();
        }
        return "<no error>";
    }

    static TempFolder* folder_;
};

TempFolder* Session::folder_ = nullptr;

TEST_F(Session, LoginChecksTheUsersPassword)
{
    const auto config = folder_->configuration();
    const std::string password = config.userPassword("CONSULTA");
    // The name is given in lower case and comes back in upper case, so user names are not
    // case-sensitive at login. The temporary connection lives until the end of the full
    // expression, long enough for value() to use its raw handle.
    EXPECT_EQ("CONSULTA", value(open(folder_->path(), "consulta", password).get(), "SELECT korvo_user()"));

    const std::string wrong = password + "x";
    // A wrong password, an empty one, an unknown user, an empty name and a role with its correct
    // password all get the same message, so the answer does not tell which part was wrong.
    const struct {
        std::string user, password;
    } refused[] = {{"CONSULTA", wrong}, {"CONSULTA", ""}, {"NINGUEM", password}, {"", ""},
                   {"KORVO_USER", config.rolePassword()}}; // a role cannot log in
    for (const auto& r : refused) {
        const std::string message = loginError(r.user, r.password);
        EXPECT_EQ("Usuário ou senha inválidos; acesso negado.", message) << r.user;
        // An empty text is found at position 0 of any string, so the check that the password is
        // not repeated would fail for the empty ones.
        if (!r.password.empty()) {
            EXPECT_EQ(std::string::npos, message.find(r.password));
        }
    }
}

TEST_F(Session, OpeningAMissingFolderSaysSo)
{
    const auto missing = folder_->path() / "nao-existe";
    try {
        // The folder is looked at before the login: the password "x" is not what gets reported.
        open(missing, "ADMIN", "x");
        FAIL() << "opened a missing folder";
    } catch (const ServerError& e) {
        EXPECT_EQ("Banco de dados KORVO não encontrado em " + missing.string() + " (falta o arquivo server.db).", e.what());
    }
}

TEST_F(Session, SetRoleChecksGrantAndPassword)
{
    const std::string rolePassword = folder_->configuration().rolePassword();
    auto db = folder_->connect("GESTOR");
    // A new connection has no role enabled, and the list is then an empty text, not null.
    EXPECT_EQ("", value(db.get(), "SELECT korvo_session_roles()"));
    EXPECT_EQ("NULL", value(db.get(), "SELECT korvo_set_role('KORVO_USER', " + quote(rolePassword) + ")"));
    EXPECT_EQ("KORVO_USER", value(db.get(), "SELECT korvo_session_roles()"));

    // The wrong password contains the right one, so a comparison that only looked for the right
    // text inside it would let it pass.
    const std::string wrong = "ERRADA" + rolePassword;
    const std::string message = error(db.get(), "SELECT korvo_set_role('KORVO_USER', " + quote(wrong) + ")");
    EXPECT_EQ("ORA-01979: missing or invalid password for role 'KORVO_USER'", message);
    EXPECT_EQ(std::string::npos, message.find(wrong));
    EXPECT_EQ("ORA-01979: missing or invalid password for role 'KORVO_USER'",
              error(db.get(), "SELECT korvo_set_role('KORVO_USER', NULL)"));
    // KORVO_ADMIN reaches GESTOR only through KORVO_GESTAO: it cannot be set by itself.
    EXPECT_EQ("ORA-01924: role 'KORVO_ADMIN' not granted or does not exist",
              error(db.get(), "SELECT korvo_set_role('KORVO_ADMIN', '')"));
    // The role's name is accepted in lower case, and this role needs no password. Setting it
    // replaces the enabled roles rather than adding to them: KORVO_USER is gone from the list,
    // while KORVO_ADMIN comes in through KORVO_GESTAO.
    EXPECT_EQ("NULL", value(db.get(), "SELECT korvo_set_role('korvo_gestao', NULL)"));
    EXPECT_EQ("KORVO_ADMIN,KORVO_GESTAO", value(db.get(), "SELECT korvo_session_roles()"));
}

// The dictionary statement of UsuarioPossuiRole: only a direct grant counts.
TEST_F(Session, DirectGrantOfKorvoAdminPerUser)
{
    // GESTOR holds KORVO_ADMIN only through KORVO_GESTAO, so the query, which looks one grant
    // deep, counts 0 for it. RESTRITO has the grant itself and counts 1.
    const struct {
        const char* user;
        const char* rows;
    } cases[] = {{"ADMIN", "1"}, {"CONSULTA", "0"}, {"GESTOR", "0"}, {"RESTRITO", "1"}};
    for (const auto& c : cases) {
        auto db = folder_->connect(c.user);
        EXPECT_EQ(c.rows, value(db.get(), R"(SELECT count(*) FROM sys."user$" u
            WHERE u.name = korvo_user() AND EXISTS (SELECT 1 FROM sys."sysauth$" a
              WHERE a."grantee#" = u."user#"
                AND a."privilege#" = (SELECT "user#" FROM sys."user$" WHERE name = 'KORVO_ADMIN')))"))
            << c.user;
    }
}

TEST_F(Session, SysdateFollowsTheClockOffsetSetting)
{
    auto db = folder_->connect("ADMIN");
    const auto now = [&] {
        // julianday counts days, so the difference times 86400 is the offset in seconds. The two
        // clocks may be read a moment apart, hence the tolerance of 2 seconds in the checks.
        return std::stod(value(db.get(), "SELECT (julianday(korvo_sysdate()) - julianday('now', 'localtime')) * 86400"));
    };
    EXPECT_NEAR(0, now(), 2);
    // 10801 seconds are three hours and one second. The open connection must see the new offset at
    // its next call, without logging in again.
    exec(db.get(), "UPDATE server_setting SET value = '10801' WHERE name = 'CLOCK OFFSET SECONDS'");
    EXPECT_NEAR(10801, now(), 2);
    exec(db.get(), "UPDATE server_setting SET value = '-3600' WHERE name = 'CLOCK OFFSET SECONDS'");
    EXPECT_NEAR(-3600, now(), 2);
    // The setting is stored in the shared folder; without this reset the clock would stay an hour
    // behind for the tests that follow.
    exec(db.get(), "UPDATE server_setting SET value = '0' WHERE name = 'CLOCK OFFSET SECONDS'");
    EXPECT_EQ(19u, value(db.get(), "SELECT korvo_sysdate()").size()); // "YYYY-MM-DD HH:MM:SS"
}

TEST_F(Session, SessionRowsAreSeenOnlyByTheirSession)
{
    auto host = folder_->connect("ADMIN");
    auto other = folder_->connect("ADMIN");
    // Both sessions are the same user and insert the same name, so what keeps the rows apart is
    // the session, not the user or a key on the name.
    exec(host.get(), "INSERT INTO korvo.korvo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
    exec(other.get(), "INSERT INTO korvo.korvo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");
    EXPECT_EQ("2", value(host.get(), "SELECT c_value FROM korvo.korvo_session WHERE name LIKE '*BDE*%'"));
    // The delete names no session, yet must remove only the row of the one that runs it: the other
    // still reads '3' below.
    exec(host.get(), "DELETE FROM korvo.korvo_session WHERE name LIKE '*BDE*%'");
    EXPECT_EQ("<no row>", value(host.get(), "SELECT c_value FROM korvo.korvo_session"));
    EXPECT_EQ("3", value(other.get(), "SELECT c_value FROM korvo.korvo_session"));
}

TEST_F(Session, CompanyAndNlsSettingsBelongToTheConnection)
{
    auto db = folder_->connect("ADMIN");
    auto other = folder_->connect("ADMIN");
    // The company is 0 until one is set. A real number and a numeric text are both accepted and
    // come back as plain integers: 12.0 as "12", '2' as "2".
    EXPECT_EQ("0", value(db.get(), "SELECT KORVO__PKG_KORVO__GET_EMPRESA()"));
    EXPECT_EQ("NULL", value(db.get(), "SELECT KORVO__PKG_KORVO__SET_EMPRESA(12.0)"));
    EXPECT_EQ("12", value(db.get(), "SELECT KORVO__PKG_KORVO__GET_EMPRESA()"));
    EXPECT_EQ("NULL", value(db.get(), "SELECT KORVO__PKG_KORVO__SET_EMPRESA('2')"));
    EXPECT_EQ("2", value(db.get(), "SELECT KORVO__PKG_KORVO__GET_EMPRESA()"));
    EXPECT_EQ("0", value(other.get(), "SELECT KORVO__PKG_KORVO__GET_EMPRESA()"));
    EXPECT_EQ("ORA-20001: Empresa não informada.", error(db.get(), "SELECT KORVO__PKG_KORVO__SET_EMPRESA(NULL)"));
    EXPECT_EQ("ORA-06502: PL/SQL: numeric or value error: character to number conversion error",
              error(db.get(), "SELECT KORVO__PKG_KORVO__SET_EMPRESA('abc')"));
    // The two refused calls, with null and with 'abc', leave the company set before them in place.
    EXPECT_EQ("2", value(db.get(), "SELECT KORVO__PKG_KORVO__GET_EMPRESA()"));

    EXPECT_EQ("NULL", value(db.get(), "SELECT korvo_nls_parameter('NLS_DATE_FORMAT')"));
    // The date format is null until this call sets it, and then only for this connection. The
    // lookup after it uses the parameter's name in lower case, so case does not matter there.
    EXPECT_EQ("NULL", value(db.get(), "SELECT KORVO__SET_NLS_PARAMETERS()"));
    EXPECT_EQ("DD/MM/YYYY", value(db.get(), "SELECT korvo_nls_parameter('nls_date_format')"));
    EXPECT_EQ("NULL", value(other.get(), "SELECT korvo_nls_parameter('NLS_DATE_FORMAT')"));
}

TEST_F(Session, PermissionsPerUser)
{
    const struct {
        const char* user;
        const char* insert;
        const char* update;
        const char* remove;
    } cases[] = {
        {"ADMIN", "0", "0", "0"},
        {"CONSULTA", "NULL", "NULL", "NULL"},
        {"GESTOR", "2", "2", "2"},
        {"RESTRITO", "1", "0", "1"},
    };
    for (const auto& c : cases) {
        auto db = folder_->connect(c.user);
        // Joining with || gives null as soon as one part is null, so each value goes through
        // coalesce first. CONSULTA then reads "NULL|NULL|NULL" instead of one null for the whole
        // row.
        EXPECT_EQ(std::string(c.insert) + "|" + c.update + "|" + c.remove,
                  value(db.get(), "SELECT coalesce(KORVO__PKG_KORVO__GET_NO_INSERT(), 'NULL') || '|' || "
                                  "coalesce(KORVO__PKG_KORVO__GET_NO_UPDATE(), 'NULL') || '|' || "
                                  "coalesce(KORVO__PKG_KORVO__GET_NO_DELETE(), 'NULL')"))
            << c.user;
    }
    // A user without a row of permissions gets null for each.
    auto db = folder_->connect("ADMIN");
    exec(db.get(), "DELETE FROM korvo.permissao_usuario WHERE usuario = 'ADMIN'");
    EXPECT_EQ("NULL", value(db.get(), "SELECT KORVO__PKG_KORVO__GET_NO_INSERT()"));
    // Puts back the three zeros that the cases above expect for ADMIN, since the other tests read
    // the same folder.
    exec(db.get(), "INSERT INTO korvo.permissao_usuario VALUES ('ADMIN', 0, 0, 0)");
}

} // namespace
} // namespace korvo::server::test
