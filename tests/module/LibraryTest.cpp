// libkorvo_formulas.so as the host sees it: what it exports, what its start-up routine leaves
// behind, and what LibExit takes away.
#include "module/Exports.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Session.h"
#include "platform/grid/PackLifecycle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvo {
namespace {

// Lists the module file's dynamic symbols with nm and keeps the names of the global definitions.
std::set<std::string> exportedSymbols()
{
    const std::string command = std::string("nm -D --defined-only ") + KORVO_MODULE_FILE;
    // The pipe is closed on every way out. If popen fails the pointer is null, the loop is skipped
    // and the set stays empty, so the comparison with the three names fails instead of passing
    // unnoticed.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    char line[512];
    while (pipe && fgets(line, sizeof line, pipe.get())) {
        std::string text(line);
        text.erase(text.find_last_not_of("\n") + 1);
        const auto blank = text.rfind(' ');
        // In "0000000000001139 T LibExit" the last blank is at 18, so the kind is the character at
        // 17 and the name starts at 19.
        const char kind = blank >= 2 ? text[blank - 1] : '?';
        const std::string name = text.substr(blank + 1);
        if (name.rfind("__", 0) == 0)   // reserved for the toolchain (sanitizer runtime hooks)
            continue;
        // Data and weak symbols count as well as functions, so a leaked variable or template
        // instance also fails the test.
        if (kind == 'T' || kind == 'W' || kind == 'D' || kind == 'B' || kind == 'V' || kind == 'R' || kind == 'i')
            names.insert(name);
    }
    return names;
}

TEST(ModuleExports, OnlyTheThreeExportsAreVisible)
{
    EXPECT_EQ(exportedSymbols(), (std::set<std::string>{"DBSync", "Ex_F_FormulasBeneficioFiscal", "LibExit"}));
}

// Loads the module afresh for each test and unloads it afterwards. The tests look at the
// application and session objects they share with the module, which is how its start-up and
// LibExit become visible.
class LoadedModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loading runs the start-up routine. RTLD_NOW makes an unresolved symbol fail here and not
        // at a later call.
        library = dlopen(KORVO_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        dbSync = reinterpret_cast<DBSyncFunction>(dlsym(library, kDBSyncExport));
        libExit = reinterpret_cast<LibExitFunction>(dlsym(library, kLibExitExport));
        ASSERT_NE(dbSync, nullptr);
        ASSERT_NE(libExit, nullptr);
    }

    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp failed, so there may be no library to
        // release.
        if (!library)
            return;
        // LibExit has to run while the code is still mapped, so before dlclose, and not again if
        // the test already called it.
        if (!exited)
            libExit();
        dlclose(library);
    }

    void exit()
    {
        exited = true;
        libExit();
    }

    // Looks the module up by name on each call, so after LibExit it gives null instead of a stale
    // pointer.
    static ui::Component* dataModule() { return ui::Application::Instance().FindComponent("DataModule_Library"); }

    void* library = nullptr;
    DBSyncFunction dbSync = nullptr;
    LibExitFunction libExit = nullptr;
    bool exited = false;
};

TEST_F(LoadedModule, StartUpCreatesTheDataModuleAndSetsTheDateFormat)
{
    ASSERT_NE(dataModule(), nullptr);
    EXPECT_EQ(dataModule()->ClassName(), "TDataModule_Library");
    EXPECT_NE(db::Session::defaultSession().findDatabase("Data_Base"), nullptr);
    EXPECT_TRUE(grid::PackStarted());
    EXPECT_EQ(db::shortDateFormat(), "dd/mm/yyyy");
}

TEST_F(LoadedModule, LibExitDestroysTheDataModuleAndStopsTheGridPack)
{
    exit();
    EXPECT_EQ(dataModule(), nullptr);
    EXPECT_EQ(db::Session::defaultSession().findDatabase("Data_Base"), nullptr);
    EXPECT_FALSE(grid::PackStarted());
}

TEST_F(LoadedModule, AHandleTheSessionDidNotIssueReachesTheHostAsADatabaseError)
{
    int notAHandle = 0;
    EXPECT_THROW(dbSync(nullptr, reinterpret_cast<db::hDBIDb>(&notAHandle), nullptr), db::EDatabaseError);
    EXPECT_NE(dataModule(), nullptr);   // the module stays usable
}

class RecordingDriver : public ui::Driver {
public:
    int ShowMessageBox(const ui::MessageBoxRequest& request) override
    {
        shown.push_back(request.text);
        return ui::Driver::ShowMessageBox(request);
    }
    std::vector<std::string> shown;
};

TEST(ModuleLoad, AFailedStartUpShowsTheErrorAndTheExportsReportIt)
{
    // Has to exist before dlopen, because the name clash is what makes the start-up fail. The
    // driver scope must be in place by then too, to catch the message.
    db::Database taken("Data_Base");   // the alias the data module needs
    RecordingDriver driver;
    ui::DriverScope scope(driver);
    void* library = dlopen(KORVO_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    // A failed start-up doesn't fail the load: the library stays open and its exports can be
    // called.
    ASSERT_NE(library, nullptr) << dlerror();
    ASSERT_EQ(driver.shown.size(), 1u);
    EXPECT_NE(driver.shown[0].find("Data_Base"), std::string::npos) << driver.shown[0];
    auto dbSync = reinterpret_cast<DBSyncFunction>(dlsym(library, kDBSyncExport));
    auto libExit = reinterpret_cast<LibExitFunction>(dlsym(library, kLibExitExport));
    try {
        dbSync(nullptr, nullptr, nullptr);
        ADD_FAILURE() << "DBSync ran without a data module";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("DataModule_Library"), std::string::npos) << error.what();
    }
    libExit();
    dlclose(library);
}

} // namespace
} // namespace korvo
