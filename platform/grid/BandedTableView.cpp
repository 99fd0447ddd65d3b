/*
 * Keeps a table view's bands in a list where the index identifies the band, reports each change as
 * a column change, and leaves out columns whose band is hidden.
 */
#include "platform/grid/BandedTableView.h"

#include <stdexcept>

namespace korvo::grid {

int BandedTableView::AddBand(Band band) {
  bands_.push_back(std::move(band));
  Changed(ViewChange::Columns);
  return BandCount() - 1;
}

const Band& BandedTableView::GetBand(int index) const {
  if (index < 0 || index >= BandCount()) {
    throw std::out_of_range("The view has no band " + std::to_string(index) + ".");
  }
  return bands_[static_cast<std::size_t>(index)];
}

void BandedTableView::SetBand(int index, Band band) {
  // Called only for its range check, which throws before anything is changed.
  GetBand(index);
  bands_[static_cast<std::size_t>(index)] = std::move(band);
  Changed(ViewChange::Columns);
}

std::vector<Column*> BandedTableView::VisibleColumns() const {
  std::vector<Column*> visible;
  // The base view's own filter and order apply first.
  for (Column* column : TableView::VisibleColumns()) {
    // A column whose band index is past the last band is not shown.
    const int band = column->BandIndex();
    if (band < BandCount() && bands_[static_cast<std::size_t>(band)].visible) visible.push_back(column);
  }
  return visible;
}

}  // namespace korvo::grid
