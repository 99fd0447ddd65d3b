// A Qt item model over the dataset of a data source. The view learns of rows a batch at a
// time as it scrolls to them (canFetchMore / fetchMore), so the dataset fetches only what has
// been shown; cells are read from the dataset where they are (Query::valueAt, which never moves
// the cursor), nothing is copied. The record being edited or inserted shows as typed.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

#include <functional>
#include <optional>

#include <string>
#include <vector>

namespace korvo::ui::qt {

struct DataSetColumn {
    std::string fieldName;
    QString title;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A check-box column shows a tick where the field's text is checkedValue, and no text.
    bool checkBox = false;
    std::string checkedValue = {};
};

// How one cell is drawn when its grid dresses cells one by one (a style sheet, a screen's own
// colouring of some cells).
struct CellStyle {
    QColor background;
    QColor text;
    QFont font;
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
    // The look of a cell (0-based row and column); none: the view's palette.
    std::function<std::optional<CellStyle>(int row, int column)> cellStyle;
    // The user clicked the check box of a cell; the grid's model changes the field.
    std::function<void(int row, int column)> toggleCheck;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Makes rows known until `row` (0-based) is or the dataset ends; true when it is.
    bool ensureRow(int row);
    // The dataset's current row (0-based), -1 when there is none.
    int currentRow() const;
    // The text of a cell as shown.
    QString cellText(int row, int column) const;
    // Forgets how many rows the view knows; it asks again.
    void reload();

signals:
    // The dataset's cursor moved.
    void currentRowMoved(int row);

private:
    class Link : public db::DataLink {
    public:
        explicit Link(QtDataSetModel& model) : model_(model) {}

    protected:
        void activeChanged() override { model_.reload(); }
        void dataSetChanged() override { model_.reload(); }
        void recordChanged(db::Field*) override { model_.refreshRow(model_.currentRow()); }
        void editingChanged() override { model_.refreshRow(model_.currentRow()); }
        void scrolled() override { emit model_.currentRowMoved(model_.currentRow()); }

    private:
        QtDataSetModel& model_;
    };

    db::Query* openDataSet() const;
    bool rowExists(db::Query& q, int row) const;
    void findFields();
    void refreshRow(int row);

    Link link_{*this};
    std::vector<DataSetColumn> columns_;
    std::vector<int> fieldIndexes_;  // per column, -1 when the dataset lacks the field
    int knownRows_ = 0;
    bool atEnd_ = false;
    int batchSize_ = 64;
};

} // namespace korvo::ui::qt
