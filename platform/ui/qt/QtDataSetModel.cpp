#include "platform/ui/qt/QtDataSetModel.h"

#include <exception>

namespace korvo::ui::qt {

namespace {

// Disables the dataset's controls and remembers its cursor while the model reads rows; puts
// both back however the reading ends.
class ReadingGuard {
public:
    ReadingGuard(db::Query& q, bool& reading) : q_(q), reading_(reading), recNo_(q.recNo())
    {
        reading_ = true;
        q_.disableControls();
    }
    ~ReadingGuard()
    {
        try {
            if (recNo_ > 0 && q_.recNo() != recNo_)
                q_.setRecNo(recNo_);
        } catch (const std::exception&) {
            // The row went away meanwhile; the cursor stays where the reading left it.
        }
        q_.enableControls();  // tells every control the rows changed; the model ignores it
        reading_ = false;
    }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;

private:
    db::Query& q_;
    bool& reading_;
    int recNo_;
};

} // namespace

QtDataSetModel::QtDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

QtDataSetModel::~QtDataSetModel() = default;

void QtDataSetModel::setDataSource(db::DataSource* source)
{
    beginResetModel();
    link_.setDataSource(source);
    rows_.clear();
    atEnd_ = false;
    endResetModel();
}

void QtDataSetModel::setColumns(std::vector<DataSetColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    rows_.clear();
    atEnd_ = false;
    endResetModel();
}

void QtDataSetModel::reload()
{
    beginResetModel();
    rows_.clear();
    atEnd_ = false;
    endResetModel();
}

db::Query* QtDataSetModel::openDataSet() const
{
    db::Query* q = link_.dataSet();
    return q && q->active() ? q : nullptr;
}

bool QtDataSetModel::browsing() const
{
    const db::Query* q = openDataSet();
    return q && q->state() == db::DataSetState::Browse;
}

int QtDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QtDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool QtDataSetModel::readsLive(int row) const
{
    const db::Query* q = openDataSet();
    return q && q->state() != db::DataSetState::Browse && row == q->recNo() - 1;
}

QString QtDataSetModel::fieldText(db::Query& q, const std::string& fieldName) const
{
    const db::Field* field = q.findField(fieldName);
    return field ? QString::fromStdString(field->asText()) : QString();
}

QString QtDataSetModel::cellText(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    if (readsLive(row))
        return fieldText(*openDataSet(), columns_[static_cast<size_t>(column)].fieldName);
    const QStringList& texts = rows_[static_cast<size_t>(row)];
    return column < texts.size() ? texts[column] : QString();
}

QVariant QtDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cellText(index.row(), index.column());
}

QVariant QtDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const DataSetColumn& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.title.isEmpty() ? QString::fromStdString(column.fieldName) : column.title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.titleAlignment);
    return {};
}

bool QtDataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_ && !reading_ && browsing();
}

QStringList QtDataSetModel::readCurrentRow(db::Query& q) const
{
    QStringList texts;
    for (const DataSetColumn& column : columns_)
        texts << fieldText(q, column.fieldName);
    return texts;
}

std::vector<QStringList> QtDataSetModel::readBatch(db::Query& q, int from)
{
    std::vector<QStringList> batch;
    if (q.isEmpty()) {
        atEnd_ = true;
        return batch;
    }
    ReadingGuard guard(q, reading_);
    try {
        q.setRecNo(from + 1);
        while (true) {
            batch.push_back(readCurrentRow(q));
            if (static_cast<int>(batch.size()) >= batchSize_)
                break;
            q.next();
            if (q.eof()) {
                atEnd_ = true;
                break;
            }
        }
    } catch (const std::exception&) {
        atEnd_ = true;  // past the last row, or the dataset refused to move: nothing more to show
    }
    return batch;
}

void QtDataSetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int from = rowCount();
    std::vector<QStringList> batch = readBatch(*openDataSet(), from);
    if (batch.empty())
        return;
    beginInsertRows({}, from, from + static_cast<int>(batch.size()) - 1);
    for (QStringList& texts : batch)
        rows_.push_back(std::move(texts));
    endInsertRows();
}

bool QtDataSetModel::ensureRow(int row)
{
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
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void QtDataSetModel::Link::activeChanged()
{
    if (!model_.reading_)
        model_.reload();
}

void QtDataSetModel::Link::dataSetChanged()
{
    if (model_.reading_)
        return;
    // While a record is edited or inserted the rows read stay as they are and the record shows
    // live; once the dataset browses again (post, cancel, refresh) they are read anew.
    if (model_.browsing())
        model_.reload();
    else
        model_.refreshRow(model_.currentRow());
}

void QtDataSetModel::Link::recordChanged(db::Field*)
{
    if (model_.reading_)
        return;
    const int row = model_.currentRow();
    if (model_.browsing() && row >= 0 && row < model_.rowCount())
        model_.rows_[static_cast<size_t>(row)] = model_.readCurrentRow(*model_.openDataSet());
    model_.refreshRow(row);
}

void QtDataSetModel::Link::editingChanged()
{
    if (!model_.reading_)
        model_.refreshRow(model_.currentRow());
}

void QtDataSetModel::Link::scrolled()
{
    if (!model_.reading_)
        emit model_.currentRowMoved(model_.currentRow());
}

} // namespace korvo::ui::qt
