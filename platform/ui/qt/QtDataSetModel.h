// A Qt item model over the dataset of a data source. Rows are read from the dataset only as
// the view scrolls to them (canFetchMore / fetchMore), a batch at a time, and the texts of the
// rows read so far are kept; the dataset is never asked for all of its rows. The record being
// edited or inserted is shown from its live fields.
//
// Reading a row means moving the dataset's cursor there: the model does it with the controls
// disabled and puts the cursor back, and never while a record is being edited (moving would
// post it).
#pragma once

#include "platform/common/Export.h"
#include "platform/db/DataSource.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <string>
#include <vector>

namespace korvo::ui::qt {

struct DataSetColumn {
    std::string fieldName;
    QString title;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class KORVO_API QtDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QtDataSetModel(QObject* parent = nullptr);
    ~QtDataSetModel() override;

    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source);
    const std::vector<DataSetColumn>& columns() const { return columns_; }
    void setColumns(std::vector<DataSetColumn> columns);
    void setBatchSize(int rows) { batchSize_ = rows > 0 ? rows : 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Reads rows until `row` (0-based) is there or the dataset ends; true when it is there.
    bool ensureRow(int row);
    // The dataset's current row (0-based), -1 when there is none.
    int currentRow() const;
    // The text of a cell as shown.
    QString cellText(int row, int column) const;
    // Forgets the rows read; the view asks again.
    void reload();

signals:
    // The dataset's cursor moved (not by this model's own reading).
    void currentRowMoved(int row);

private:
    class Link : public db::DataLink {
    public:
        explicit Link(QtDataSetModel& model) : model_(model) {}

    protected:
        void activeChanged() override;
        void dataSetChanged() override;
        void recordChanged(db::Field* field) override;
        void editingChanged() override;
        void scrolled() override;

    private:
        QtDataSetModel& model_;
    };
    friend class Link;

    db::Query* openDataSet() const;
    bool browsing() const;
    bool readsLive(int row) const;
    QString fieldText(db::Query& q, const std::string& fieldName) const;
    QStringList readCurrentRow(db::Query& q) const;
    std::vector<QStringList> readBatch(db::Query& q, int from);
    void refreshRow(int row);

    Link link_{*this};
    std::vector<DataSetColumn> columns_;
    std::vector<QStringList> rows_;
    bool atEnd_ = false;
    bool reading_ = false;
    int batchSize_ = 64;
};

} // namespace korvo::ui::qt
