// Reading a dataset through Query against a plain sqlite3_step loop over the same statement,
// the cost of opening a query and reaching its first 50 rows at 1,000 and 100,000 rows, and
// the cost of the analysis of a statement before it is prepared.
// Prints the ratios at the end, and the median ratio of several reads done in pairs; the aims
// are a read ratio of 1.2 and an open cost that does not grow with the table.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/Analyzer.h"
#include "platform/db/dialect/Parser.h"
#include "platform/db/sqlite/dialect/SqliteCatalog.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using namespace korvo::db;

const char* kJoin =
    "select p.id, p.data, p.valor, p.obs, c.nome, c.uf\n"
    "from pedido_%d p join cliente c on c.id = p.cliente_id\n"
    "order by p.id";

std::string joinFor(int rows)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, kJoin, rows);
    return buf;
}

std::string dbPath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("korvo-bench-" + std::to_string(getpid()) + ".db")).string();
    return path;
}

void run(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

void createFixture()
{
    sqlite3* db = nullptr;
    sqlite3_open(dbPath().c_str(), &db);
    run(db, "create table cliente (id NUMBER primary key, nome VARCHAR2(40), uf VARCHAR2(2));"
            "with recursive n(x) as (select 1 union all select x + 1 from n where x < 1000)"
            " insert into cliente select x, 'Cliente ' || x, char(65 + x % 26) || char(65 + x % 7) from n;");
    for (int rows : {1000, 100000}) {
        const std::string t = "pedido_" + std::to_string(rows);
        run(db, "create table " + t + " (id NUMBER primary key, cliente_id NUMBER, data DATE, valor NUMBER(12,2),"
                " obs VARCHAR2(60));"
                "with recursive n(x) as (select 1 union all select x + 1 from n where x < " + std::to_string(rows) + ")"
                " insert into " + t + " select x, 1 + x % 1000, date('2020-01-01', '+' || (x % 2000) || ' days')"
                " || ' 10:30:00', (x % 10000) / 100.0, 'Pedido número ' || x from n;");
    }
    sqlite3_close(db);
}

Database& database()
{
    static std::unique_ptr<Database> db = [] {
        createFixture();
        auto d = std::make_unique<Database>("Bench");
        d->setDriverName("SQLITE");
        d->params().setText("DATABASE NAME=" + dbPath());
        d->open();
        return d;
    }();
    return *db;
}

// Every field of every row of the 100,000-row join, read through Query.
double readThroughQuery(Query& q)
{
    q.open();
    double sum = 0;
    const int n = q.fieldCount();
    for (; !q.eof(); q.next())
        for (int i = 0; i < n; ++i) {
            const Variant& v = q.field(i).value();
            sum += v.type() == VariantType::Text ? static_cast<double>(v.text().size()) : v.asFloat();
        }
    q.close();
    return sum;
}

// The same statement through a plain sqlite3_step loop: the limit Query can approach.
double readThroughSqliteStep(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    double sum = 0;
    const int n = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(s, i) == SQLITE_TEXT) {
                std::string text(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                 static_cast<size_t>(sqlite3_column_bytes(s, i)));
                sum += static_cast<double>(text.size());
            } else {
                sum += sqlite3_column_double(s, i);
            }
        }
    sqlite3_finalize(s);
    return sum;
}

struct RawConnection {
    sqlite3* db = nullptr;
    RawConnection()
    {
        database();
        sqlite3_open(dbPath().c_str(), &db);
    }
    ~RawConnection() { sqlite3_close(db); }
};

void BM_ReadThroughQuery(benchmark::State& state)
{
    Query q(database());
    q.setSql(joinFor(100000));
    for (auto _ : state)
        benchmark::DoNotOptimize(readThroughQuery(q));
}

void BM_ReadThroughSqliteStep(benchmark::State& state)
{
    RawConnection raw;
    const std::string sql = joinFor(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(readThroughSqliteStep(raw.db, sql));
}

void BM_OpenAndFirst50(benchmark::State& state)
{
    Query q(database());
    q.setSql(joinFor(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        q.open();
        for (int i = 0; i < 49; ++i)
            q.next();
        benchmark::DoNotOptimize(q.field(0).value());
        q.close();
    }
}

// What each driver adds to the preparing of a statement it has not seen: parsing it and
// checking its names and types against the catalog (read once per connection, so kept here
// as a driver keeps it). The PostgreSQL driver does the same work before its round trip.
void BM_AnalyseStatement(benchmark::State& state)
{
    RawConnection raw;
    sqlite::SqliteCatalog catalog(raw.db);
    const dialect::ServerProfile profile;
    const std::string sql = joinFor(1000);
    for (auto _ : state) {
        std::vector<dialect::Statement> statements = dialect::parseStatements(sql);
        dialect::Analyzer analyzer(sql, catalog, profile, {});
        benchmark::DoNotOptimize(analyzer.analyze(statements.front()).size());
    }
}

BENCHMARK(BM_ReadThroughQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadThroughSqliteStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndFirst50)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyseStatement)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            real[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            cpu[r.benchmark_name()] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> real, cpu;   // seconds per iteration
};

// CPU and real seconds of one call.
template <class F>
std::pair<double, double> timed(F&& run)
{
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    };
    const double cpu = cpuNow();
    const auto real = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(run());
    return {cpuNow() - cpu, std::chrono::duration<double>(std::chrono::steady_clock::now() - real).count()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The two reads one after the other, several times: each pair sees about the same load of the
// machine, and the median of their ratios is what the read costs over the raw loop.
void printMedianReadRatio(int pairs)
{
    Query q(database());
    q.setSql(joinFor(100000));
    RawConnection raw;
    const std::string sql = joinFor(100000);
    std::vector<double> cpuRatios, realRatios, queryCpu, rawCpu;
    for (int i = 0; i < pairs; ++i) {
        const auto [qc, qr] = timed([&] { return readThroughQuery(q); });
        const auto [rc, rr] = timed([&] { return readThroughSqliteStep(raw.db, sql); });
        cpuRatios.push_back(qc / rc);
        realRatios.push_back(qr / rr);
        queryCpu.push_back(qc);
        rawCpu.push_back(rc);
    }
    std::printf("read 100,000 joined rows, median of %d pairs: Query %.0f ms CPU, sqlite3_step %.0f ms CPU; "
                "ratio %.2f CPU, %.2f real (aim 1.2)\n",
                pairs, median(queryCpu) * 1e3, median(rawCpu) * 1e3, median(cpuRatios), median(realRatios));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time is the fairer measure on a shared machine; real time is printed beside it.
    auto ratio = [&](const char* a, const char* b, const char* what, const char* goal) {
        if (!reporter.cpu.count(a) || !reporter.cpu.count(b))
            return;
        std::printf("%s = %.2f CPU, %.2f real (%s)\n", what, reporter.cpu[a] / reporter.cpu[b],
                    reporter.real[a] / reporter.real[b], goal);
    };
    ratio("BM_ReadThroughQuery", "BM_ReadThroughSqliteStep", "read 100,000 joined rows: Query / sqlite3_step",
          "one run each");
    ratio("BM_OpenAndFirst50/100000", "BM_OpenAndFirst50/1000", "open + first 50 rows: 100,000 rows / 1,000 rows",
          "goal: about 1");
    printMedianReadRatio(9);
    benchmark::Shutdown();
    std::filesystem::remove(dbPath());
    return 0;
}
