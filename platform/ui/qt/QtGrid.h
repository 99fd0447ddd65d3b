// The grid pack's grid (grid::Grid) with its table view: the view's columns with their widths,
// header alignment and sort marker, its style sheet's colours, its header, footer and
// auto-width options (filling the width, the columns keep their proportions). Incremental search
// runs in the model (Grid::KeyPress); keys reach it as for any grid.
#pragma once

#include "platform/grid/Grid.h"
#include "platform/grid/Style.h"
#include "platform/ui/qt/QtGridControl.h"

namespace korvo::ui::qt {

class QtGrid : public QtGridControl {
public:
    QtGrid(QtDriver& driver, grid::Grid& grid);

    // The colours of a style sheet; without one the view's defaults (black on white).
    static GridLook lookOf(const grid::StyleSheet* sheet);

protected:
    void sync(Aspect aspect) override;
    db::DataSource* rowSource() const override;
    std::vector<DataSetColumn> columns() const override;
    void syncDecoration() override;
    int selectedColumn() const override;
    void userSelectedColumn(int column) override;
    std::optional<CellStyle> cellStyle(int row, int column) const override;
    void userToggledCheck(int row, int column) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();

    grid::Grid& gridPack_;
};

} // namespace korvo::ui::qt
