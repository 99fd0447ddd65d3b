/*
 * Keeps a view's columns, focus, sort marker, footer counts and style sheet, and works out the
 * texts and looks a grid draws. Setters store the new state first and then call Changed, which
 * passes the kind of change to the host grid. Columns are recognized by address, so a column of
 * another view is refused for focus and sorting even if its name matches.
 */
#include "platform/grid/TableView.h"

#include "platform/db/TextUtil.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridTexts.h"

#include <algorithm>
#include <stdexcept>

namespace korvo::grid {

TableView::TableView(ui::Component* owner) : ui::Component(owner) {}

TableView::~TableView() {
  // The host hears of this while columns and controller still exist, since members are destroyed
  // after this body. With host_ cleared, a change reported during their destruction goes nowhere.
  if (host_ != nullptr) host_->ViewDestroyed();
  host_ = nullptr;
}

Column& TableView::CreateColumn(std::string name) {
  // Each column is allocated separately, so the returned reference survives later additions.
  columns_.push_back(std::make_unique<Column>(*this, std::move(name)));
  Changed(ViewChange::Columns);
  return *columns_.back();
}

Column& TableView::GetColumn(int index) const {
  if (index < 0 || index >= ColumnCount()) {
    throw std::out_of_range("The view has no column " + std::to_string(index) + ".");
  }
  return *columns_[static_cast<std::size_t>(index)];
}

Column* TableView::FindColumn(std::string_view name) const {
  for (const auto& column : columns_) {
    if (db::equalsNoCase(column->Name(), name)) return column.get();
  }
  return nullptr;
}

Column* TableView::FindColumnByField(std::string_view fieldName) const {
  for (const auto& column : columns_) {
    // Columns without a field are skipped, so an empty field name cannot match one of them.
    if (!column->FieldName().empty() && db::equalsNoCase(column->FieldName(), fieldName)) return column.get();
  }
  return nullptr;
}

int TableView::IndexOf(const Column& column) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].get() == &column) return static_cast<int>(i);
  }
  return -1;
}

std::vector<Column*> TableView::Columns() const {
  std::vector<Column*> all;
  for (const auto& column : columns_) all.push_back(column.get());
  return all;
}

std::vector<Column*> TableView::VisibleColumns() const {
  std::vector<Column*> visible;
  for (const auto& column : columns_) {
    if (column->Visible()) visible.push_back(column.get());
  }
  return visible;
}

namespace {

constexpr int kCharacterWidth = 7;  // an average character of Verdana 8 pt at 96 dpi
constexpr int kCellPadding = 12;

// Continuation bytes of UTF-8 have the form 10xxxxxx and are not counted: "Ação" has 6 bytes but 4
// characters, giving 4 * 7 + 12 = 40.
int TextWidth(const std::string& text) {
  int characters = 0;
  for (unsigned char byte : text) {
    if ((byte & 0xC0) != 0x80) ++characters;  // count UTF-8 lead bytes only
  }
  return characters * kCharacterWidth + kCellPadding;
}

std::string GroupThousands(int value) {
  // Widened before negating, because the smallest int has no positive counterpart in int.
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  // Works from the right so that positions still to come do not shift: 1234567 becomes 1234.567 at
  // i = 4, then 1.234.567 at i = 1.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ".");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

// Reads the text of every row for each visible column, so the cost grows with both; without rows
// the caption alone decides.
void TableView::ApplyBestFit() {
  const int rows = controller_.RowCount();
  for (Column* column : VisibleColumns()) {
    int width = TextWidth(column->Caption());
    for (int row = 0; row < rows; ++row) width = std::max(width, TextWidth(controller_.CellText(row, *column)));
    column->SetWidth(width);
  }
}

// Keeps one entry per column: a repeated call replaces the format instead of adding a second
// count.
void TableView::SetFooterCount(Column& column, std::string format) {
  for (FooterCount& count : footerCounts_) {
    if (count.column == &column) {
      count.format = std::move(format);
      Changed(ViewChange::Options);
      return;
    }
  }
  footerCounts_.push_back({&column, std::move(format)});
  Changed(ViewChange::Options);
}

std::string TableView::FooterText(const Column& column) const {
  for (const FooterCount& count : footerCounts_) {
    if (count.column != &column) continue;
    std::string prefix = count.format;
    // Cuts at the last ",0" and drops whatever follows it; a format without the pattern is kept
    // whole in front of the number.
    if (const std::size_t pattern = prefix.rfind(",0"); pattern != std::string::npos) prefix.erase(pattern);
    return prefix + GroupThousands(controller_.RowCount());
  }
  return {};
}

void TableView::SetFocusedColumn(Column* column) {
  // Checked before anything is stored, so a refused column leaves the focus as it was.
  if (column != nullptr && IndexOf(*column) < 0) {
    throw std::invalid_argument("Column \"" + column->Name() + "\" belongs to another view.");
  }
  if (column == focused_) return;
  focused_ = column;
  Changed(ViewChange::Selection);
}

Column* TableView::SortedColumn() const {
  for (const auto& column : columns_) {
    if (column->Sorting() != SortOrder::None) return column.get();
  }
  return nullptr;
}

void TableView::SortBy(Column& column, SortOrder order) {
  if (IndexOf(column) < 0) {
    throw std::invalid_argument("Column \"" + column.Name() + "\" belongs to another view.");
  }
  // All markers are cleared first, the column's own included, so its new order must be set
  // afterwards. Passing None leaves the view without a marker.
  for (const auto& each : columns_) each->sortOrder_ = SortOrder::None;
  column.sortOrder_ = order;
  Changed(ViewChange::Columns);
}

void TableView::ToggleSorting(Column& column) {
  SortBy(column, column.Sorting() == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending);
}

// A foreign column throws in the first step, before the handler runs. The column is used again
// after the handler, so it must still exist then.
void TableView::ClickHeader(Column& column) {
  SetFocusedColumn(&column);
  OnHeaderClick(this, &column);
  ToggleSorting(column);
}

void TableView::SetOptions(const TableViewOptions& options) {
  options_ = options;
  Changed(ViewChange::Options);
}

void TableView::SetStyleSheet(const StyleSheet* sheet) {
  styleSheet_ = sheet;
  Changed(ViewChange::Style);
}

namespace {

// A missing style leaves the look untouched, which lets an earlier layer show through.
void Dress(CellLook& look, const Style* style) {
  if (style == nullptr) return;
  look.background = style->background;
  look.text = style->text;
  look.font = style->font;
}

}  // namespace

// Layers run from general to specific, each present style replacing background, text and font
// together. Row 0 is the first row and takes ContentOdd, row 1 takes ContentEven; the handler
// comes last and can override even the selection.
CellLook TableView::CellLookOf(int row, Column& column, bool focused) {
  CellLook look;
  if (styleSheet_ != nullptr) {
    Dress(look, styleSheet_->StyleOf(StyleElement::Content));
    Dress(look, styleSheet_->StyleOf(row % 2 == 0 ? StyleElement::ContentOdd : StyleElement::ContentEven));
    if (focused) Dress(look, styleSheet_->StyleOf(StyleElement::Selection));
  }
  OnCellLook(this, row, &column, look);
  return look;
}

std::string TableView::NoDataText() const { return GridText(grid_text::kNoData); }

void TableView::DblClick() { OnDblClick(this); }

void TableView::Changed(ViewChange change) const {
  if (host_ != nullptr) host_->ViewChanged(change);
}

}  // namespace korvo::grid
