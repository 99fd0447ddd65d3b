// The formula register as people meet it. korvo-host as a process under a UI script that opens
// the register modally and closes it, against the host started and stopped with nothing opened
// (both load the module and hand over the session; the goal: at most 1.5 times the host alone);
// and the register's screen from creation to its first screenful of cells, on the seeded 36
// formulas and on 100,000 (the goal: the same cost).
#include "fiscal/U_FormulasBeneficioFiscal.h"
#include "platform/db/Database.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/scripted/ScriptedDriver.h"
#include "server/Configuration.h"
#include "server/Server.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace korvo;
namespace fs = std::filesystem;

constexpr int kScreenRows = 20;
constexpr int kManyFormulas = 100000;

const fs::path& workFolder()
{
    static const fs::path path = fs::temp_directory_path() / ("korvo-bench-register-screen-" + std::to_string(getpid()));
    return path;
}

fs::path folderOf(int formulas) { return workFolder() / ("db-" + std::to_string(formulas)); }

void run(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

// A seeded folder; with `formulas` above the seed's, that many formulas, each of a benefit of its
// own, written straight into the schema files.
void createFolder(int formulas)
{
    const fs::path folder = folderOf(formulas);
    server::create(folder);
    if (formulas <= 36)
        return;
    sqlite3* db = nullptr;
    sqlite3_open((folder / "korvo_fis.db").c_str(), &db);
    // The register's triggers ask for the session; outside any session there is none.
    sqlite3_create_function(db, "korvo_session_id", 0, SQLITE_UTF8, nullptr,
                            [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); },
                            nullptr, nullptr);
    run(db, "attach database '" + (folder / "korvo_ven.db").string() + "' as korvo_ven;"
            "begin;"
            "delete from formula_beneficio_fiscal;"
            "with recursive n(x) as (select 1 union all select x + 1 from n where x < " + std::to_string(formulas) +
            ") insert into korvo_ven.beneficio_fiscal (codigo_beneficio_fiscal, descricao_beneficio_fiscal, ativo)"
            " select 'B' || x, 'Benefício ' || x, 'S' from n;"
            "with recursive n(x) as (select 1 union all select x + 1 from n where x < " + std::to_string(formulas) +
            ") insert into formula_beneficio_fiscal"
            " select x, 'B' || x, 'GO', 'VICMS * 0.' || (x % 97), 'AC' from n;"
            "commit;");
    sqlite3_close(db);
}

// Data_Base, closed by main before the engine's session goes at exit.
std::unique_ptr<db::Database> database;

// Data_Base on the folder of `formulas` as ADMIN, reconnected when another folder is asked for.
void connect(int formulas)
{
    static int connected = -1;
    if (connected == formulas)
        return;
    database.reset();
    const fs::path folder = folderOf(formulas);
    if (!fs::exists(folder))
        createFolder(formulas);
    server::installEmbeddedServer("ORACLE");
    database = std::make_unique<db::Database>("Data_Base");
    database->setDriverName("ORACLE");
    database->params().assign({"SERVER NAME=" + folder.string(), "USER NAME=ADMIN",
                               "PASSWORD=" + server::Configuration::read(folder).userPassword("ADMIN")});
    database->open();
    connected = formulas;
}

ui::scripted::ScriptedDriver& driver()
{
    static ui::scripted::ScriptedDriver scripted;
    static ui::DriverScope scope(scripted);
    return scripted;
}

std::size_t firstScreenful(grid::Grid& grid)
{
    std::size_t characters = 0;
    for (int row = 0; row < kScreenRows; ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column)
            characters += grid.CellText(row, column).size();
    return characters;
}

void BM_OpenRegister(benchmark::State& state)
{
    connect(static_cast<int>(state.range(0)));
    driver();
    for (auto _ : state) {
        ui::FormPtr<formulas::TF_FormulasBeneficioFiscal> screen(
            ui::CreateForm<formulas::TF_FormulasBeneficioFiscal>(nullptr));
        screen->Show();
        benchmark::DoNotOptimize(firstScreenful(*screen->Grid_FormulasBeneficioFiscal));
        screen->Close();
    }
}
BENCHMARK(BM_OpenRegister)->Arg(36)->Arg(kManyFormulas)->Unit(benchmark::kMicrosecond);

// korvo-host of this build, on the seeded folder, under `script`; its exit code must be 0.
void runHost(const std::string& script)
{
    const fs::path scriptFile = workFolder() / "host.kvs";
    std::ofstream(scriptFile) << script;
    const std::string host = (fs::read_symlink("/proc/self/exe").parent_path() / "korvo-host").string();
    const std::string folder = folderOf(36).string();
    std::vector<std::string> args{host, "--db", folder, "--script", scriptFile.string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "korvo-host failed under the script:\n%s\n", script.c_str());
        std::exit(1);
    }
}

void BM_HostAlone(benchmark::State& state)
{
    if (!fs::exists(folderOf(36)))
        createFolder(36);
    for (auto _ : state)
        runHost("# nothing opened\n");
}
BENCHMARK(BM_HostAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void BM_HostOpenCloseRegister(benchmark::State& state)
{
    if (!fs::exists(folderOf(36)))
        createFolder(36);
    for (auto _ : state)
        runHost("open modal\nexpect rows 36\nkey Alt+F4\n");
}
BENCHMARK(BM_HostOpenCloseRegister)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

} // namespace

// Runs the benchmarks, then prints the two ratios.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::error_code ignored;
    fs::create_directories(workFolder(), ignored);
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
    auto ratio = [&](const char* a, const char* b) {
        if (!reporter.times.count(a) || !reporter.times.count(b))
            return;
        const auto [ra, ca] = reporter.times[a];
        const auto [rb, cb] = reporter.times[b];
        std::printf("%s / %s: real %.2f, cpu %.2f\n", a, b, ra / rb, ca / cb);
    };
    ratio("BM_OpenRegister/100000", "BM_OpenRegister/36");
    ratio("BM_HostOpenCloseRegister/min_time:5.000/real_time", "BM_HostAlone/min_time:5.000/real_time");
    korvo::ui::Application::Instance().FreeOwned();
    database.reset();
    fs::remove_all(workFolder(), ignored);
    benchmark::Shutdown();
    return 0;
}
