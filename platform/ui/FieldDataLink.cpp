/*
 * Passes dataset notifications to one control's callbacks and carries its pending input back to
 * the field. Reloads go through DataChanged, which drops the modified flag before the callback
 * runs, so a later UpdateRecord writes nothing.
 */
#include "platform/ui/FieldDataLink.h"

#include "platform/db/Query.h"

namespace korvo::ui {

DataAware::~DataAware() = default;

void FieldDataLink::SetFieldName(std::string name) {
  fieldName_ = std::move(name);
  DataChanged();
}

db::Field* FieldDataLink::GetField() const {
  db::Query* query = dataSet();
  if (!query || !query->active() || fieldName_.empty()) return nullptr;
  return query->findField(fieldName_);
}

bool FieldDataLink::Edit() { return GetField() != nullptr && edit(); }

void FieldDataLink::Reset() { DataChanged(); }

void FieldDataLink::UpdateRecord() {
  if (!modified_) return;
  // The flag is cleared after the callback, so input stays pending when the write throws.
  if (onUpdateData) onUpdateData();
  modified_ = false;
}

void FieldDataLink::DataChanged() {
  modified_ = false;
  if (onDataChange) onDataChange();
}

void FieldDataLink::activeChanged() {
  if (onActiveChange) onActiveChange();
  DataChanged();
}

void FieldDataLink::dataSetChanged() { DataChanged(); }

void FieldDataLink::recordChanged(db::Field* field) {
  // A null field stands for the whole record; changes to other fields leave pending input alone.
  if (field == nullptr || field == GetField()) DataChanged();
}

void FieldDataLink::editingChanged() {
  if (onEditingChange) onEditingChange();
}

void FieldDataLink::scrolled() { DataChanged(); }

void FieldDataLink::updateData() { UpdateRecord(); }

}  // namespace korvo::ui
