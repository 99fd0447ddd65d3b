/*
 * Carries dataset events to the controls and edit requests back. An event enters at
 * DataSource::notify, goes to the links and then to the source's own callbacks. Links and source
 * hold plain pointers to each other, and both destructors detach, so either side may be destroyed
 * first.
 */
#include "platform/db/DataSource.h"

#include <algorithm>

namespace korvo::db {

// Inside this destructor activeChanged resolves to the empty base version, so no code of a
// destroyed control runs.
DataLink::~DataLink() { setDataSource(nullptr); }

void DataLink::setDataSource(DataSource* source)
{
    if (source == source_)
        return;
    if (source_)
        source_->removeLink(*this);
    // Set before the notification, so that activeChanged already sees the new source and its
    // dataset.
    source_ = source;
    if (source_)
        source_->addLink(*this);
    activeChanged();
}

Query* DataLink::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

bool DataLink::active() const { return dataSet() && dataSet()->active(); }

bool DataLink::editing() const
{
    const Query* q = dataSet();
    return q && (q->state() == DataSetState::Edit || q->state() == DataSetState::Insert);
}

bool DataLink::edit() { return source_ && source_->edit(); }

DataSource::DataSource(Query* dataSet) { setDataSet(dataSet); }

DataSource::~DataSource()
{
    setDataSet(nullptr);
    // Iterates over a copy, because each call removes its link from links_.
    for (DataLink* link : std::vector<DataLink*>(links_))
        link->setDataSource(nullptr);
}

void DataSource::setDataSet(Query* dataSet)
{
    if (dataSet == dataSet_)
        return;
    if (dataSet_)
        dataSet_->removeSource(*this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->addSource(*this);
    notify(Event::ActiveChanged);
}

DataSetState DataSource::state() const { return dataSet_ ? dataSet_->state() : DataSetState::Inactive; }

bool DataSource::edit()
{
    if (!dataSet_ || !dataSet_->active())
        return false;
    const DataSetState s = dataSet_->state();
    if (s == DataSetState::Browse && autoEdit_)
        dataSet_->edit();
    // The state is read again because edit() may just have changed it. Browse with autoEdit off
    // gives false; a dataset already in Edit or Insert gives true without another edit().
    return dataSet_->state() == DataSetState::Edit || dataSet_->state() == DataSetState::Insert;
}

void DataSource::notify(Event event, Field* field)
{
    // A link may detach itself while being told.
    for (DataLink* link : std::vector<DataLink*>(links_)) {
        // An earlier link may also have detached or destroyed a later one, so a pointer from the
        // copy is used only while it is still listed.
        if (std::find(links_.begin(), links_.end(), link) == links_.end())
            continue;
        switch (event) {
        case Event::ActiveChanged: link->activeChanged(); break;
        case Event::DataSetChanged: link->dataSetChanged(); break;
        case Event::RecordChanged: link->recordChanged(field); break;
        case Event::EditingChanged: link->editingChanged(); break;
        case Event::Scrolled: link->scrolled(); break;
        case Event::UpdateData: link->updateData(); break;
        }
    }
    // The callbacks run after every link has been told, so a handler finds the controls already
    // updated. UpdateData goes to the links alone.
    if ((event == Event::EditingChanged || event == Event::ActiveChanged) && onStateChange)
        onStateChange(*this);
    if ((event == Event::DataSetChanged || event == Event::RecordChanged || event == Event::Scrolled) && onDataChange)
        onDataChange(*this, field);
}

void DataSource::addLink(DataLink& link)
{
    if (std::find(links_.begin(), links_.end(), &link) == links_.end())
        links_.push_back(&link);
}

void DataSource::removeLink(DataLink& link) { std::erase(links_, &link); }

} // namespace korvo::db
