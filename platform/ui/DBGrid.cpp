/*
 * Presents a dataset as rows and columns without storing cell values: row counts, the current row
 * and cell text are read through the link at each call. Dataset events arrive at the link and
 * become aspect notifications; the data grid also rebuilds its default columns when the dataset's
 * active state or contents change. Rows count from 0, while the dataset's record numbers start at
 * 1. Picking a row checks that it exists, then moves the dataset's own cursor inside Dispatch, so
 * the grids hold no current row themselves.
 */
#include "platform/ui/DBGrid.h"

#include <algorithm>

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataRows.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/StdControls.h"

namespace korvo::ui {

// Counts hidden columns too, unlike the column numbers of CellText. Gives -1 for a column outside
// the list in use, such as a default column while designed ones exist.
int GridColumn::Index() const {
  for (int i = 0; i < grid_.ColumnListCount(); ++i) {
    if (grid_.Column(i) == this) return i;
  }
  return -1;
}

DBGrid::DBGrid(Component* owner) : GridControl(owner) {}
// Detaches while the column lists still exist. Members are destroyed in reverse order, link_ last,
// so a later dataset event would reach DataChanged after its vectors were gone.
DBGrid::~DBGrid() { link_.setDataSource(nullptr); }

// The first column added replaces the whole default set, as ColumnList then returns the designed
// list. The returned reference survives further additions because the vector holds pointers;
// ClearColumns ends it.
GridColumn& DBGrid::AddColumn(std::string fieldName, std::string title, int width) {
  auto column = std::make_unique<GridColumn>(*this);
  column->fieldName = std::move(fieldName);
  column->title = std::move(title);
  column->width = width;
  columns_.push_back(std::move(column));
  Notify(Aspect::Columns);
  return *columns_.back();
}

void DBGrid::ClearColumns() {
  columns_.clear();
  selectedIndex_ = 0;
  Notify(Aspect::Columns);
}

// Default columns are kept up to date even while designed ones hide them, so clearing the designed
// list brings them straight back.
const std::vector<std::unique_ptr<GridColumn>>& DBGrid::ColumnList() const {
  return columns_.empty() ? defaultColumns_ : columns_;
}

GridColumn* DBGrid::Column(int index) const {
  const auto& list = ColumnList();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

GridColumn* DBGrid::VisibleColumn(int column) const {
  if (column < 0) return nullptr;
  for (const auto& candidate : ColumnList()) {
    // The counter drops only at visible columns, since the test for visible comes first. With
    // columns shown, hidden, shown, a request for 1 passes the first, skips the second and returns
    // the third.
    if (candidate->visible && column-- == 0) return candidate.get();
  }
  return nullptr;
}

void DBGrid::DataChanged() {
  // The old columns are set aside so their settings can be reused by field name. If the fields go
  // from A, B to B, C, then B keeps its width and visibility, C starts with defaults and A is
  // dropped on return. A closed dataset drops them all.
  std::vector<std::unique_ptr<GridColumn>> previous = std::move(defaultColumns_);
  defaultColumns_.clear();
  if (db::Query* query = link_.dataSet(); query && query->active()) {
    for (const std::string& name : query->fieldNames()) {
      auto kept = std::find_if(previous.begin(), previous.end(),
                               [&name](const auto& column) { return column && column->fieldName == name; });
      auto column = kept != previous.end() ? std::move(*kept) : std::make_unique<GridColumn>(*this);
      column->fieldName = name;
      defaultColumns_.push_back(std::move(column));
    }
  }
  Notify(Aspect::Columns);
  Notify(Aspect::Rows);
}

void DBGrid::SetSelectedIndex(int index) {
  const int count = ColumnCount();
  // Limits the index to visible columns: with 3 of them, 7 becomes 2 and -1 becomes 0. The zero
  // case is apart because clamp needs an upper bound no lower than the lower one.
  selectedIndex_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
  Notify(Aspect::Selection);
}

void DBGrid::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Notify(Aspect::ReadOnly);
}

int DBGrid::ColumnCount() const {
  const auto& list = ColumnList();
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& c) { return c->visible; }));
}

std::string DBGrid::ColumnTitle(int column) const {
  const GridColumn* shown = VisibleColumn(column);
  return shown ? shown->Title() : std::string();
}

std::string DBGrid::ColumnFieldName(int column) const {
  const GridColumn* shown = VisibleColumn(column);
  return shown ? shown->fieldName : std::string();
}

int DBGrid::RowCount() const { return RowsOf(link_.dataSet()); }
int DBGrid::CurrentRow() const { return CurrentRowOf(link_.dataSet()); }

std::string DBGrid::CellText(int row, int column) const {
  return CellAt(link_.dataSet(), row, ColumnFieldName(column));
}

bool DBGrid::UserSelectRow(int row) {
  if (!EnabledInTree() || !HasRow(link_.dataSet(), row)) return false;
  Application::Instance().Dispatch(this, [this, row] {
    if (CanFocus() && !Focused()) SetFocus();
    // An edit in progress is posted first, or cancelled if nothing was changed. Cancelling an
    // insert at row 2 shifts later rows up, so a pick of row 4 lands on row 3.
    MoveToRow(link_.dataSet(), row);
  });
  return true;
}

bool DBGrid::UserTitleClick(int column) {
  GridColumn* shown = VisibleColumn(column);
  if (!shown || !EnabledInTree()) return false;
  Application::Instance().Dispatch(this, [this, shown] { OnTitleClick(shown); });
  return true;
}

void DBGrid::KeyDown(int& key, unsigned modifiers) {
  // The base class goes first and may change the key, which is passed by reference; the tests
  // below see what it left.
  GridControl::KeyDown(key, modifiers);
  db::Query* query = link_.dataSet();
  if (!query || !query->active()) return;
  if (key == key::Down) {
    query->next();
    // Zero marks the key as handled for whoever looks at it next.
    key = 0;
  } else if (key == key::Up) {
    query->prior();
    key = 0;
  }
}

// --- DBCtrlGrid ---

DBCtrlGrid::DBCtrlGrid(Component* owner) : GridControl(owner) { SetTabStop(false); }
DBCtrlGrid::~DBCtrlGrid() { link_.setDataSource(nullptr); }

void DBCtrlGrid::SetRowsShown(int rows) {
  rowsShown_ = rows < 1 ? 1 : rows;
  Notify(Aspect::Rows);
}

std::vector<Control*> DBCtrlGrid::DataControls() const {
  std::vector<Control*> controls;
  CollectTabOrder(controls);
  // Leaves only controls with a data link, which is why FieldNames can use its cast without a null
  // test.
  std::erase_if(controls, [](Control* control) { return dynamic_cast<DataAware*>(control) == nullptr; });
  return controls;
}

std::vector<std::string> DBCtrlGrid::FieldNames() const {
  std::vector<std::string> names;
  // Every data-aware text or combo of the panel names its field through its link.
  for (Control* control : DataControls()) names.push_back(dynamic_cast<DataAware*>(control)->BoundField());
  return names;
}

// Keys that match no branch, or whose action is not allowed, pass through unchanged. Those taken
// are zeroed before the dataset acts, so they stay consumed even if it throws.
void DBCtrlGrid::ChildKeyDown(Control& child, int& key, unsigned modifiers) {
  db::Query* query = link_.dataSet();
  if (!query || !query->active() || !EnabledInTree()) return;
  const bool inText = dynamic_cast<Edit*>(&child) != nullptr;
  if (key == key::Insert && modifiers == NoModifier && allowInsert_) {
    key = 0;
    query->insert();
  } else if (key == key::Delete && allowDelete_ && (modifiers == Ctrl || (modifiers == NoModifier && !inText))) {
    key = 0;
    // On an empty dataset the key is still consumed but nothing is deleted.
    if (!query->isEmpty()) query->deleteRecord();
  } else if (inText && modifiers == NoModifier && (key == key::Up || key == key::Down)) {
    // The direction is saved because the next line clears the key.
    const bool up = key == key::Up;
    key = 0;
    // At either end the record stays (the dataset refuses to move past its ends).
    if (up && !query->bof()) query->prior();
    else if (!up && !query->eof()) query->next();
  }
}

int DBCtrlGrid::ColumnCount() const { return static_cast<int>(FieldNames().size()); }

std::string DBCtrlGrid::ColumnTitle(int column) const { return ColumnFieldName(column); }

// Column numbers follow the tab order, so a change in that order also changes which field a number
// means. Out of range gives an empty name.
std::string DBCtrlGrid::ColumnFieldName(int column) const {
  const auto names = FieldNames();
  if (column < 0 || column >= static_cast<int>(names.size())) return "";
  return names[static_cast<std::size_t>(column)];
}

int DBCtrlGrid::RowCount() const { return RowsOf(link_.dataSet()); }
int DBCtrlGrid::CurrentRow() const { return CurrentRowOf(link_.dataSet()); }

std::string DBCtrlGrid::CellText(int row, int column) const {
  return CellAt(link_.dataSet(), row, ColumnFieldName(column));
}

bool DBCtrlGrid::UserSelectRow(int row) {
  if (!EnabledInTree() || !HasRow(link_.dataSet(), row)) return false;
  // MoveToRow tests the row again when the action runs, so a row that has vanished since the check
  // above leaves the cursor alone.
  Application::Instance().Dispatch(this, [this, row] { MoveToRow(link_.dataSet(), row); });
  return true;
}

}  // namespace korvo::ui
