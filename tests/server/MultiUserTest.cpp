// What a shared server guarantees when several users work at once, with the register's own
// statements through the engine: one formula per benefit and state, sequence values drawn once,
// each session's rows private, writes for KORVO_ADMIN only, no half-saved formula.
#include "tests/support/EngineTest.h"

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <set>
#include <thread>

namespace korvo::test {
namespace {

// Drives the register's own insert, update and delete statements from several connections to one
// server and checks what each connection can see or do afterwards. Every test opens its sessions
// with server().connect, writes through save() or exec(), and reads results back as text through
// value(). Where two sessions must overlap in time, one of them runs in std::async and the test
// waits for its future before touching that session again. The final state is read by a session
// that did not do the writing, or compared with a reading taken beforehand, so uncommitted work
// cannot pass for stored data.
constexpr const char* kInsert =
    "insert into korvo_fis.formula_beneficio_fiscal\n"
    "  (id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, formula_calculo, base_calculo)\n"
    "values (:id_formula_beneficio_fiscal, :codigo_beneficio_fiscal, :uf, :formula_calculo, :base_calculo)";
// The key appears twice, as the new value and as :old_id, so a caller could renumber a row; save()
// binds both to the same id and the key stays as it is. A null base becomes 'AC' here, while the
// insert stores the base as given.
constexpr const char* kModify =
    "update korvo_fis.formula_beneficio_fiscal\n"
    "   set id_formula_beneficio_fiscal = :id_formula_beneficio_fiscal,\n"
    "       codigo_beneficio_fiscal = :codigo_beneficio_fiscal, uf = :uf,\n"
    "       formula_calculo = :formula_calculo, base_calculo = nvl(:base_calculo,'AC')\n"
    " where id_formula_beneficio_fiscal = :old_id_formula_beneficio_fiscal";
constexpr const char* kDelete =
    "delete from korvo_fis.formula_beneficio_fiscal where id_formula_beneficio_fiscal = :old_id_formula_beneficio_fiscal";
constexpr const char* kNextId = "SELECT KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL.NEXTVAL SEQUENCIAL FROM DUAL";

class MultiUser : public EngineTest {
protected:
    // Reads only the first column of the first row. An empty result and a null come back as the
    // marks "<no row>" and "NULL", so a comparison with an expected text fails visibly instead of
    // throwing.
    static std::string value(db::Database& database, const std::string& sql)
    {
        db::Query q(database);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? "<no row>" : q.field(0).isNull() ? "NULL" : q.field(0).asText();
    }

    static void exec(db::Database& database, const std::string& sql)
    {
        db::Query q(database);
        q.setSql(sql);
        q.execSql();
    }

    // Each call uses up one sequence value, whether or not the caller stores a row with it. The
    // value travels as text, so a result without a number, such as "<no row>", makes std::stod
    // throw. A double holds whole numbers exactly up to 2^53, far beyond the ids drawn here.
    static double nextId(db::Database& database) { return std::stod(value(database, kNextId)); }

    // One binder serves all three statements: it walks the parameters the given statement has,
    // five for kInsert, six for kModify and one for kDelete, and picks each value by name. Benefit
    // code and base are fixed to 'CP' and 'AC', so tests keep their rows apart by uf alone. A
    // parameter with a name not listed here would stay unbound.
    static void save(db::Database& database, const char* statement, double id, const std::string& uf,
                     const std::string& formula = "VICMS * 0.5")
    {
        db::Query q(database);
        // The text must be set before the loop, which takes its parameters from it.
        q.setSql(statement);
        for (int i = 0; i < q.params().count(); ++i) {
            db::Param& p = q.params()[i];
            const std::string name = p.name();
            if (name == "id_formula_beneficio_fiscal" || name == "old_id_formula_beneficio_fiscal")
                p.setAsFloat(id);
            else if (name == "codigo_beneficio_fiscal")
                p.setAsText("CP");
            else if (name == "uf")
                p.setAsText(uf);
            else if (name == "formula_calculo")
                p.setAsText(formula);
            else if (name == "base_calculo")
                p.setAsText("AC");
        }
        q.execSql();
    }

    // The server's wording of an error, as the exception translator asks for it.
    static std::string wording(db::Database& database, const std::string& raw)
    {
        // The question goes to the session that met the error, so that session must be able to run
        // queries again: a PostgreSQL transaction with a failed statement refuses further ones
        // until it is rolled back.
        db::Query q(database);
        q.setSql("select korvo.pkg_erro.mensagem_erro(:1) mensagem from dual");
        q.paramByName("1").setAsText(raw);
        q.open();
        return q.fieldByName("mensagem").asText();
    }

    // Counts through a new session, which sees committed rows only; a row still pending in a
    // test's own transaction is not counted. The code 'CP' is the one save() binds. The state is
    // pasted into the SQL text, so pass a plain two-letter literal.
    std::string formulasFor(const std::string& uf)
    {
        auto admin = server().connect("ADMIN");
        return value(*admin, "select count(*) from korvo_fis.formula_beneficio_fiscal where codigo_beneficio_fiscal = 'CP' and uf = '"
                                 + uf + "'");
    }

    // Waits until some session of this database waits for a lock.
    void awaitLockWait()
    {
        // Polls up to 500 times with 10 ms between, about five seconds plus the queries' own time.
        // Any session of this database waiting for a lock satisfies it, so the tests must not
        // leave other lock waits running.
        for (int i = 0; i < 500; ++i) {
            if (server().superuserValue("select count(*) from pg_stat_activity where datname = current_database() "
                                        "and wait_event_type = 'Lock'") != "0")
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // FAIL() leaves only this helper. The calling test goes on to its commit, which releases
        // the waiting save and lets its future finish.
        FAIL() << "no session came to wait for the other's lock";
    }
};

TEST_P(MultiUser, TwoSavesOfOneBenefitAndStateStoreOneFormula)
{
    auto first = server().connect("ADMIN");
    auto second = server().connect("RESTRITO");
    first->startTransaction();
    // The two saves draw different ids from the sequence, so the only thing they can clash on is
    // the pair 'CP' and 'AM'.
    save(*first, kInsert, nextId(*first), "AM");
    second->startTransaction();
    // Drawn before the thread starts, so that the thread has nothing to do but the insert that
    // must wait, and this thread leaves the second session alone meanwhile.
    const double secondId = nextId(*second);
    // The second save waits for the first one's uncommitted row, then finds the key taken.
    auto secondSave = std::async(std::launch::async, [&] {
        // The error is turned into text inside the thread; "<saved>" marks the insert that should
        // not have succeeded and cannot match the expected wording.
        try {
            save(*second, kInsert, secondId, "AM");
            return std::string("<saved>");
        } catch (const db::EDatabaseError& e) {
            return std::string(e.message());
        }
    });
    // Without this wait the commit could come before the second insert had started, and the test
    // would show a plain duplicate instead of two overlapping saves.
    awaitLockWait();
    first->commit();
    // get() blocks until the insert has ended; from here on the second session belongs to this
    // thread again.
    const std::string error = secondSave.get();
    // Must come before wording(), which runs a query on this same session after its transaction
    // has failed.
    second->rollback();
    EXPECT_EQ("Registro duplicado: já existe um registro com estes dados (Fórmulas Benefício Fiscal: Benefício Fiscal e UF).",
              wording(*second, error))
        << error;
    EXPECT_EQ("1", formulasFor("AM"));
}

TEST_P(MultiUser, SequenceValuesAreNeverDrawnTwice)
{
    constexpr int kSessions = 4;
    constexpr int kDraws = 100;
    // One connection per thread: the draws run at the same time on separate sessions, and no
    // connection is shared between threads.
    std::vector<std::unique_ptr<db::Database>> sessions;
    for (int i = 0; i < kSessions; ++i)
        sessions.push_back(server().connect("ADMIN"));
    std::vector<std::future<std::vector<double>>> draws;
    // The capture binds to the Database object itself, not to the loop variable, so it stays valid
    // after the loop moves on. The sessions vector must outlive the futures.
    for (auto& session : sessions)
        draws.push_back(std::async(std::launch::async, [&database = *session] {
            std::vector<double> values;
            for (int i = 0; i < kDraws; ++i)
                values.push_back(nextId(database));
            return values;
        }));
    std::set<double> all;
    // insert() reports false for a value already in the set, which names the repeated value; the
    // final size must then be 4 * 100 = 400.
    for (auto& d : draws)
        for (double v : d.get())
            EXPECT_TRUE(all.insert(v).second) << "drawn twice: " << v;
    EXPECT_EQ(static_cast<size_t>(kSessions * kDraws), all.size());

    // A rollback does not hand the value back: if 401 was drawn and undone, the next draw is above
    // 401. The last check asks the same of another session, which would fail if sessions kept
    // blocks of values drawn in advance.
    auto& session = *sessions.front();
    session.startTransaction();
    const double undone = nextId(session);
    session.rollback();
    EXPECT_GT(nextId(session), undone);
    EXPECT_GT(nextId(*sessions.back()), undone);
}

TEST_P(MultiUser, HandOverRowsAndInconsistencyListsArePrivateToTheSession)
{
    // Both sessions use the same account, so what separates their rows below is the session and
    // not the user.
    auto mine = server().connect("ADMIN");
    auto other = server().connect("ADMIN");
    exec(*mine, "insert into korvo.korvo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
    exec(*mine, "insert into korvo_fis.inconsistencia_pendente (codigo_empresa, chave, especie) values (1, 7, 'NF-e')");
    // The call turns the pending row into one row of inconsistencia_contabilizacao and leaves the
    // pending row in place, which is why the loop expects 1 in all three tables.
    exec(*mine, "BEGIN  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");

    for (const char* table : {"korvo.korvo_session", "korvo_fis.inconsistencia_pendente", "korvo_fis.inconsistencia_contabilizacao"}) {
        EXPECT_EQ("1", value(*mine, std::string("select count(*) from ") + table)) << table;
        EXPECT_EQ("0", value(*other, std::string("select count(*) from ") + table)) << table;
    }
    // The other session's hand-over and clearing leave these rows alone.
    exec(*other, "delete korvo.korvo_session where name like '*BDE*%'");
    exec(*other, "BEGIN  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ("2", value(*mine, "select c_value from korvo.korvo_session where name = '*BDE*LANGUAGE'"));
    EXPECT_EQ("1", value(*mine, "select count(*) from korvo_fis.inconsistencia_contabilizacao"));
    // The other session may change the register; this one may not while its list is pending.
    exec(*other, "update korvo_fis.formula_beneficio_fiscal set uf = uf where id_formula_beneficio_fiscal = 1");
    EXPECT_THROW(exec(*mine, "update korvo_fis.formula_beneficio_fiscal set uf = uf where id_formula_beneficio_fiscal = 1"),
                 db::EDatabaseError);
    exec(*mine, "BEGIN  KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
}

TEST_P(MultiUser, OnlyKorvoAdminWritesTheRegister)
{
    auto viewer = server().connect("CONSULTA");
    // A fingerprint of the register: two formulas of 3 and 11 characters give "2/14". An added or
    // removed row changes the count, and a formula of another length changes the sum.
    const std::string before = value(*viewer, "select count(*) || '/' || sum(length(formula_calculo)) from korvo_fis.formula_beneficio_fiscal");
    // The insert takes the new id 900, while the update and the delete aim at formula 1.
    const struct {
        const char* statement;
        double id;
    } attempts[] = {{kInsert, 900}, {kModify, 1}, {kDelete, 1}};
    for (const auto& attempt : attempts) {
        // ADD_FAILURE() records the failure without leaving the test, so the remaining statements
        // are tried even if one gets through.
        try {
            save(*viewer, attempt.statement, attempt.id, "GO", "VBC");
            ADD_FAILURE() << "a viewer wrote the register: " << attempt.statement;
        } catch (const db::EDatabaseError& e) {
            EXPECT_EQ("O usuário não tem permissão para esta operação.", wording(*viewer, e.message())) << e.message();
        }
    }
    // The same refusal must hold for statements in other shapes: inside a block, with a condition
    // true for every row, and with no condition at all.
    for (const char* statement : {"BEGIN delete korvo_fis.formula_beneficio_fiscal; END;",
                                  "delete korvo_fis.formula_beneficio_fiscal where 1 = 1",
                                  "update korvo_fis.formula_beneficio_fiscal set formula_calculo = 'VBC'"})
        EXPECT_THROW(exec(*viewer, statement), db::EDatabaseError) << statement;
    EXPECT_EQ(before, value(*viewer, "select count(*) || '/' || sum(length(formula_calculo)) from korvo_fis.formula_beneficio_fiscal"));
}

TEST_P(MultiUser, AKilledSessionLeavesNoHalfSavedFormula)
{
    auto saving = server().connect("ADMIN");
    // The process id has to be read while the connection is alive. The cast relies on the native
    // handle being libpq's connection, which ties this test to PostgreSQL.
    const std::string pid = std::to_string(PQbackendPID(static_cast<pg_conn*>(saving->connection()->nativeHandle())));
    saving->startTransaction();
    const double id = nextId(*saving);
    save(*saving, kInsert, id, "PB", "VBC");
    // Insert and update sit in one transaction, so the kill falls between two completed writes and
    // their commit.
    save(*saving, kModify, id, "PB", "VBC * 2");
    EXPECT_EQ("t", server().superuserValue("select pg_terminate_backend(" + pid + ")"));
    // The commit must report the lost connection rather than pass silently, and the rollback that
    // a caller runs after such an error must not throw a second one.
    EXPECT_THROW(saving->commit(), db::EDatabaseError);
    EXPECT_NO_THROW(saving->rollback());
    EXPECT_EQ("0", formulasFor("PB"));
}

// Only the PostgreSQL engine is listed because the tests depend on it: they query
// pg_stat_activity, call pg_terminate_backend and ask libpq for the process id.
INSTANTIATE_TEST_SUITE_P(Engines, MultiUser, ::testing::Values(Engine::PostgreSQL), engineTestName);

} // namespace
} // namespace korvo::test
