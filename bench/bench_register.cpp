// The register's cycle of statements — open the list, insert, save, edit, save, delete — as the
// formula screens send it through the engine:
//   - one session, on the embedded server and on PostgreSQL in the same run (Google Benchmark);
//   - then 16 sessions at once on PostgreSQL, 200 cycles each: cycles per second, the p50 and
//     p99 latency of a save, the errors, and whether the register holds what the sessions left.
// PostgreSQL needs the cluster that scripts/run-bench.sh starts (KORVO_PG_STATE).
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "tests/support/KorvoServers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace korvo;
using Clock = std::chrono::steady_clock;

// The left join keeps formulas whose base_calculo has no matching type, while the inner join drops
// those without a benefit row. The outer order adds uf to the inner one.
constexpr const char* kList =
    "select tbm.* from (\n"
    "  select fb.id_formula_beneficio_fiscal, fb.codigo_beneficio_fiscal, vb.descricao_beneficio_fiscal,\n"
    "         fb.uf, fb.formula_calculo, fb.base_calculo, tb.descricao descricao_base_calculo\n"
    "    from korvo_fis.formula_beneficio_fiscal fb\n"
    "   inner join korvo_ven.v_beneficio_fiscal vb on vb.codigo_beneficio_fiscal = fb.codigo_beneficio_fiscal\n"
    "    left join korvo_fis.v_tipo_base_beneficio_fiscal tb on fb.base_calculo = tb.codigo\n"
    "   order by fb.codigo_beneficio_fiscal) tbm\n"
    " order by codigo_beneficio_fiscal, uf";
constexpr const char* kNextId = "SELECT KORVO_FIS.SQ_FORMULA_BENEFICIO_FISCAL.NEXTVAL SEQUENCIAL FROM DUAL";
constexpr const char* kValidate =
    "select korvo_ven.pkg_grupo_icms_beneficiofiscal.valida_formula_calculo(:formula_calculo) valido from korvo.dual";
// The row's own id is excluded, so saving a change to a row does not count that row as another
// one.
constexpr const char* kOthers =
    "select count(id_formula_beneficio_fiscal) qtde from korvo_fis.formula_beneficio_fiscal\n"
    " where codigo_beneficio_fiscal = :beneficio_fiscal and uf = :uf and id_formula_beneficio_fiscal <> :id_formula_beneficio_fiscal";
// Case and spaces are removed on both sides before comparing, so 'vicms * 0.5' and 'VICMS*0.5'
// match.
constexpr const char* kBase =
    "select codigo_beneficio_fiscal, formula, base_calculo from korvo_fis.v_formula_calculo_padrao\n"
    " where replace(upper(ltrim(trim(formula))), ' ', '') = replace(upper(ltrim(trim(:formula))), ' ', '')\n"
    "   and codigo_beneficio_fiscal = :codigo_beneficio_fiscal";
constexpr const char* kInsert =
    "insert into korvo_fis.formula_beneficio_fiscal\n"
    "  (id_formula_beneficio_fiscal, codigo_beneficio_fiscal, uf, formula_calculo, base_calculo)\n"
    "values (:id_formula_beneficio_fiscal, :codigo_beneficio_fiscal, :uf, :formula_calculo, :base_calculo)";
// Both id parameters get the same value from bindAll, so the key is rewritten unchanged; a null
// base becomes 'AC'.
constexpr const char* kModify =
    "update korvo_fis.formula_beneficio_fiscal\n"
    "   set id_formula_beneficio_fiscal = :id_formula_beneficio_fiscal,\n"
    "       codigo_beneficio_fiscal = :codigo_beneficio_fiscal, uf = :uf,\n"
    "       formula_calculo = :formula_calculo, base_calculo = nvl(:base_calculo,'AC')\n"
    " where id_formula_beneficio_fiscal = :old_id_formula_beneficio_fiscal";
constexpr const char* kDelete =
    "delete from korvo_fis.formula_beneficio_fiscal where id_formula_beneficio_fiscal = :old_id_formula_beneficio_fiscal";

// States without a seeded formula of the benefit CP: each session saves its own.
constexpr const char* kStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES",
                                   "MA", "MT", "MS", "PA", "PB", "PR", "PE", "PI"};

// Fills whatever parameters a statement has, matching by name, so one call serves the checks and
// the three write statements. The statements name the same value differently: the id also comes as
// old_id_..., the benefit as beneficio_fiscal and the formula as formula. A name not listed here
// stays unbound, so a new parameter in a statement needs a branch too.
void bindAll(db::Query& q, double id, const std::string& uf, const std::string& formula)
{
    for (int i = 0; i < q.params().count(); ++i) {
        db::Param& p = q.params()[i];
        const std::string& name = p.name();
        if (name == "id_formula_beneficio_fiscal" || name == "old_id_formula_beneficio_fiscal")
            p.setAsFloat(id);
        else if (name == "codigo_beneficio_fiscal" || name == "beneficio_fiscal")
            p.setAsText("CP");
        else if (name == "uf")
            p.setAsText(uf);
        else if (name == "formula_calculo" || name == "formula")
            p.setAsText(formula);
        else if (name == "base_calculo")
            p.setAsText("AC");
    }
}

// Owns one connection and runs its transactions on it. Nothing here is locked, so a session
// belongs to one thread at a time; loadRun gives each thread its own.
class Session {
public:
    explicit Session(std::unique_ptr<db::Database> database) : db_(std::move(database)) {}

    void openList()
    {
        db::Query list(*db_);
        list.setSql(kList);
        list.open();
        benchmark::DoNotOptimize(list.recordCount());
    }

    // Taken before the first save opens its transaction; the same id then serves the insert, the
    // update and the delete of the cycle.
    double nextId()
    {
        db::Query q(*db_);
        q.setSql(kNextId);
        q.open();
        return q.field(0).asFloat();
    }

    // A save as the detail screen does it: the before-post checks, the update statement, commit.
    // Returns its duration.
    Clock::duration save(const char* statement, double id, const std::string& uf, const std::string& formula)
    {
        // The clock starts before the transaction does, so a save's latency covers the three
        // checks, the write and the commit.
        const auto start = Clock::now();
        db_->startTransaction();
        try {
            // The checks are opened for their cost and their results are not read; only an
            // exception keeps the write from running.
            for (const char* check : {kValidate, kOthers, kBase}) {
                db::Query q(*db_);
                q.setSql(check);
                bindAll(q, id, uf, formula);
                q.open();
            }
            db::Query write(*db_);
            write.setSql(statement);
            bindAll(write, id, uf, formula);
            write.execSql();
            db_->commit();
        } catch (...) {
            // Rolling back before rethrowing ends the transaction, so the session can start a new
            // one in its next cycle.
            db_->rollback();
            throw;
        }
        return Clock::now() - start;
    }

    // The cycle; the durations of its two saves go to `saves` when given.
    void cycle(const std::string& uf, std::vector<Clock::duration>* saves)
    {
        // The row inserted here is deleted at the end, so a completed cycle leaves the register as
        // it found it. Each save commits on its own, so an exception after the first one leaves
        // the row behind, and loadRun's comparison of before and after shows it.
        openList();
        const double id = nextId();
        const auto inserted = save(kInsert, id, uf, "VICMS * 0.5");
        openList();
        // The factor changes from 0.5 to 0.25, so the update writes a different formula.
        const auto modified = save(kModify, id, uf, "VICMS * 0.25");
        openList();
        db_->startTransaction();
        {
            db::Query remove(*db_);
            remove.setSql(kDelete);
            // The delete has only the old id as a parameter, so the state and the empty formula go
            // unused. The block around it destroys the query before the commit.
            bindAll(remove, id, uf, {});
            remove.execSql();
        }
        db_->commit();
        openList();
        // Reached only when the whole cycle succeeded, so a cycle that throws adds no latencies,
        // not even for a save that had finished.
        if (saves) {
            saves->push_back(inserted);
            saves->push_back(modified);
        }
    }

    db::Database& database() { return *db_; }

private:
    std::unique_ptr<db::Database> db_;
};

// Returns null after printing the reason when the engine's server is not available; callers must
// test for it, and they do not delete the result.
test::KorvoServer* serverOf(test::Engine engine)
{
    std::string why;
    test::KorvoServer* server = test::korvoServer(engine, why);
    if (!server)
        std::fprintf(stderr, "%s: %s\n", test::engineName(engine).c_str(), why.c_str());
    return server;
}

void BM_RegisterCycle(benchmark::State& state, test::Engine engine)
{
    test::KorvoServer* server = serverOf(engine);
    if (!server) {
        state.SkipWithError("no server");
        return;
    }
    // The connection is made before the loop, so connecting is not part of the cycle's time.
    Session session(server->connect("ADMIN"));
    for (auto _ : state)
        session.cycle("AM", nullptr);
}
BENCHMARK_CAPTURE(BM_RegisterCycle, SQLite, test::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RegisterCycle, PostgreSQL, test::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);

// Opening a list and reaching its 50th row costs the same at 1,000 and 100,000 rows: the rows
// come through a cursor, the first batch at the opening.
void BM_OpenFirstRows(benchmark::State& state)
{
    test::KorvoServer* server = serverOf(test::Engine::PostgreSQL);
    if (!server) {
        state.SkipWithError("no server");
        return;
    }
    const std::string table = "korvo_fis.bench_rows_" + std::to_string(state.range(0));
    // Google Benchmark may call this function several times while it settles the iteration count,
    // and a second create table would fail. The set remembers what this process has created:
    // insert(...).second is true only the first time. The analyze gives the planner current
    // statistics for the new rows.
    static std::set<std::string> created;
    if (created.insert(table).second)
        server->superuserValue("create table " + table + " (id integer primary key, nome varchar(40), valor numeric, data timestamp(0));"
                           + " insert into " + table + " select x, 'Cliente ' || x, x * 1.5, localtimestamp(0)"
                           + " from generate_series(1, " + std::to_string(state.range(0)) + ") x;"
                           + " analyze " + table + "; grant select on " + table + " to \"KORVO_USER\"");
    auto database = server->connect("ADMIN");
    for (auto _ : state) {
        db::Query q(*database);
        q.setSql("select id, nome, valor, data from " + table + " order by id");
        q.open();
        // Opening stands on row 1, so 49 steps reach row 50.
        for (int i = 0; i < 49; ++i)
            q.next();
        benchmark::DoNotOptimize(q.field(0).asFloat());
    }
}
BENCHMARK(BM_OpenFirstRows)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The register's list opened on PostgreSQL as a statement the connection has not seen (a new
// comment each time: analysed, prepared and described anew) and as one it has (both kept).
void BM_OpenList(benchmark::State& state)
{
    test::KorvoServer* server = serverOf(test::Engine::PostgreSQL);
    if (!server) {
        state.SkipWithError("no server");
        return;
    }
    // Argument 1 selects the new statement text, 0 the repeated one.
    const bool unseen = state.range(0) != 0;
    auto database = server->connect("ADMIN");
    // Starts again at 1 on each call, which is fine because the connection is new as well and has
    // not seen those texts.
    long n = 0;
    for (auto _ : state) {
        db::Query q(*database);
        q.setSql(std::string(kList) + (unseen ? "\n/* " + std::to_string(++n) + " */" : std::string()));
        q.open();
        benchmark::DoNotOptimize(q.field(0).asFloat());
    }
    state.SetLabel(unseen ? "statement not seen before" : "statement seen before");
}
BENCHMARK(BM_OpenList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Keeps the fraction: 1,500 microseconds become 1.5.
double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Session i saves under kStates[i], so sessions must not exceed the 16 states listed; a larger
// load needs more entries there first. Without a PostgreSQL server it returns after serverOf has
// printed why.
void loadRun(int sessions, int cycles)
{
    test::KorvoServer* server = serverOf(test::Engine::PostgreSQL);
    if (!server)
        return;
    std::vector<std::unique_ptr<Session>> pool;
    // All connections are opened before the clock starts, so the throughput covers only the cycles
    // and the handling of the threads.
    for (int i = 0; i < sessions; ++i)
        pool.push_back(std::make_unique<Session>(server->connect("ADMIN")));
    // A connection of its own takes the counts, apart from those under load.
    Session observer(server->connect("ADMIN"));
    auto count = [&] {
        db::Query q(observer.database());
        // The sum of ids catches what the count alone would miss: ids 1, 2, 3 give '3 6', and with
        // 4 in place of 3 they give '3 7'. Other columns are not compared.
        q.setSql("select count(*) || ' ' || sum(id_formula_beneficio_fiscal) from korvo_fis.formula_beneficio_fiscal");
        q.open();
        return q.field(0).asText();
    };
    const std::string before = count();

    std::mutex mutex;
    std::vector<Clock::duration> saves;
    std::vector<std::string> errors;
    // Atomic because the threads raise it without taking the mutex.
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int i = 0; i < sessions; ++i) {
        // The index is captured by value because the loop goes on changing it; everything else is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            // Each thread gathers its own durations and merges them once at the end, so threads do
            // not wait for one another on the mutex between successful cycles.
            std::vector<Clock::duration> mine;
            for (int c = 0; c < cycles; ++c) {
                // Caught per cycle, so one failure is recorded and the session goes on with its
                // next cycle.
                try {
                    pool[static_cast<size_t>(i)]->cycle(kStates[i], &mine);
                    ++done;
                } catch (const std::exception& e) {
                    std::lock_guard lock(mutex);
                    errors.push_back(e.what());
                }
            }
            std::lock_guard lock(mutex);
            saves.insert(saves.end(), mine.begin(), mine.end());
        });
    }
    // After the joins no thread touches the shared lists, so the code below reads and sorts them
    // without the lock.
    for (auto& t : threads)
        t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(saves.begin(), saves.end());
    auto percentile = [&](double p) {
        // Needs the sorted list. With all 3,200 cycles done there are 6,400 saves, and p50 takes
        // index 3,200. The cap keeps the index inside the list, and an empty list gives 0.
        return saves.empty() ? 0.0 : millis(saves[std::min(saves.size() - 1, static_cast<size_t>(p * saves.size()))]);
    };
    const std::string after = count();
    std::printf("\nLoad on PostgreSQL: %d sessions x %d cycles\n", sessions, cycles);
    // Counts only cycles that ran to their end, so failures lower the rate: 3,200 cycles in 64 s
    // would print 50.0.
    std::printf("  cycles completed   %d in %.2f s: %.1f cycles/s\n", done.load(), seconds, done.load() / seconds);
    std::printf("  save latency       p50 %.2f ms, p99 %.2f ms (%zu saves)\n", percentile(0.50), percentile(0.99), saves.size());
    std::printf("  errors             %zu%s%s\n", errors.size(), errors.empty() ? "" : ", first: ",
                errors.empty() ? "" : errors.front().c_str());
    std::printf("  register           %s before, %s after: %s\n", before.c_str(), after.c_str(),
                before == after ? "as the sessions left it" : "CHANGED");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the benchmarks have finished, so they do not compete with it for the server, and
    // whatever benchmark filter was given.
    loadRun(16, 200);
    return 0;
}
