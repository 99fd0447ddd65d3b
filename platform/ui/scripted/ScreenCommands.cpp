// The screen commands of UI scripts: input (click, key, focus, type, select, grid, answer,
// close), the expect family, and dump.
#include <strings.h>
#include <unistd.h>

#include <cstdio>

#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridControl.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/scripted/ScriptedDriver.h"

namespace korvo::ui::scripted {
namespace {

// Ignores the case of ASCII letters, so grid actions and field names can be written either way in
// a script: ROW and row are the same.
bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// --- input ---

void Click(CommandContext& c) {
  if (c.ArgCount() == 2) {
    auto* navigator = dynamic_cast<DBNavigator*>(&c.Find(c.Arg(0)));
    NavButton button;
    // Fail must not return: the next line uses navigator without another test, and button holds a
    // value only when ParseNavButton succeeded. The same holds for the Fail calls throughout these
    // commands.
    if (!navigator || !ParseNavButton(c.Arg(1), button)) c.Fail("usage: click NAME [NAVIGATOR-BUTTON]");
    if (!navigator->UserBtnClick(button)) c.Fail(c.Arg(0) + " " + c.Arg(1) + " is disabled");
    return;
  }
  c.NeedArgs(1, "click NAME");
  Component& target = c.Find(c.Arg(0));
  // Menu items have a click of their own and are not reached through Control, so they are handled
  // before the cast that would refuse them.
  if (auto* item = dynamic_cast<MenuItem*>(&target)) {
    if (!item->UserClick()) c.Fail("menu item " + item->Name() + " is disabled or hidden");
    return;
  }
  auto* control = dynamic_cast<Control*>(&target);
  if (!control) c.Fail(c.Arg(0) + " cannot be clicked");
  // The control itself decides whether a user could click it now; a refusal fails the script
  // instead of passing unnoticed.
  if (!control->UserClick()) c.Fail(control->Name() + " is disabled or hidden");
}

void DblClick(CommandContext& c) {
  c.NeedArgs(1, "dblclick NAME");
  Control& control = c.FindControl(c.Arg(0));
  if (!control.UserDblClick()) c.Fail(control.Name() + " is disabled or hidden");
}

void Key(CommandContext& c) {
  c.NeedArgs(1, "key KEY");
  const auto stroke = ParseKeyStroke(c.Arg(0));
  if (!stroke) c.Fail("unknown key: " + c.Arg(0));
  // An open message box takes the key before any form does. A key it has no use for fails the
  // command, so it cannot slip through to the form beneath.
  if (const MessageBoxRequest* box = c.Driver().TopMessage()) {
    // A message box takes Enter for its default button and Esc for its cancel answer.
    const bool plain = stroke->modifiers == NoModifier;
    if (plain && stroke->key == key::Enter) return c.Driver().Answer(c, box->defaultResult);
    // A box without a cancel answer has mr::None here, and Esc then falls through to the failure
    // below.
    if (plain && stroke->key == key::Escape && box->cancelResult != mr::None) {
      return c.Driver().Answer(c, box->cancelResult);
    }
    c.Fail("a message box is open: \"" + box->text + "\"");
  }
  c.TopForm().UserKey(*stroke);
}

void Focus(CommandContext& c) {
  c.NeedArgs(1, "focus NAME");
  Control& control = c.FindControl(c.Arg(0));
  if (!control.UserFocus()) c.Fail(control.Name() + " cannot take the focus");
}

void Type(CommandContext& c) {
  c.NeedArgs(2, "type NAME \"TEXT\"");
  Control& control = c.FindControl(c.Arg(0));
  // The text goes in through the form on top, with the control as its target, and not straight to
  // the control.
  if (!c.TopForm().UserType(control, c.Arg(1))) {
    c.Fail(control.Name() + " does not take typed text (read-only, disabled or not editable)");
  }
}

void Select(CommandContext& c) {
  c.NeedArgs(2, "select NAME \"VALUE\"");
  Control& control = c.FindControl(c.Arg(0));
  bool done = false;
  // The lookup box is tried first, so its own UserSelect is called however the two classes are
  // related. Each branch either sets done or fails, which leaves false to mean that the value was
  // refused.
  if (auto* lookup = dynamic_cast<DBLookupComboBox*>(&control)) done = lookup->UserSelect(c.Arg(1));
  else if (auto* combo = dynamic_cast<ComboBox*>(&control)) done = combo->UserSelect(c.Arg(1));
  else c.Fail(control.Name() + " is not a list");
  if (!done) c.Fail(control.Name() + " has no item \"" + c.Arg(1) + "\" to select, or is read-only");
}

void Selection(CommandContext& c) {
  c.NeedArgs(3, "selection NAME START LENGTH");
  auto* edit = dynamic_cast<Edit*>(&c.FindControl(c.Arg(0)));
  if (!edit) c.Fail(c.Arg(0) + " is not a text box");
  // START and LENGTH are handed on as written; unlike grid rows they are not shifted by one.
  if (!edit->UserSetSelection(c.IntArg(1), c.IntArg(2))) c.Fail(edit->Name() + " is disabled or hidden");
}

// Shared by check and uncheck. It passes the state wanted rather than a click, so the script names
// the result and need not know how the box stood before.
void SetCheck(CommandContext& c, bool checked) {
  c.NeedArgs(1, checked ? "check NAME" : "uncheck NAME");
  auto* box = dynamic_cast<CheckBox*>(&c.FindControl(c.Arg(0)));
  if (!box) c.Fail(c.Arg(0) + " is not a check box");
  if (!box->UserSetChecked(checked)) c.Fail(box->Name() + " is disabled or hidden");
}

void Grid(CommandContext& c) {
  // Only the least number of arguments is tested here, enough to read the grid and the action;
  // each action then checks its own exact count.
  if (c.ArgCount() < 2) c.Fail("usage: grid NAME row N | grid NAME dblclick | grid NAME title COLUMN");
  GridControl& grid = c.FindGrid(c.Arg(0));
  const std::string& action = c.Arg(1);
  if (SameName(action, "row")) {
    c.NeedArgs(3, "grid NAME row N");
    const int row = c.IntArg(2);
    // Scripts count rows from 1 and the grid from 0, so row 1 selects index 0. Row 0 becomes -1,
    // and it is left to UserSelectRow to refuse it; the message repeats the number as the script
    // wrote it.
    if (!grid.UserSelectRow(row - 1)) {
      c.Fail(grid.Name() + " has no row " + std::to_string(row) + " (rows: " +
             std::to_string(grid.RowCount()) + ")");
    }
  } else if (SameName(action, "dblclick")) {
    c.NeedArgs(2, "grid NAME dblclick");
    if (!grid.UserDblClick()) c.Fail(grid.Name() + " is disabled or hidden");
  } else if (SameName(action, "title")) {
    c.NeedArgs(3, "grid NAME title COLUMN");
    const int column = grid.FindColumn(c.Arg(2));
    // A negative index means that no column matched, and the test order keeps it from reaching
    // UserTitleClick.
    if (column < 0 || !grid.UserTitleClick(column)) c.Fail(grid.Name() + " has no column " + c.Arg(2));
  } else {
    c.Fail("unknown grid action: " + action);
  }
}

void Answer(CommandContext& c) {
  c.NeedArgs(1, "answer Yes|No|Cancel|OK|...");
  MsgButton button;
  if (!ParseButton(c.Arg(0), button)) c.Fail("unknown button: " + c.Arg(0));
  // ButtonResult turns the button into the kind of result that Key passes for Enter and Esc, so
  // both commands answer a box by the same route.
  c.Driver().Answer(c, ButtonResult(button));
}

void Close(CommandContext& c) {
  c.NeedArgs(0, "close");
  c.TopForm().UserClose();
}

// --- expect ---

const char* TypeName(MsgType type) {
  // There is no default case, so a compiler can warn when MsgType gains a value; Custom leaves the
  // switch for the return below.
  switch (type) {
    case MsgType::Warning: return "warning";
    case MsgType::Error: return "error";
    case MsgType::Information: return "information";
    case MsgType::Confirmation: return "confirmation";
    case MsgType::Custom: break;
  }
  return "custom";
}

// expect message "TEXT" [information|warning|confirmation|error]
void ExpectMessage(CommandContext& c) {
  // Two arguments are accepted as they are; for any other count NeedArgs insists on one, so none
  // or three end with the usage text.
  if (c.ArgCount() != 2) c.NeedArgs(1, "expect message \"TEXT\" [TYPE]");
  const MessageBoxRequest* box = c.Driver().TopMessage();
  if (!box) c.Fail("expect message: expected \"" + c.Arg(0) + "\", but no message box is open");
  // The text is compared before the type, so a wrong box is reported by what it says.
  c.ExpectEqual("expect message", c.Arg(0), box->text);
  if (c.ArgCount() == 2) c.ExpectEqual("expect message type", c.Arg(1), TypeName(box->type));
}

// For a control this asks EnabledInTree, where dump prints Enabled, so the two can differ. A
// component that is neither a menu item nor a control counts as disabled.
bool ComponentEnabled(Component& component) {
  if (auto* item = dynamic_cast<MenuItem*>(&component)) return item->Enabled();
  if (auto* control = dynamic_cast<Control*>(&component)) return control->EnabledInTree();
  return false;
}

// Controls answer with Showing, not the Visible that dump prints. Anything that is neither a menu
// item nor a control counts as hidden.
bool ComponentVisible(Component& component) {
  if (auto* item = dynamic_cast<MenuItem*>(&component)) return item->Visible();
  if (auto* control = dynamic_cast<Control*>(&component)) return control->Showing();
  return false;
}

// An expect on a yes/no state; yes and no name the two states in the failure message.
Command ExpectState(const char* name, bool (*state)(Component&), bool wanted, const char* yes,
                    const char* no) {
  // The command runs long after this call has returned, so everything is captured by value. The
  // names are captured as pointers only and must stay valid as long as the command; string
  // literals do.
  return [=](CommandContext& c) {
    c.NeedArgs(1, name);
    Component& component = c.Find(c.Arg(0));
    const bool actual = state(component);
    if (actual != wanted) {
      // With true wanted and false found, the message ends in "expected enabled, actual disabled".
      c.Fail(std::string(name) + " " + component.Name() + ": expected " + (wanted ? yes : no) +
             ", actual " + (actual ? yes : no));
    }
  };
}

// Gives an empty text for a component with no caption to read, so expecting a caption of it shows
// up as a mismatch and not as an error of its own.
std::string CaptionOf(Component& component) {
  if (auto* item = dynamic_cast<MenuItem*>(&component)) return item->Caption();
  if (auto* control = dynamic_cast<Control*>(&component)) return control->Caption();
  return "";
}

void ExpectCaption(CommandContext& c) {
  c.NeedArgs(2, "expect caption NAME \"TEXT\"");
  Component& component = c.Find(c.Arg(0));
  c.ExpectEqual("expect caption " + component.Name(), c.Arg(1), CaptionOf(component));
}

void ExpectText(CommandContext& c) {
  c.NeedArgs(2, "expect text NAME \"TEXT\"");
  Control& control = c.FindControl(c.Arg(0));
  // DisplayText is also what dump prints after the name, so an expected value can be taken from a
  // dump once its escapes are undone.
  c.ExpectEqual("expect text " + control.Name(), c.Arg(1), control.DisplayText());
}

// A colour by name (black, red, ...) or as #RRGGBB.
std::string ColorName(Color color) {
  static const std::pair<Color, const char*> names[] = {
      {color::Black, "black"}, {color::White, "white"}, {color::Red, "red"},   {color::Navy, "navy"},
      {color::Blue, "blue"},   {color::Gray, "gray"},   {color::Silver, "silver"}};
  // A colour in the table is given by name only, so a script that writes the hexadecimal form of a
  // named colour does not match.
  for (const auto& [value, name] : names) {
    if (value == color) return name;
  }
  // Room for the # sign, six digits and the closing null. The mask below drops everything above 24
  // bits, so the number cannot need a seventh digit: 0x102030 gives #102030.
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(color & 0xFFFFFF));
  return hex;
}

void ExpectColor(CommandContext& c) {
  c.NeedArgs(2, "expect color NAME COLOR");
  Control& control = c.FindControl(c.Arg(0));
  c.ExpectEqual("expect color " + control.Name(), c.Arg(1), ColorName(control.GetFont().color));
}

void ExpectForm(CommandContext& c) {
  c.NeedArgs(1, "expect form NAME");
  // Taken as a pointer, so that having no form open compares as an empty name.
  Form* form = Application::Instance().TopForm();
  c.ExpectEqual("expect form", c.Arg(0), form ? form->Name() : std::string());
}

void ExpectFocus(CommandContext& c) {
  c.NeedArgs(1, "expect focus NAME");
  // A form may have no active control; that also compares as an empty name.
  Control* active = c.TopForm().ActiveControl();
  c.ExpectEqual("expect focus", c.Arg(0), active ? active->Name() : std::string());
}

void ExpectClipboard(CommandContext& c) {
  c.NeedArgs(1, "expect clipboard \"TEXT\"");
  c.ExpectEqual("expect clipboard", c.Arg(0), Clipboard::AsText());
}

// The field named on the form on top: a data-aware control bound to it (the focused one
// first), else a grid or data-aware control whose dataset has it.
db::Field* FindField(CommandContext& c, const std::string& name) {
  Form& form = c.TopForm();
  std::vector<Control*> controls;
  // The focused control goes in front, so it wins when several controls are bound to the same
  // field. It may appear again in the tab order, which only means that it is looked at twice.
  if (form.ActiveControl()) controls.push_back(form.ActiveControl());
  form.CollectTabOrder(controls);
  for (Control* control : controls) {
    if (auto* bound = dynamic_cast<DataAware*>(control); bound && SameName(bound->BoundField(), name)) {
      // A control can name the field while its link yields none; the search then moves on to the
      // next control.
      if (db::Field* field = bound->FieldLink().GetField()) return field;
    }
  }
  // The second pass looks behind the controls, at the whole dataset, and so finds fields that no
  // control is bound to. When two datasets have a field of this name, the order of the controls
  // decides.
  for (Control* control : controls) {
    db::DataSource* source = nullptr;
    if (auto* grid = dynamic_cast<GridControl*>(control)) source = grid->RowSource();
    else if (auto* bound = dynamic_cast<DataAware*>(control)) source = bound->BoundSource();
    db::Query* query = source ? source->dataSet() : nullptr;
    // A query that is not active is passed over, as is a control without a source or dataset.
    if (query && query->active()) {
      if (db::Field* field = query->findField(name)) return field;
    }
  }
  return nullptr;
}

void ExpectField(CommandContext& c) {
  c.NeedArgs(2, "expect field FIELD \"VALUE\"");
  db::Field* field = FindField(c, c.Arg(0));
  if (!field) c.Fail("expect field: no open dataset on form " + c.TopForm().Name() + " has field " + c.Arg(0));
  // Compares the field's own text, which need not be what a control shows for it; expect text
  // covers that.
  c.ExpectEqual("expect field " + c.Arg(0), c.Arg(1), field->asText());
}

GridControl* DefaultGrid(CommandContext& c) {
  Form& form = c.TopForm();
  // A focused grid is taken at once. Otherwise the first showing grid in tab order serves, so on a
  // form with several grids the result depends on the focus unless the script names one.
  if (auto* focused = dynamic_cast<GridControl*>(form.ActiveControl())) return focused;
  std::vector<Control*> controls;
  form.CollectTabOrder(controls);
  for (Control* control : controls) {
    if (auto* grid = dynamic_cast<GridControl*>(control); grid && grid->Showing()) return grid;
  }
  c.Fail("no grid on form " + form.Name());
}

void ExpectRows(CommandContext& c) {
  // The count moves with the number of arguments: it is the second after a grid's name, but the
  // first when it stands alone. DefaultGrid then picks the grid, and it returns no null, since it
  // fails when there is none.
  if (c.ArgCount() == 2) {
    GridControl& grid = c.FindGrid(c.Arg(0));
    c.ExpectEqual("expect rows " + grid.Name(), c.Arg(1), std::to_string(grid.RowCount()));
    return;
  }
  c.NeedArgs(1, "expect rows [GRID] N");
  GridControl* grid = DefaultGrid(c);
  c.ExpectEqual("expect rows " + grid->Name(), c.Arg(0), std::to_string(grid->RowCount()));
}

// --- reports ---

void ReportFolder(CommandContext& c) {
  c.NeedArgs(1, "report folder \"FOLDER\"");
  c.Driver().SetOutputFolder(c.Arg(0));
}

// The last report shown has the title (and the page count); when it was written, the file is there.
void ExpectReport(CommandContext& c) {
  if (c.ArgCount() != 1 && c.ArgCount() != 2) c.Fail("usage: expect report \"TITLE\" [PAGES]");
  const std::vector<ShownReport>& reports = c.Driver().Reports();
  if (reports.empty()) c.Fail("expect report: no report was shown");
  // Only the newest report is looked at, so each one has to be checked before the next is shown.
  // The test for an empty list must come first, as back needs an element.
  const ShownReport& last = reports.back();
  c.ExpectEqual("expect report", c.Arg(0), last.title);
  if (c.ArgCount() == 2) c.ExpectEqual("expect report pages", c.Arg(1), std::to_string(last.pages));
  // An empty path means that no file was written, and the check is skipped. Otherwise the file
  // must exist and be readable by this process; its contents are not looked at.
  if (!last.pdfPath.empty() && access(last.pdfPath.c_str(), R_OK) != 0) c.Fail("expect report: no file " + last.pdfPath);
}

void Dump(CommandContext& c) {
  c.NeedArgs(0, "dump");
  // An open message box is dumped alone, without the form beneath, in keeping with Key, which also
  // turns to the box first.
  if (const MessageBoxRequest* box = c.Driver().TopMessage()) {
    DumpMessage(*box, c.Out());
    return;
  }
  DumpForm(c.TopForm(), c.Out());
}

}  // namespace

// Ties the script words to the functions above. In names of two words both belong to the command,
// so Arg(0) is the first word after them: in expect message it is the text.
void RegisterScreenCommands(ScriptedDriver& driver) {
  driver.Register("click", Click);
  driver.Register("dblclick", DblClick);
  driver.Register("key", Key);
  driver.Register("focus", Focus);
  driver.Register("type", Type);
  driver.Register("select", Select);
  driver.Register("selection", Selection);
  driver.Register("check", [](CommandContext& c) { SetCheck(c, true); });
  driver.Register("uncheck", [](CommandContext& c) { SetCheck(c, false); });
  driver.Register("grid", Grid);
  driver.Register("answer", Answer);
  driver.Register("close", Close);
  driver.Register("dump", Dump);
  driver.Register("expect message", ExpectMessage);
  // Each pair of opposites shares one state function and differs only in the value wanted. The two
  // words keep their order, true state first, in both, or the failure message would name the
  // states the wrong way round.
  driver.Register("expect enabled",
                  ExpectState("expect enabled", ComponentEnabled, true, "enabled", "disabled"));
  driver.Register("expect disabled",
                  ExpectState("expect disabled", ComponentEnabled, false, "enabled", "disabled"));
  driver.Register("expect visible",
                  ExpectState("expect visible", ComponentVisible, true, "visible", "hidden"));
  driver.Register("expect hidden",
                  ExpectState("expect hidden", ComponentVisible, false, "visible", "hidden"));
  driver.Register("expect caption", ExpectCaption);
  driver.Register("expect text", ExpectText);
  driver.Register("expect form", ExpectForm);
  driver.Register("expect color", ExpectColor);
  driver.Register("expect focus", ExpectFocus);
  driver.Register("expect clipboard", ExpectClipboard);
  driver.Register("expect field", ExpectField);
  driver.Register("expect rows", ExpectRows);
  driver.Register("report folder", ReportFolder);
  driver.Register("expect report", ExpectReport);
}

}  // namespace korvo::ui::scripted
