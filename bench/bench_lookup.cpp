// The lookups on large statements, modally under the headless driver: the word-search lookup
// opened until its first screenful at 1,000 and at 100,000 rows (the goal: the same cost), read
// as a view reads it; a search that finds 10 rows out of 100,000 against the same wrapped
// statement run raw through a query (the goal: at most 1.5); and the multi-select lookup with
// every one of 100,000 rows ticked and handed back against reading that column raw (the goal:
// at most 2).
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/scripted/ScriptedDriver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace korvo;

constexpr int kScreenful = 20;

std::string dbPath()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("korvo-bench-lookup-" + std::to_string(getpid()) + ".db")).string();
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

// item_N: N rows; ten of the 100,000 have "Zebra" in their name.
void createFixture()
{
    sqlite3* db = nullptr;
    sqlite3_open(dbPath().c_str(), &db);
    for (int rows : {1000, 100000}) {
        const std::string t = "item_" + std::to_string(rows);
        run(db, "create table " + t + " (codigo NUMBER primary key, nome VARCHAR2(60), unidade VARCHAR2(3));"
                "with recursive n(x) as (select 1 union all select x + 1 from n where x < " + std::to_string(rows) + ")"
                " insert into " + t + " select x, case when x % 10000 = 5 then 'Zebra ' || x else 'Item número ' || x end,"
                " char(65 + x % 26) || 'UN' from n;");
    }
    sqlite3_close(db);
}

db::Database& dataBase()
{
    static std::unique_ptr<db::Database> database = [] {
        createFixture();
        auto d = std::make_unique<db::Database>("Data_Base");
        d->setDriverName("SQLITE");
        d->params().setText("DATABASE NAME=" + dbPath());
        d->open();
        return d;
    }();
    return *database;
}

formulas::TF_PesquisaGlobal5& dialog()
{
    dataBase();
    if (!formulas::F_PesquisaGlobal5)
        formulas::F_PesquisaGlobal5 = formulas::CreateF_PesquisaGlobal5(nullptr);
    return *formulas::F_PesquisaGlobal5;
}

std::string itemsOf(int rows) { return "SELECT codigo, nome, unidade FROM item_" + std::to_string(rows); }

// The first screenful of rows, every column, as the view reads them.
double readRows(db::Query& query, int rows)
{
    double sum = 0;
    for (int row = 1; row <= rows; ++row)
        for (int field = 0; field < query.fieldCount(); ++field)
            sum += static_cast<double>(query.valueAt(row, field).asText().size());
    return sum;
}

// Runs `inside` while the dialog is shown on `sql`, then cancels it.
void whileShown(const std::string& sql, const std::function<void()>& inside)
{
    formulas::TF_PesquisaGlobal5& f = dialog();
    ui::scripted::ScriptedDriver driver;
    driver.Register("inside", [&](ui::scripted::CommandContext&) { inside(); });
    driver.Register("open", [&](ui::scripted::CommandContext&) {
        f.Open(sql, 1, 2, 3, formulas::pgWordSearch, "");
    });
    ui::DriverScope scope(driver);
    std::ostringstream out;
    driver.RunOrThrow("open\ninside\nkey Esc\n", out);
}

void BM_OpenToFirstScreenful(benchmark::State& state)
{
    const std::string sql = itemsOf(static_cast<int>(state.range(0)));
    formulas::TF_PesquisaGlobal5& f = dialog();
    for (auto _ : state)
        whileShown(sql, [&] { benchmark::DoNotOptimize(readRows(f.Query, kScreenful)); });
}

void BM_SearchTenOf100000(benchmark::State& state)
{
    formulas::TF_PesquisaGlobal5& f = dialog();
    whileShown(itemsOf(100000), [&] {
        f.Word_Search->SetText("zebra");
        for (auto _ : state) {
            f.B_Localiza->Click();
            benchmark::DoNotOptimize(readRows(f.Query, 10));
        }
    });
}

// The statement and value the dialog's search above runs, through a plain query.
void BM_SameSearchRaw(benchmark::State& state)
{
    db::Query q(dataBase());
    q.setSql("SELECT * FROM (\n" + itemsOf(100000) + "\n)\n/* Clausula WHERE */\n"
             "WHERE Upper(\"NOME\") LIKE :WordSearch\n/* Clausula ORDER BY */");
    q.paramByName("WordSearch").setAsText("%ZEBRA%");
    for (auto _ : state) {
        q.open();
        benchmark::DoNotOptimize(readRows(q, 10));
        q.close();
    }
}

formulas::TF_PesquisaGlobal5Report& reportDialog()
{
    dataBase();
    if (!formulas::F_PesquisaGlobal5Report)
        formulas::F_PesquisaGlobal5Report = formulas::CreateF_PesquisaGlobal5Report(nullptr);
    return *formulas::F_PesquisaGlobal5Report;
}

const char* kMarkable = "SELECT 0 SEL, codigo, nome FROM item_100000";

// One whole call: the dialog opens on 100,000 rows, Select all, OK, the list of names.
void BM_SelectAllAndHandBack(benchmark::State& state)
{
    formulas::TF_PesquisaGlobal5Report& f = reportDialog();
    ui::scripted::ScriptedDriver driver;
    std::size_t handedBack = 0;
    driver.Register("open", [&](ui::scripted::CommandContext&) {
        f.parametrosPesquisa.Sql = kMarkable;
        f.parametrosPesquisa.ResultField = 2;
        f.parametrosPesquisa.utilizaMultiplasSelecao = true;
        handedBack = f.Open()->size();
    });
    ui::DriverScope scope(driver);
    for (auto _ : state) {
        std::ostringstream out;
        driver.RunOrThrow("open\nclick b_SelecionarTodos\nclick B_OK\n", out);
    }
    if (handedBack != 100000)
        state.SkipWithError("not every row came back");
}

// Reading the names of the rows the dialog shows (its statement, with the search line of the
// empty search it opens with) through a plain query; and of the caller's statement alone.
void readNames(benchmark::State& state, const std::string& sql, const char* pattern)
{
    db::Query q(dataBase());
    q.setSql(sql);
    if (pattern)
        q.paramByName("WordSearch").setAsText(pattern);
    for (auto _ : state) {
        std::vector<std::string> names;
        q.open();
        for (; !q.eof(); q.next())
            names.push_back(q.field(2).asText());
        q.close();
        benchmark::DoNotOptimize(names.data());
    }
}

void BM_ReadTheColumnRaw(benchmark::State& state)
{
    readNames(state,
              std::string("SELECT T.*  FROM (\n") + kMarkable + "\n) T \n/* Clausula WHERE */\n"
                  "WHERE Upper(\"NOME\") LIKE :WordSearch\n/* Clausula ORDER BY */",
              "%%");
}

void BM_ReadTheCallersColumnRaw(benchmark::State& state) { readNames(state, kMarkable, nullptr); }

BENCHMARK(BM_OpenToFirstScreenful)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchTenOf100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameSearchRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllAndHandBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheColumnRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTheCallersColumnRaw)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            real[r.benchmark_name()] = r.GetAdjustedRealTime();
            cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> real, cpu;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b, const char* what, const char* goal) {
        if (!reporter.cpu.count(a) || !reporter.cpu.count(b))
            return;
        std::printf("%s = %.2f CPU, %.2f real (%s)\n", what, reporter.cpu[a] / reporter.cpu[b],
                    reporter.real[a] / reporter.real[b], goal);
    };
    ratio("BM_OpenToFirstScreenful/100000", "BM_OpenToFirstScreenful/1000",
          "open + first screenful: 100,000 rows / 1,000 rows", "goal <= 1.2");
    ratio("BM_SearchTenOf100000", "BM_SameSearchRaw", "search 10 of 100,000 rows: dialog / raw", "goal <= 1.5");
    ratio("BM_SelectAllAndHandBack", "BM_ReadTheColumnRaw", "select all 100,000 rows and hand back: dialog / raw",
          "goal <= 2");
    ratio("BM_SelectAllAndHandBack", "BM_ReadTheCallersColumnRaw",
          "the same against the caller's statement without the dialog's search line", "for information");
    if (formulas::F_PesquisaGlobal5)
        formulas::F_PesquisaGlobal5->Free();
    if (formulas::F_PesquisaGlobal5Report)
        formulas::F_PesquisaGlobal5Report->Free();
    benchmark::Shutdown();
    std::filesystem::remove(dbPath());
    return 0;
}
