// How controls meet a dataset: a DataSource points at a Query; each data-aware control holds a
// DataLink to the DataSource and is told what happens to the dataset.
#pragma once

#include "platform/common/Export.h"
#include "platform/db/Query.h"

#include <functional>
#include <vector>

namespace korvo::db {

class DataSource;

class KORVO_API DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    Query* dataSet() const;
    bool active() const;       // the dataset is open
    bool editing() const;      // the dataset is in edit or insert state
    // Puts the dataset into edit state when the source allows it; true when editing.
    bool edit();

protected:
    friend class DataSource;
    // Empty defaults; a control overrides what it needs.
    virtual void activeChanged() {}                 // opened or closed
    virtual void dataSetChanged() {}                // rows or the whole record changed (open, post, cancel, insert, delete, refresh)
    virtual void recordChanged(Field* /*field*/) {} // a field of the current record changed; nullptr: the whole record
    virtual void editingChanged() {}                // entered or left edit/insert state
    virtual void scrolled() {}                      // the current record moved
    virtual void updateData() {}                    // before a post: write pending input into the field

private:
    DataSource* source_ = nullptr;
};

class KORVO_API DataSource {
public:
    explicit DataSource(Query* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* dataSet);
    DataSetState state() const;

    // Typing into a control puts the dataset into edit state when autoEdit is on.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }
    bool edit();

    std::function<void(DataSource&, Field*)> onDataChange;
    std::function<void(DataSource&)> onStateChange;

    const std::vector<DataLink*>& links() const { return links_; }

    enum class Event { ActiveChanged, DataSetChanged, RecordChanged, EditingChanged, Scrolled, UpdateData };
    // Engine side: the dataset tells its sources what happened.
    void notify(Event event, Field* field = nullptr);

private:
    friend class DataLink;
    void addLink(DataLink& link);
    void removeLink(DataLink& link);

    Query* dataSet_ = nullptr;
    bool autoEdit_ = true;
    std::vector<DataLink*> links_;
};

} // namespace korvo::db
