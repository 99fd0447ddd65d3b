/*
 * Opens the lookup dialogs for a UI script and turns what they return into one line of text that
 * the script can check. Each opening command checks its arguments, finds the dialog's global
 * instance and hands a callable to openAndPrint, which runs it through the application's
 * dispatcher. The text is kept in g_lastResult, shared by the opening commands, and `expect
 * result` compares against it later. The other checks read the state of a grid or of the report
 * dialog's parameters directly.
 */
#include "demo/LookupCommands.h"

#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridControl.h"
#include "platform/ui/scripted/ScriptedDriver.h"

#include <string>

namespace korvo::demo {

namespace {

using formulas::pgStyle;
using ui::scripted::CommandContext;

// Holds the outcome of the latest opening only, and is empty until the first one. Each opening
// overwrites it.
std::string g_lastResult;

std::string resultText(const db::Variant& value) { return value.isNull() ? "Null" : value.asText(); }

// Fail has to leave the function by itself, since no value is returned after it. dialog() below
// depends on the same thing before it dereferences its pointer.
pgStyle styleArg(const CommandContext& c, std::size_t index)
{
    const std::string& style = c.Arg(index);
    if (style == "word")
        return formulas::pgWordSearch;
    if (style == "single")
        return formulas::pgSingle;
    c.Fail("style must be word or single, not \"" + style + "\"");
}

// The dialogs are global pointers that can be null, so every command gets its dialog through here.
// A script then stops with a readable message instead of a null access.
template <class Dialog>
Dialog& dialog(const CommandContext& c, Dialog* instance, const char* name)
{
    if (!instance)
        c.Fail(std::string(name) + " does not exist (the module is not loaded)");
    return *instance;
}

// Runs the opening as an event handler does and prints what came back; an error is reported by
// the application's exception handler and leaves the result "error".
template <class Open>
void openAndPrint(const CommandContext& c, const char* command, Open open)
{
    // Set before the dispatch, or a failed opening would leave the previous command's text
    // standing as its own. Script lines that run while the dialog is still open also see "error",
    // because the real text is assigned only after `open` returns.
    g_lastResult = "error";
    ui::Application::Instance().Dispatch(nullptr, [&] { g_lastResult = open(); });
    c.Out() << command << ": " << g_lastResult << '\n';
}

void lookup(CommandContext& c)
{
    c.NeedArgs(3, "lookup \"SELECT ...\" RESULTFIELD word|none");
    auto& f = dialog(c, formulas::F_PesquisaGlobal, "F_PesquisaGlobal");
    // The numbers are read before openAndPrint, so a bad argument fails the command itself and
    // does not end up in the application's exception handler as a lookup error.
    const int resultField = c.IntArg(1);
    // Only the exact text "word" turns the word search on; any other text, "none" included, leaves
    // it off.
    const bool wordSearch = c.Arg(2) == "word";
    openAndPrint(c, "lookup", [&] {
        // This dialog takes its settings from its members, so the query is closed, given the new
        // statement and set up before Open, which has no parameters.
        f.Query.close();
        f.Query.setSql(c.Arg(0));
        f.ResultField = resultField;
        f.WordSearch = wordSearch;
        const db::Variant value = f.Open();
        std::string text = resultText(value);
        // The further results are added only when a value was chosen. GetResults counts from 1, so
        // two results after the value A print as "A | B | C".
        if (!value.isNull())
            for (std::size_t i = 1; i <= f.Results.size(); ++i)
                text += " | " + resultText(f.GetResults(static_cast<std::int32_t>(i)));
        return text;
    });
}

void lookup2(CommandContext& c)
{
    c.NeedArgs(5, "lookup2 \"SELECT ...\" RESULTFIELD DEFAULTFIELD DEFAULTOPERATOR word|single");
    auto& f = dialog(c, formulas::F_PesquisaGlobal2, "F_PesquisaGlobal2");
    const int resultField = c.IntArg(1), defaultField = c.IntArg(2), defaultOperator = c.IntArg(3);
    // Checked outside the callable, so a wrong style is reported as a script mistake and the
    // dialog never opens.
    const pgStyle style = styleArg(c, 4);
    openAndPrint(c, "lookup2",
                 [&] { return resultText(f.Open(c.Arg(0), resultField, defaultField, defaultOperator, style)); });
}

void lookup5(CommandContext& c)
{
    c.NeedArgs(6, "lookup5 \"SELECT ...\" RESULTFIELD DEFAULTFIELD DEFAULTOPERATOR word|single \"ORDERFIELD\"");
    auto& f = dialog(c, formulas::F_PesquisaGlobal5, "F_PesquisaGlobal5");
    const int resultField = c.IntArg(1), defaultField = c.IntArg(2), defaultOperator = c.IntArg(3);
    const pgStyle style = styleArg(c, 4);
    openAndPrint(c, "lookup5", [&] {
        // The sixth argument, the order field, is all that sets this call apart from lookup2. The
        // command requires it, so a script with no order field passes "".
        return resultText(f.Open(c.Arg(0), resultField, defaultField, defaultOperator, style, c.Arg(5)));
    });
}

// The titles of the grid's visible columns, " | " between them.
void expectColumns(CommandContext& c)
{
    c.NeedArgs(2, "expect columns GRID \"TITLE | TITLE\"");
    ui::GridControl& grid = c.FindGrid(c.Arg(0));
    std::string titles;
    // The separator goes before every title but the first, so none trails at the end. A grid
    // without columns gives an empty text.
    for (int i = 0; i < grid.ColumnCount(); ++i)
        titles += (i ? " | " : "") + grid.ColumnTitle(i);
    c.ExpectEqual("expect columns " + grid.Name(), c.Arg(1), titles);
}

// Keeps a missing list apart from an empty one: null gives "no list", no entries give "list (0):",
// and two entries give "list (2): A | B".
std::string listText(const std::vector<std::string>* list)
{
    if (!list)
        return "no list";
    std::string text = "list (" + std::to_string(list->size()) + "):";
    for (std::size_t i = 0; i < list->size(); ++i)
        text += (i ? " | " : " ") + (*list)[i];
    return text;
}

void lookupReport(CommandContext& c)
{
    if (c.ArgCount() != 5 && c.ArgCount() != 6)
        c.Fail("usage: lookup-report \"SELECT ...\" RESULTFIELD DEFAULTFIELD DEFAULTOPERATOR multi|single [\"ACTIVEFIELD\"]");
    auto& f = dialog(c, formulas::F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report");
    const std::string& selection = c.Arg(4);
    // Checked before the parameters are touched, so a mistyped selection leaves them as they were.
    if (selection != "multi" && selection != "single")
        c.Fail("selection must be multi or single, not \"" + selection + "\"");
    // A reference to the dialog's own parameters: what is written here is what Open reads, and
    // what `expect report-parameters` later shows.
    formulas::TParametrosPesquisa& p = f.parametrosPesquisa;
    p.Sql = c.Arg(0);
    p.ResultField = c.IntArg(1);
    p.DefaultField = c.IntArg(2);
    p.DefaultOperator = c.IntArg(3);
    p.utilizaMultiplasSelecao = selection == "multi";
    // Without the sixth argument the field name is not cleared here, so it keeps whatever value
    // the parameters already hold.
    if (c.ArgCount() == 6)
        p.nomeCampoAtivo = c.Arg(5);
    // The returned pointer is a temporary that lives until listText has finished, so the list can
    // be read without storing it.
    openAndPrint(c, "lookup-report", [&] { return listText(f.Open().get()); });
}

// The parameters of the multi-select lookup as they stand, to see that they were reset.
void expectReportParameters(CommandContext& c)
{
    c.NeedArgs(1, "expect report-parameters \"TEXT\"");
    auto& f = dialog(c, formulas::F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report");
    const formulas::TParametrosPesquisa& p = f.parametrosPesquisa;
    // The comparison is on the whole text, so a script must give every name in this order with
    // single spaces, ending in "multi=yes" or "multi=no".
    const std::string actual = "Sql=" + p.Sql + " ResultField=" + p.ResultField.asText() + " DefaultField="
                               + p.DefaultField.asText() + " DefaultOperator=" + p.DefaultOperator.asText()
                               + " nomeCampoAtivo=" + p.nomeCampoAtivo
                               + " multi=" + (p.utilizaMultiplasSelecao ? "yes" : "no");
    c.ExpectEqual("expect report-parameters", c.Arg(0), actual);
}

void expectResult(CommandContext& c)
{
    c.NeedArgs(1, "expect result \"TEXT\"");
    // Reading the result does not clear it, so several checks can follow one opening.
    c.ExpectEqual("expect result", c.Arg(0), g_lastResult);
}

} // namespace

// The names are what scripts type, and the "expect" checks are registered with both words as one
// name.
void registerLookupCommands(ui::scripted::ScriptedDriver& driver)
{
    driver.Register("lookup", lookup);
    driver.Register("lookup2", lookup2);
    driver.Register("lookup5", lookup5);
    driver.Register("lookup-report", lookupReport);
    driver.Register("expect report-parameters", expectReportParameters);
    driver.Register("expect result", expectResult);
    driver.Register("expect columns", expectColumns);
}

} // namespace korvo::demo
