// The list screen on 1,000 and 100,000 rows: from creating the screen to its first screenful of
// cells read through the grid in the headless driver (the goal: the large list costs at most 1.2
// times the small one); and re-sorting the 100,000-row list by a column title, against the same
// ORDER BY statement run raw on SQLite up to its first screenful.
#include "framework/C_EntryGrid5.h"
#include "platform/db/Database.h"
#include "platform/grid/Column.h"
#include "platform/grid/Grid.h"
#include "platform/grid/TableView.h"
#include "platform/ui/Application.h"
#include "platform/ui/scripted/ScriptedDriver.h"
#include "server/Configuration.h"
#include "server/Server.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace korvo;
namespace fs = std::filesystem;

// Both the grid read and the raw SQLite loop stop at this count, so the two sides of the re-sort
// ratio fetch the same number of rows.
constexpr int kScreenRows = 20;

// The process id in the name keeps simultaneous runs apart, and the static gives every caller the
// same path until main removes the folder.
const fs::path& folder()
{
    static const fs::path path = fs::temp_directory_path() / ("korvo-bench-framework-" + std::to_string(getpid()));
    return path;
}

// A failing statement ends the process with status 1, so nothing is timed on a half-built fixture.
void run(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

std::string table(int rows) { return "bench_item_" + std::to_string(rows); }

// The item tables, written straight into the server's main file.
void createItems()
{
    sqlite3* db = nullptr;
    sqlite3_open((folder() / "server.db").c_str(), &db);
    // 7919 shares no factor with 1,000 or 100,000, so each description number occurs once but out
    // of key order: with 100,000 rows, codigo 1 gets 'Item 7919' and codigo 2 'Item 15838'.
    // Sorting by description therefore has real work to do. For x = 1 the unit is 'BN' and the
    // price 0.25.
    for (int rows : {1000, 100000})
        run(db, "create table " + table(rows) + " (codigo NUMBER primary key, descricao VARCHAR2(40),"
                " unidade VARCHAR2(3), preco NUMBER);"
                "with recursive n(x) as (select 1 union all select x + 1 from n where x < " + std::to_string(rows) +
                ") insert into " + table(rows) + " select x, 'Item ' || ((x * 7919) % " + std::to_string(rows) +
                "), char(65 + x % 26) || 'N', (x % 1000) / 4.0 from n;");
    sqlite3_close(db);
}

// Data_Base on the embedded server as ADMIN, created with the items on first use.
db::Database& dataBase()
{
    // The initializer runs once, and its order matters: the old folder goes first, the server
    // files are created, the items are written into them, and only then does the connection open.
    // The password is read back from the new server's configuration, so that too must follow the
    // creation.
    static std::unique_ptr<db::Database> database = [] {
        fs::remove_all(folder());
        server::create(folder());
        server::installEmbeddedServer("ORACLE");
        createItems();
        auto d = std::make_unique<db::Database>("Data_Base");
        d->setDriverName("ORACLE");
        d->params().assign({"SERVER NAME=" + folder().string(), "USER NAME=ADMIN",
                            "PASSWORD=" + server::Configuration::read(folder()).userPassword("ADMIN")});
        d->open();
        return d;
    }();
    return *database;
}

ui::scripted::ScriptedDriver& driver()
{
    static ui::scripted::ScriptedDriver scripted;
    // Built after the driver it refers to, so at exit the scope is destroyed first.
    static ui::DriverScope scope(scripted);
    return scripted;
}

// A list screen of items with a grid table view, as the register's is.
class TF_BenchList : public formulas::TF_EntryGrid5 {
public:
    TF_BenchList(ui::Component* owner, int rows) : TF_EntryGrid5(owner)
    {
        // The list opens in primary key order, which SQLite can serve from the key's index without
        // sorting the whole table.
        MainTable.sql().assign({"SELECT codigo, descricao, unidade, preco FROM " + table(rows),
                                "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY codigo"});
        Grid_Itens = ui::Create<grid::Grid>(this, "Grid_Itens");
        Grid_Itens->SetParent(this);
        View_Itens = ui::Create<grid::TableView>(this, "View_Itens");
        // Column names join the view's name and the field, as in View_ItensCODIGO;
        // BM_TitleClickResort later finds its column by the field name alone.
        for (const char* field : {"CODIGO", "DESCRICAO", "UNIDADE", "PRECO"})
            View_Itens->CreateColumn(std::string("View_Itens") + field).SetFieldName(field);
        View_Itens->Controller().SetDataSource(&DS_MainTable);
        // This handler is the path the re-sort benchmark times: ClickHeader on the view leads to
        // the inherited CliqueTituloCxGrid. It captures this, so it must not run after the form is
        // gone.
        View_Itens->OnHeaderClick.Set(
            [this](ui::Component*, grid::Column* column) { CliqueTituloCxGrid(View_Itens, column); });
        Grid_Itens->SetView(View_Itens);
    }
    // The components are torn down here, while this class's own part of the object still exists;
    // in the base destructor it would already be gone.
    ~TF_BenchList() override { DestroyComponents(); }

    // What a screen shows first: the first rows, every column.
    std::size_t firstScreenful() const
    {
        // The text lengths of 20 rows by 4 columns, 80 cells, are summed so that the caller has a
        // result to hand to DoNotOptimize and the reads cannot be dropped.
        std::size_t characters = 0;
        for (int row = 0; row < kScreenRows; ++row)
            for (int column = 0; column < Grid_Itens->ColumnCount(); ++column)
                characters += Grid_Itens->CellText(row, column).size();
        return characters;
    }

    grid::Grid* Grid_Itens;
    grid::TableView* View_Itens;
};

void BM_OpenList(benchmark::State& state)
{
    // Called before the loop so that building the server and installing the driver stay out of the
    // measured time.
    dataBase();
    driver();
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Each iteration builds a new form; closing and releasing it also fall inside the timed
        // loop.
        ui::FormPtr<TF_BenchList> list = ui::MakeForm<TF_BenchList>(rows);
        list->Show();
        benchmark::DoNotOptimize(list->firstScreenful());
        list->Close();
    }
}
BENCHMARK(BM_OpenList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_TitleClickResort(benchmark::State& state)
{
    dataBase();
    driver();
    // One form serves all iterations, so only the click and the reading of the screenful are
    // timed, not the opening.
    ui::FormPtr<TF_BenchList> list = ui::MakeForm<TF_BenchList>(100000);
    list->Show();
    grid::Column& descricao = *list->View_Itens->FindColumnByField("DESCRICAO");
    for (auto _ : state) {
        list->View_Itens->ClickHeader(descricao);   // ascending, then descending, in turn
        benchmark::DoNotOptimize(list->firstScreenful());
    }
}
BENCHMARK(BM_TitleClickResort)->Unit(benchmark::kMillisecond);

void BM_RawOrderBy(benchmark::State& state)
{
    dataBase();
    sqlite3* db = nullptr;
    // The read-only connection goes straight to the server's file, which the dataBase() call above
    // has already created.
    sqlite3_open_v2((folder() / "server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool descending = false;
    for (auto _ : state) {
        // The direction alternates as the repeated title clicks do, so both benchmarks mix the two
        // sort orders alike.
        const std::string sql = "SELECT codigo, descricao, unidade, preco FROM " + table(100000) +
                                " ORDER BY \"DESCRICAO\" " + (descending ? "DESC" : "ASC");
        descending = !descending;
        sqlite3_stmt* statement = nullptr;
        // Preparing is inside the loop, so the raw figure includes compiling the statement.
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        std::size_t characters = 0;
        // No index covers descricao, so the first step has to sort all the rows; stopping after 20
        // saves only the fetching of the rest. A null column is skipped because its text pointer
        // is null.
        for (int row = 0; row < kScreenRows && sqlite3_step(statement) == SQLITE_ROW; ++row)
            for (int column = 0; column < 4; ++column)
                if (const unsigned char* text = sqlite3_column_text(statement, column))
                    characters += std::char_traits<char>::length(reinterpret_cast<const char*>(text));
        benchmark::DoNotOptimize(characters);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RawOrderBy)->Unit(benchmark::kMillisecond);

} // namespace

// Runs the benchmarks, then prints the two ratios from their CPU and real times.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Prints the usual table through the base class and keeps the times for the ratios; a name
    // reported twice keeps its last values.
    struct Ratios : benchmark::ConsoleReporter {
        std::map<std::string, std::pair<double, double>> times;   // name -> (real, cpu) per iteration
        void ReportRuns(const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs)
                times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark filter may leave out one side of a pair; the ratio is then skipped, since
    // indexing the map would insert zeros. Both sides of each pair use the same time unit, so the
    // times divide directly: 120 over 100 microseconds prints 1.20.
    auto ratio = [&](const char* a, const char* b) {
        if (!reporter.times.count(a) || !reporter.times.count(b))
            return;
        const auto [ra, ca] = reporter.times[a];
        const auto [rb, cb] = reporter.times[b];
        std::printf("%s / %s: real %.2f, cpu %.2f\n", a, b, ra / rb, ca / cb);
    };
    ratio("BM_OpenList/100000", "BM_OpenList/1000");
    ratio("BM_TitleClickResort", "BM_RawOrderBy");
    korvo::ui::Application::Instance().FreeOwned();
    // With an error_code the removal reports a failure instead of throwing, so a leftover folder
    // does not end the run abnormally.
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
    benchmark::Shutdown();
    return 0;
}
