#include "host/ScriptSession.h"

#include "host/HostConnection.h"
#include "host/ModuleLibrary.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/scripted/ScriptedDriver.h"

#include <fstream>
#include <sstream>

namespace korvo::host {

namespace {

using ui::scripted::CommandContext;

void printRows(db::Query& query, std::ostream& out)
{
    const auto names = query.fieldNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        out << (i ? " | " : "") << names[i];
    out << '\n';
    for (query.first(); !query.eof(); query.next()) {
        for (int i = 0; i < query.fieldCount(); ++i) {
            const db::Field& field = query.field(i);
            out << (i ? " | " : "") << (field.isNull() ? "NULL" : field.asText());
        }
        out << '\n';
    }
}

// An error of a host command or of an export it calls stops the script with the error's text.
template <class Action>
void onModuleError(CommandContext& context, Action action)
{
    try {
        action();
    } catch (const std::exception& error) {
        context.Fail(error.what());
    }
}

void registerHostCommands(ui::scripted::ScriptedDriver& driver, HostConnection& connection, ModuleLibrary& module)
{
    driver.Register("open", [&module](CommandContext& c) {
        c.NeedArgs(1, "open modal|nonmodal");
        if (c.Arg(0) != "modal" && c.Arg(0) != "nonmodal")
            c.Fail("open modal|nonmodal: unknown mode \"" + c.Arg(0) + "\"");
        if (!module.hasRegister())
            c.Fail("the formula register is not in this build of the module");
        onModuleError(c, [&] { module.openRegister(c.Arg(0) == "modal"); });
    });
    driver.Register("sync", [&module, &connection](CommandContext& c) {
        c.NeedArgs(0, "sync");
        onModuleError(c, [&] { module.dbSync(connection.handle()); });
    });
    driver.Register("sql", [&connection](CommandContext& c) {
        c.NeedArgs(1, "sql \"STATEMENT\"");
        onModuleError(c, [&] { connection.execute(c.Arg(0)); });
    });
    driver.Register("query", [&connection](CommandContext& c) {
        c.NeedArgs(1, "query \"SELECT ...\"");
        onModuleError(c, [&] {
            db::Query query(connection.database());
            query.setSql(c.Arg(0));
            query.open();
            printRows(query, c.Out());
        });
    });
    driver.Register("expect value", [&connection](CommandContext& c) {
        c.NeedArgs(2, "expect value \"SELECT ...\" \"TEXT\"");
        std::string actual;
        onModuleError(c, [&] { actual = connection.firstValue(c.Arg(0)); });
        c.ExpectEqual("value", c.Arg(1), actual);
    });
}

std::string readScript(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the script " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int runScript(const std::filesystem::path& script, HostConnection& connection, ModuleLibrary& module,
              std::ostream& out, std::ostream& err)
{
    const std::string text = readScript(script);
    ui::scripted::ScriptedDriver driver;
    registerHostCommands(driver, connection, module);
    ui::DriverScope scope(driver);
    return driver.Run(text, out, err);
}

} // namespace korvo::host
