/*
 * Connects a table view with a grid model in both directions. Notices from the model arrive in
 * sync, which refreshes columns, rows, the current row or the decoration; the user's moves in the
 * view arrive in userSelected and go to the grid, whose answer is then read back. The view reads
 * from one of two item models, the dataset's or the grid's own rows, and useModelFor swaps them as
 * rowSource changes. The flag syncing_ separates the two directions, so that a row set by the
 * program is not taken for a user's choice.
 */
#include "platform/ui/qt/QtGridControl.h"

#include "platform/ui/qt/FooterTableView.h"
#include "platform/ui/qt/QtLook.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace korvo::ui::qt {

namespace {

// The grid's own rows, for a grid that shows no dataset.
class GridRowsModel : public QAbstractTableModel {
public:
    GridRowsModel(GridControl& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}
    // A valid parent means a cell, and cells in a flat table have no children, hence 0 here and in
    // columnCount.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid_.RowCount(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid_.ColumnCount(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return toQString(grid_.CellText(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < grid_.ColumnCount())
            return toQString(grid_.ColumnTitle(section));
        return {};
    }
    // The model holds no copy of the rows, so a reset is enough to make the view ask the grid
    // again. The reset also drops the view's current index, so callers run syncCurrentRow
    // afterwards.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    GridControl& grid_;
};

} // namespace

QtGridControl::QtGridControl(QtDriver& driver, GridControl& grid)
    : QtControl(driver, grid), grid_(grid), view_(new FooterTableView)
{
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->setVisible(false);
    view_->verticalHeader()->setDefaultSectionSize(18);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setSortIndicatorShown(false);
    view_->setWordWrap(false);
    setWidget(view_);
    // A table view receives its mouse events on the viewport, not on itself, so the viewport is
    // watched as well.
    watch(view_->viewport());
    applyGridLook(*view_, GridLook{});
    rowsModel_ = new GridRowsModel(grid, view_);
    // setModel creates the view's selection model, so the connection to currentChanged can only be
    // made after it.
    view_->setModel(rowsModel_);
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& current) {
                         if (!syncing_ && current.isValid())
                             userSelected(current);
                     });
    QObject::connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            grid_.UserDblClick();
    });
    QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                     [this](int column) { grid_.UserTitleClick(column); });
}

// The control is half destroyed by now (the model drops its peer last): nothing may ask it for
// rows or titles any more, and the dataset model lets go of the data source at once.
QtGridControl::~QtGridControl()
{
    disconnectWidget();
    QItemSelectionModel* selection = view_->selectionModel();
    // Setting another model does not delete the selection model made for the old one, so it is
    // fetched first and deleted by hand. useModelFor does the same.
    view_->setModel(nullptr);
    delete selection;
    if (dataSetModel_)
        dataSetModel_->setDataSource(nullptr);
}

QAbstractTableModel* QtGridControl::model() const
{
    // The second test matters when both pointers are null: the view without a model would
    // otherwise match a dataset model that was never made.
    return view_->model() == dataSetModel_ && dataSetModel_ ? static_cast<QAbstractTableModel*>(dataSetModel_)
                                                            : rowsModel_;
}

// The table view keeps one selection model per item model; switching models rewires it.
void QtGridControl::useModelFor(db::DataSource* source)
{
    // Makes the dataset model on first need and keeps it for later switches. Its callbacks go
    // through the virtual methods, so a derived grid's cell styles and check boxes take effect
    // without more wiring.
    QAbstractItemModel* wanted = rowsModel_;
    if (source) {
        if (!dataSetModel_) {
            dataSetModel_ = new QtDataSetModel(view_);
            dataSetModel_->cellStyle = [this](int row, int column) { return cellStyle(row, column); };
            dataSetModel_->toggleCheck = [this](int row, int column) { userToggledCheck(row, column); };
            QObject::connect(dataSetModel_, &QtDataSetModel::currentRowMoved, this, [this] { syncCurrentRow(); });
            QObject::connect(dataSetModel_, &QAbstractItemModel::modelReset, this, [this] { syncCurrentRow(); });
        }
        if (dataSetModel_->dataSource() != source)
            dataSetModel_->setDataSource(source);
        wanted = dataSetModel_;
    }
    if (view_->model() == wanted)
        return;
    QItemSelectionModel* old = view_->selectionModel();
    view_->setModel(wanted);
    delete old;
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& current) {
                         if (!syncing_ && current.isValid())
                             userSelected(current);
                     });
}

std::vector<DataSetColumn> QtGridControl::columns() const
{
    std::vector<DataSetColumn> out;
    for (int i = 0; i < grid_.ColumnCount(); ++i)
        out.push_back({grid_.ColumnFieldName(i), toQString(grid_.ColumnTitle(i))});
    return out;
}

void QtGridControl::sync(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Columns:
        syncColumns();
        break;
    case Aspect::Rows:
        // A new source, or a view on the wrong one of the two models, calls for the whole column
        // set-up. Otherwise only the grid's own rows need a reload here; with a dataset, just a
        // changed number of columns does more than move the current row.
        if (rowSource() != (dataSetModel_ ? dataSetModel_->dataSource() : nullptr) ||
            view_->model() != (rowSource() ? static_cast<QAbstractItemModel*>(dataSetModel_) : rowsModel_)) {
            syncColumns();
        } else if (view_->model() == rowsModel_) {
            static_cast<GridRowsModel*>(rowsModel_)->reload();
        } else if (static_cast<int>(dataSetModel_->columns().size()) != grid_.ColumnCount()) {
            syncColumns();  // a grid without designed columns shows the fields of the dataset opened
        }
        syncCurrentRow();
        break;
    case Aspect::Selection:
        syncCurrentRow();
        break;
    case Aspect::Other:
        syncDecoration();
        break;
    default:
        break;
    }
}

void QtGridControl::syncColumns()
{
    useModelFor(rowSource());
    if (view_->model() == dataSetModel_)
        dataSetModel_->setColumns(columns());
    else
        static_cast<GridRowsModel*>(rowsModel_)->reload();
    // Decoration comes after the columns it applies to, and the current row comes last because the
    // steps before may have reset the model.
    syncDecoration();
    syncCurrentRow();
}

void QtGridControl::syncCurrentRow()
{
    const int row = grid_.CurrentRow();
    // The dataset is read as the view scrolls, so the row may not be loaded yet; without this the
    // rowCount test below could reject a valid row.
    if (view_->model() == dataSetModel_ && row >= 0)
        dataSetModel_->ensureRow(row);
    QAbstractItemModel* rows = view_->model();
    // setCurrentIndex emits currentChanged at once; the flag keeps that signal from reaching
    // userSelected, which calls this method again.
    syncing_ = true;
    if (row >= 0 && row < rows->rowCount()) {
        // A grid without a selected column keeps the view's own. With 5 columns, -1 (no current
        // cell yet) becomes 0 and 7 becomes 4; with no columns the upper bound stays 0, since
        // clamp needs a range that is not reversed.
        const int column = selectedColumn() >= 0 ? selectedColumn() : view_->currentIndex().column();
        const QModelIndex index = rows->index(row, std::clamp(column, 0, std::max(0, rows->columnCount() - 1)));
        view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(index);
    } else {
        view_->selectionModel()->clearSelection();
    }
    syncing_ = false;
}

void QtGridControl::userSelected(const QModelIndex& index)
{
    // A move may change the column, the row or both, and only what differs from the model is
    // reported. A click in another cell of the current row thus never calls UserSelectRow.
    if (index.column() != selectedColumn())
        userSelectedColumn(index.column());
    if (index.row() != grid_.CurrentRow())
        grid_.UserSelectRow(index.row());
    syncCurrentRow();  // the model may have kept the row it had
}

} // namespace korvo::ui::qt
