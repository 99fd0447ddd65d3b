// What every data grid shows on a Qt screen: a table view over the grid's dataset (read as it
// scrolls, see QtDataSetModel) or, for a grid without one, over the grid's own rows. Row clicks
// make the row current through the model, double clicks and title clicks go to the model's
// handlers, and keys go to the model's grid (its arrows, its incremental search). QtDBGrid and
// QtGrid add what their kind of grid knows: widths, sort marks, style sheet.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/GridControl.h"
#include "platform/ui/qt/GridLook.h"
#include "platform/ui/qt/QtControl.h"
#include "platform/ui/qt/QtDataSetModel.h"

#include <optional>
#include <vector>

class QAbstractTableModel;
class QTableView;

namespace korvo::ui::qt {

class QtGridControl : public QtControl {
public:
    QtGridControl(QtDriver& driver, GridControl& grid);
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    ~QtGridControl() override;

    QTableView* view() const { return view_; }
    QAbstractTableModel* model() const;

protected:
    void sync(Aspect aspect) override;
    bool forwardsMouseClicks() const override { return false; }

    // The data source whose rows the grid shows; nullptr: the grid's own rows.
    virtual db::DataSource* rowSource() const { return grid_.RowSource(); }
    virtual std::vector<DataSetColumn> columns() const;
    // Column widths, sort marks, colours: what the kind of grid knows beyond the common part.
    virtual void syncDecoration() {}
    // The grid's selected column (-1: the grid has none) and the user's choice of another.
    virtual int selectedColumn() const { return -1; }
    virtual void userSelectedColumn(int) {}
    // The look of a cell, for grids that dress cells one by one; none: the view's palette.
    virtual std::optional<CellStyle> cellStyle(int, int) const { return std::nullopt; }
    // The user clicked a cell's check box.
    virtual void userToggledCheck(int, int) {}

    GridControl& grid_;
    QTableView* view_;

private:
    void useModelFor(db::DataSource* source);
    void syncColumns();
    void syncCurrentRow();
    void userSelected(const QModelIndex& index);

    QtDataSetModel* dataSetModel_ = nullptr;
    QAbstractTableModel* rowsModel_ = nullptr;
    bool syncing_ = false;
};

} // namespace korvo::ui::qt
