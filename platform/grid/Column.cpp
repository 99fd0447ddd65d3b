/*
 * Setters store a value, then tell the owning view what kind of change it was: Columns for layout,
 * Rows where the cells' contents are affected. SetEditable only stores its flag. Position and
 * sorting are asked of the view.
 */
#include "platform/grid/Column.h"

#include "platform/grid/TableView.h"

#include <algorithm>

namespace korvo::grid {

Column::Column(TableView& view, std::string name) : view_(view), name_(std::move(name)) {}

int Column::Index() const { return view_.IndexOf(*this); }

void Column::Changed() { view_.Changed(ViewChange::Columns); }

void Column::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed();
}

void Column::SetWidth(int width) {
  // With a minimum of 50, a request for 30 gives 50.
  width_ = std::max(width, minWidth_);
  Changed();
}

void Column::SetMinWidth(int width) {
  minWidth_ = std::max(width, 0);
  // Raising the minimum to 80 widens a column of 64 to 80; lowering it later leaves the width at
  // 80.
  if (width_ < minWidth_) width_ = minWidth_;
  Changed();
}

void Column::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

void Column::SetFieldName(std::string fieldName) {
  fieldName_ = std::move(fieldName);
  view_.Changed(ViewChange::Rows);
}

void Column::SetHeaderAlignment(Alignment alignment) {
  headerAlignment_ = alignment;
  Changed();
}

void Column::SetEditable(bool editable) { editable_ = editable; }

void Column::SetCheckBox(std::string checked, std::string unchecked) {
  editor_ = EditorKind::CheckBox;
  checked_ = std::move(checked);
  unchecked_ = std::move(unchecked);
  view_.Changed(ViewChange::Rows);
}

void Column::SetSorting(SortOrder order) { view_.SortBy(*this, order); }

void Column::SetBandIndex(int band) {
  bandIndex_ = std::max(band, 0);
  Changed();
}

}  // namespace korvo::grid
