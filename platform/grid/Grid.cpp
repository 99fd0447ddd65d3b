/*
 * Connects a table view to the common grid control. Queries turn a visible column number into a
 * Column and ask the view's controller, answering empty, 0 or -1 without a view. Simulated clicks
 * test that the grid is showing and enabled, then run through the application's dispatcher; keys
 * act directly. Changes in the view return through ViewChanged, which maps them to control
 * aspects. Grid and view point at each other, so both pointers must change together.
 */
#include "platform/grid/Grid.h"

#include "platform/db/Query.h"
#include "platform/grid/DataController.h"
#include "platform/grid/TableView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataRows.h"

namespace korvo::grid {

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kEscape = 27;

// UTF-8 for one code point.
std::string Utf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // U+00E9 gives 0xC3 0xA9: its upper bits, 3, go into the lead byte and its low six, 0x29, into
    // the second.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

void DropLastCharacter(std::string& text) {
  // For the bytes 0x61 0xC3 0xA9, 0xA9 is a continuation byte, so the loop goes on; 0xC3 ends it
  // and "a" remains.
  while (!text.empty()) {
    const unsigned char last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0) != 0x80) break;  // stop after the lead byte of a UTF-8 sequence
  }
}

}  // namespace

Grid::Grid(ui::Component* owner) : ui::GridControl(owner) {}

// Detaching clears the view's host_, so a view that outlives the grid is not left pointing at it.
Grid::~Grid() { SetView(nullptr); }

void Grid::SetView(TableView* view) {
  // Setting the same view again keeps the search text and sends no notifications.
  if (view == view_) return;
  if (view_ != nullptr) view_->host_ = nullptr;
  // A view has one host at a time. The former grid lets go first, which resets the view's host_;
  // doing this after the assignment below would wipe out the new link.
  if (view != nullptr && view->host_ != nullptr) view->host_->SetView(nullptr);
  view_ = view;
  if (view_ != nullptr) view_->host_ = this;
  searchText_.clear();
  Notify(ui::Aspect::Columns);
  Notify(ui::Aspect::Rows);
}

// Unlike SetView, this leaves the view's host_ alone, as the view is going away.
void Grid::ViewDestroyed() {
  view_ = nullptr;
  searchText_.clear();
  Notify(ui::Aspect::Columns);
}

void Grid::ViewChanged(ViewChange change) {
  switch (change) {
    case ViewChange::Columns: Notify(ui::Aspect::Columns); break;
    case ViewChange::Rows: Notify(ui::Aspect::Rows); break;
    case ViewChange::Selection:
      // Moving to another row ends the search. KeyPress stores its text again after a move made by
      // the search itself.
      searchText_.clear();
      Notify(ui::Aspect::Selection);
      break;
    case ViewChange::Options:
    case ViewChange::Style: Notify(ui::Aspect::Other); break;
  }
}

// Numbers count visible columns only: with the first of three columns hidden, 0 is the second.
// Numbers out of range give nullptr.
Column* Grid::VisibleColumn(int column) const {
  if (view_ == nullptr) return nullptr;
  const std::vector<Column*> visible = view_->VisibleColumns();
  if (column < 0 || column >= static_cast<int>(visible.size())) return nullptr;
  return visible[static_cast<std::size_t>(column)];
}

int Grid::ColumnCount() const {
  return view_ != nullptr ? static_cast<int>(view_->VisibleColumns().size()) : 0;
}

std::string Grid::ColumnTitle(int column) const {
  Column* c = VisibleColumn(column);
  return c != nullptr ? c->Caption() : std::string();
}

std::string Grid::ColumnFieldName(int column) const {
  Column* c = VisibleColumn(column);
  return c != nullptr ? c->FieldName() : std::string();
}

int Grid::RowCount() const { return view_ != nullptr ? view_->Controller().RowCount() : 0; }

int Grid::CurrentRow() const { return view_ != nullptr ? view_->Controller().FocusedRowIndex() : -1; }

std::string Grid::CellText(int row, int column) const {
  Column* c = VisibleColumn(column);
  return c != nullptr ? view_->Controller().CellText(row, *c) : std::string();
}

bool Grid::UserSelectRow(int row) {
  if (view_ == nullptr || !Showing() || !EnabledInTree()) return false;
  // Testing the row here makes a missing one return false, before SetFocusedRowIndex could throw
  // for it.
  if (!ui::HasRow(view_->Controller().DataSet(), row)) return false;
  ui::Application::Instance().Dispatch(this, [this, row] { view_->Controller().SetFocusedRowIndex(row); });
  return true;
}

db::DataSource* Grid::RowSource() const {
  return view_ != nullptr ? view_->Controller().GetDataSource() : nullptr;
}

bool Grid::UserTitleClick(int column) {
  Column* c = VisibleColumn(column);
  if (c == nullptr || !Showing() || !EnabledInTree()) return false;
  ui::Application::Instance().Dispatch(this, [this, c] { view_->ClickHeader(*c); });
  return true;
}

void Grid::DblClick() {
  ui::GridControl::DblClick();
  if (view_ != nullptr) view_->DblClick();
}

Column* Grid::SearchColumn() const {
  if (view_ == nullptr) return nullptr;
  if (Column* focused = view_->FocusedColumn(); focused != nullptr && focused->Visible()) return focused;
  const std::vector<Column*> visible = view_->VisibleColumns();
  return visible.empty() ? nullptr : visible.front();
}

// Needs a view: view_ is used unchecked, and KeyPress tests it before calling.
Column* Grid::CheckColumn() const {
  auto editableCheck = [](const Column* c) {
    return c != nullptr && c->Visible() && c->Editable() && c->Editor() == EditorKind::CheckBox;
  };
  if (editableCheck(view_->FocusedColumn())) return view_->FocusedColumn();
  for (Column* column : view_->VisibleColumns()) {
    if (editableCheck(column)) return column;
  }
  return nullptr;
}

bool Grid::UserToggleCheck(int row, int column) {
  Column* c = VisibleColumn(column);
  if (c == nullptr || !Showing() || !EnabledInTree()) return false;
  ui::Application::Instance().Dispatch(this, [this, row, c] { view_->Controller().ToggleCheck(row, *c); });
  // True means the click was delivered; ToggleCheck may still have refused to change the value.
  return true;
}

void Grid::KeyDown(int& key, unsigned modifiers) {
  ui::GridControl::KeyDown(key, modifiers);
  // The inherited handler has run by now, so a key it set to 0 is not acted on here.
  if (view_ == nullptr || (key != ui::key::Down && key != ui::key::Up)) return;
  db::Query* query = view_->Controller().DataSet();
  if (query == nullptr || !query->active()) return;
  if (key == ui::key::Down && !query->eof())
    query->next();
  else if (key == ui::key::Up && !query->bof())
    query->prior();
  // The arrow is consumed even at the first or last record, where the cursor stays put.
  key = 0;
}

void Grid::KeyPress(char32_t& ch) {
  ui::GridControl::KeyPress(ch);
  if (ch == U' ' && view_ != nullptr) {
    // The check box takes a space before the search does. Without an editable check box or a
    // current row, the space goes on to the search text.
    if (Column* check = CheckColumn(); check != nullptr && CurrentRow() >= 0) {
      view_->Controller().ToggleCheck(CurrentRow(), *check);
      ch = 0;
      return;
    }
  }
  if (ch == 0 || view_ == nullptr || !view_->Options().incrementalSearch) return;
  Column* column = SearchColumn();
  if (column == nullptr) return;
  if (ch == kEscape) {
    searchText_.clear();
    return;
  }
  if (ch == kBackspace) {
    // With nothing to delete, ch is left unconsumed. Otherwise the text shrinks but the current
    // row stays, since no new search is made.
    if (searchText_.empty()) return;
    DropLastCharacter(searchText_);
  } else if (ch >= 32) {
    // The new text is kept in a local because Locate may move the row, and a Selection change
    // clears searchText_. If "ma" matches but "mar" does not, the search text stays "ma".
    const std::string wanted = searchText_ + Utf8(ch);
    if (!view_->Controller().Locate(*column, wanted)) return;  // no row: the character is dropped
    searchText_ = wanted;
  } else {
    return;
  }
  ch = 0;
}

}  // namespace korvo::grid
