/*
 * Runs a UI script against the screens. It reads the script, builds a scripted driver, registers
 * the host's commands and the session's extra ones, and makes that driver current while the script
 * runs. The commands reach the database through the host's connection and the screens through
 * ScreenHost, and their errors are reported through the command context.
 */
#include "host/ScriptSession.h"

#include "host/HostConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/scripted/ScriptedDriver.h"

#ifdef KORVO_HOST_WITH_QT
#include "platform/report/qt/PdfPageSink.h"
#endif

#include <fstream>
#include <sstream>

namespace korvo::host {

namespace {

using ui::scripted::CommandContext;

// Prints the column names and then the rows, with " | " before every column but the first. The
// names come out even when the query has no rows.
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

// The commands keep references to connection and screens, so both must outlive the driver. In
// runScript they belong to the caller and do.
void registerHostCommands(ui::scripted::ScriptedDriver& driver, HostConnection& connection, ScreenHost& screens)
{
    driver.Register("open", [&screens](CommandContext& c) {
        c.NeedArgs(1, "open modal|nonmodal");
        if (c.Arg(0) != "modal" && c.Arg(0) != "nonmodal")
            c.Fail("open modal|nonmodal: unknown mode \"" + c.Arg(0) + "\"");
        if (!screens.canOpen())
            c.Fail(screens.missingText());
        onModuleError(c, [&] { screens.open(c.Arg(0) == "modal"); });
    });
    driver.Register("sync", [&screens, &connection](CommandContext& c) {
        c.NeedArgs(0, "sync");
        // The handle is asked for at each call, not stored when the command is registered.
        onModuleError(c, [&] { screens.dbSync(connection.handle()); });
    });
    driver.Register("sql", [&connection](CommandContext& c) {
        c.NeedArgs(1, "sql \"STATEMENT\"");
        onModuleError(c, [&] { connection.execute(c.Arg(0)); });
    });
    driver.Register("query", [&connection](CommandContext& c) {
        c.NeedArgs(1, "query \"SELECT ...\"");
        // Printing stays inside the guard, so an error while moving through the rows is reported
        // like one in the statement.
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
        // The comparison is between texts. A query without a row yields "(no row)", so a script
        // can expect exactly that.
        c.ExpectEqual("value", c.Arg(1), actual);
    });
}

std::string readScript(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the script " + path.string());
    std::ostringstream text;
    // Copies the whole file at once; an empty file gives an empty script, not an error.
    text << in.rdbuf();
    return text.str();
}

} // namespace

int runScript(const std::filesystem::path& script, HostConnection& connection, ScreenHost& screens,
              std::ostream& out, std::ostream& err, const ScriptCommands& extra)
{
    // Read before the driver exists, so an unreadable script throws to the caller instead of
    // returning 1.
    const std::string text = readScript(script);
#ifdef KORVO_HOST_WITH_QT
    // Reports shown or printed under a script are written as PDF into the report folder.
    const report::qt::PdfSupport pdf;
#endif
    ui::scripted::ScriptedDriver driver;
    registerHostCommands(driver, connection, screens);
    // Calling an empty std::function would throw, and the default argument is empty.
    if (extra)
        extra(driver);
    // Declared after the driver, so the scope ends before the driver it refers to is destroyed.
    ui::DriverScope scope(driver);
    return driver.Run(text, out, err);
}

} // namespace korvo::host
