/*
 * Serves a dataset's rows to Qt views by reading each cell on demand and revealing rows in
 * batches. knownRows_ is the count the view has been told of and atEnd_ records that probing found
 * no further row; reload() clears both and looks the fields up again. Rows are 0-based here and
 * 1-based in the dataset, so calls into it add one and currentRow() takes one off. The nested link
 * turns dataset events into reloads, row refreshes and currentRowMoved.
 */
#include "platform/ui/qt/QtDataSetModel.h"

#include <exception>

namespace korvo::ui::qt {

QtDataSetModel::QtDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

QtDataSetModel::~QtDataSetModel() = default;

void QtDataSetModel::setDataSource(db::DataSource* source)
{
    link_.setDataSource(source);
    reload();
}

void QtDataSetModel::setColumns(std::vector<DataSetColumn> columns)
{
    columns_ = std::move(columns);
    reload();
}

void QtDataSetModel::reload()
{
    beginResetModel();
    knownRows_ = 0;
    atEnd_ = false;
    // Done inside the reset, so the view never asks for cells while the field indexes belong to
    // the previous dataset or columns.
    findFields();
    endResetModel();
}

void QtDataSetModel::findFields()
{
    fieldIndexes_.clear();
    db::Query* q = openDataSet();
    for (const DataSetColumn& column : columns_) {
        const db::Field* field = q ? q->findField(column.fieldName) : nullptr;
        // Every column gets an entry, even without a dataset, so fieldIndexes_ stays as long as
        // columns_; cellText() indexes it on that condition.
        fieldIndexes_.push_back(field ? field->index() : -1);
    }
}

db::Query* QtDataSetModel::openDataSet() const
{
    db::Query* q = link_.dataSet();
    // A closed dataset counts as none, which gives empty cells and nothing to fetch.
    return q && q->active() ? q : nullptr;
}

int QtDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : knownRows_;
}

int QtDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString QtDataSetModel::cellText(int row, int column) const
{
    db::Query* q = openDataSet();
    if (!q || row < 0 || row >= knownRows_ || column < 0 || column >= columnCount())
        return {};
    const int field = fieldIndexes_[static_cast<size_t>(column)];
    if (field < 0)
        return {};
    try {
        return QString::fromStdString(q->valueAt(row + 1, field).asText());
    } catch (const std::exception&) {
        return {};  // the row went (a delete the view has not heard of yet)
    }
}

QVariant QtDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool checkBox = index.column() < columnCount() && columns_[static_cast<size_t>(index.column())].checkBox;
    switch (role) {
    case Qt::DisplayRole:
        return checkBox ? QVariant() : QVariant(cellText(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!checkBox)
            return {};
        // The tick compares text, so a cell that cannot be read counts as an empty string here.
        return cellText(index.row(), index.column()).toStdString() == columns_[static_cast<size_t>(index.column())].checkedValue
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!cellStyle)
            return {};
        // Qt asks for each role separately, so the callback can run several times for one painted
        // cell.
        const std::optional<CellStyle> style = cellStyle(index.row(), index.column());
        if (!style)
            return {};
        if (role == Qt::BackgroundRole)
            return style->background.isValid() ? QVariant(style->background) : QVariant();
        if (role == Qt::ForegroundRole)
            return style->text.isValid() ? QVariant(style->text) : QVariant();
        return style->font;
    }
    default:
        return {};
    }
}

QVariant QtDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const DataSetColumn& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.title.isEmpty() && !column.checkBox ? QString::fromStdString(column.fieldName) : column.title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.titleAlignment);
    return {};
}

Qt::ItemFlags QtDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < columnCount() && columns_[static_cast<size_t>(index.column())].checkBox)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool QtDataSetModel::setData(const QModelIndex& index, const QVariant&, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !toggleCheck)
        return false;
    // The value Qt proposes is ignored: the callback decides what the field becomes, and the view
    // is refreshed when the link reports the change.
    toggleCheck(index.row(), index.column());
    return true;
}

bool QtDataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_ && openDataSet() != nullptr;
}

// Finds out whether a row exists by reading its first field and taking an exception as the end; a
// dataset without fields has nothing to read and so no rows.
bool QtDataSetModel::rowExists(db::Query& q, int row) const
{
    if (q.fieldCount() == 0)
        return false;
    try {
        q.valueAt(row + 1, 0);
        return true;
    } catch (const std::exception&) {
        return false;  // past the last row
    }
}

void QtDataSetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    db::Query& q = *openDataSet();
    int last = knownRows_;
    // Rows are probed before the insert is announced, since beginInsertRows needs the final range.
    // With batches of 64 and 150 rows the count goes 64, 128, 150, and the short last batch sets
    // atEnd_. With exactly 128 rows, a third call finds none, sets atEnd_ and inserts nothing.
    while (last < knownRows_ + batchSize_ && rowExists(q, last))
        ++last;
    if (last < knownRows_ + batchSize_)
        atEnd_ = true;
    if (last == knownRows_)
        return;
    beginInsertRows({}, knownRows_, last - 1);
    knownRows_ = last;
    endInsertRows();
}

bool QtDataSetModel::ensureRow(int row)
{
    // Ends because each fetch either adds rows or sets atEnd_. Row 100 with batches of 64 takes
    // two fetches; a negative row fetches nothing and returns false.
    while (row >= rowCount() && canFetchMore())
        fetchMore();
    return row >= 0 && row < rowCount();
}

int QtDataSetModel::currentRow() const
{
    const db::Query* q = openDataSet();
    if (!q || q->isEmpty())
        return -1;
    return q->recNo() - 1;
}

void QtDataSetModel::refreshRow(int row)
{
    // Rows the view has not been told of, and -1 for no current row, are skipped because they have
    // no valid index.
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace korvo::ui::qt
