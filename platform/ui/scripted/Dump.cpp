/*
 * Writes a form or a message box as indented text, changing nothing in the model. DumpForm prints
 * a heading, then follows the controls from parent to child, and after them the components from
 * owner to owned, to find the popup menus. Texts pass through Quoted, which keeps each on one
 * line.
 */
#include <string>

#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridControl.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/scripted/ScriptedDriver.h"

namespace korvo::ui::scripted {
namespace {

// Escapes line feeds, quotes and backslashes, so a text of a, a quote and b comes out as "a\"b".
// Other control characters, such as tabs, pass unchanged.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\n') quoted += "\\n";
    else if (c == '"' || c == '\\') quoted += std::string("\\") + c;
    else quoted += c;
  }
  return quoted + "\"";
}

bool ReadOnlyOf(const Control& control) {
  if (auto* edit = dynamic_cast<const Edit*>(&control)) return edit->ReadOnly();
  if (auto* grid = dynamic_cast<const DBGrid*>(&control)) return grid->ReadOnly();
  if (auto* combo = dynamic_cast<const ComboBox*>(&control)) return combo->ReadOnly();
  return false;
}

void DumpGridRows(const GridControl& grid, const std::string& indent, std::ostream& out) {
  out << indent << "  |";
  for (int column = 0; column < grid.ColumnCount(); ++column) out << ' ' << grid.ColumnTitle(column) << " |";
  out << '\n';
  const int current = grid.CurrentRow();
  for (int row = 0; row < grid.RowCount(); ++row) {
    // Rows are compared from 0 but printed from 1, the numbering the grid row command takes: with
    // row 0 current, the first line starts with "> 1:".
    out << indent << (row == current ? "> " : "  ") << row + 1 << ":";
    for (int column = 0; column < grid.ColumnCount(); ++column) {
      out << ' ' << Quoted(grid.CellText(row, column));
    }
    out << '\n';
  }
}

void DumpControl(const Control& control, const Form& form, int depth, std::ostream& out) {
  // Two spaces a level: the form's direct children have depth 1 and start at column 2, their
  // children at column 4.
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out << indent << control.ClassName() << ' ' << control.Name();
  const std::string text = control.DisplayText();
  if (!text.empty()) out << ' ' << Quoted(text);
  if (!control.Enabled()) out << " disabled";
  if (!control.Visible()) out << " hidden";
  if (ReadOnlyOf(control)) out << " read-only";
  if (form.ActiveControl() == &control) out << " focused";
  if (auto* grid = dynamic_cast<const GridControl*>(&control)) {
    out << " rows=" << grid->RowCount();
    // Unlike the row numbers, the column is printed as SelectedIndex gives it, with nothing added.
    if (auto* dbGrid = dynamic_cast<const DBGrid*>(&control)) out << " column=" << dbGrid->SelectedIndex();
    out << '\n';
    DumpGridRows(*grid, indent, out);
  } else {
    out << '\n';
  }
  for (const Control* child : control.Controls()) DumpControl(*child, form, depth + 1, out);
}

void DumpMenus(const Component& owner, std::ostream& out) {
  for (const Component* component : owner.Components()) {
    if (auto* menu = dynamic_cast<const PopupMenu*>(component)) {
      out << "  menu " << menu->Name() << '\n';
      for (const MenuItem* item : menu->Items()) {
        out << "    " << item->Name() << ' ' << Quoted(item->Caption());
        if (!item->ShortCut().Empty()) out << ' ' << KeyStrokeText(item->ShortCut());
        if (!item->Enabled()) out << " disabled";
        if (!item->Visible()) out << " hidden";
        out << '\n';
      }
    }
    // The search goes on below every component, menus included, so a menu owned by a nested
    // component is listed too, at the same indent as the form's own.
    DumpMenus(*component, out);
  }
}

}  // namespace

void DumpForm(const Form& form, std::ostream& out) {
  out << "form " << form.Name() << ' ' << Quoted(form.Caption());
  if (form.Modal()) out << " modal";
  out << '\n';
  for (const Control* child : form.Controls()) DumpControl(*child, form, 1, out);
  DumpMenus(form, out);
}

void DumpMessage(const MessageBoxRequest& request, std::ostream& out) {
  // One line in all, for example: message "Delete" "Sure?" [Yes] [No], with the buttons in the
  // order of the request.
  out << "message " << Quoted(request.title) << ' ' << Quoted(request.text);
  for (const auto& button : request.buttons) out << " [" << button.caption << ']';
  out << '\n';
}

}  // namespace korvo::ui::scripted
