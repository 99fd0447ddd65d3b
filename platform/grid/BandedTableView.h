// A table view whose columns sit under bands (captioned groups of columns). A column shows
// only while its band does.
#pragma once

#include "platform/common/Export.h"
#include "platform/grid/TableView.h"

#include <string>
#include <vector>

namespace korvo::grid {

struct KORVO_API Band {
  std::string caption;
  int width = 0;
  bool visible = true;
};

class KORVO_API BandedTableView : public TableView {
 public:
  using TableView::TableView;
  std::string ClassName() const override { return "TGridBandedTableView"; }

  // Adds a band; columns refer to it by its index (Column::SetBandIndex).
  int AddBand(Band band);
  int BandCount() const { return static_cast<int>(bands_.size()); }
  const Band& GetBand(int index) const;  // throws std::out_of_range
  void SetBand(int index, Band band);

  // Visible columns whose band exists and is visible, in column order.
  std::vector<Column*> VisibleColumns() const override;

 private:
  std::vector<Band> bands_;
};

}  // namespace korvo::grid
