// The link between a data-aware control and one field of a data source's dataset. The control
// talks to the dataset only through it: edit, modified, reset, update the field, and callbacks
// when the data, the editing state or the active state changes.
#pragma once

#include <functional>
#include <string>

#include "platform/common/Export.h"
#include "platform/db/DataSource.h"

namespace korvo::ui {

class KORVO_API FieldDataLink : public db::DataLink {
 public:
  FieldDataLink() = default;

  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(std::string name);
  // The bound field of the open dataset, or nullptr.
  db::Field* GetField() const;

  // Puts the dataset into edit state (through the source's auto-edit); false when it cannot.
  bool Edit();
  // The control's text differs from the field: it will be written on exit or before a post.
  void Modified() { modified_ = true; }
  bool IsModified() const { return modified_; }
  // Forgets the pending input and reloads the field into the control.
  void Reset();
  // Writes the pending input into the field now (through onUpdateData).
  void UpdateRecord();

  // The field's value changed or the record moved: reload the control.
  std::function<void()> onDataChange;
  // Write the control's input into the field.
  std::function<void()> onUpdateData;
  std::function<void()> onEditingChange;
  std::function<void()> onActiveChange;

 protected:
  void activeChanged() override;
  void dataSetChanged() override;
  void recordChanged(db::Field* field) override;
  void editingChanged() override;
  void scrolled() override;
  void updateData() override;

 private:
  void DataChanged();

  std::string fieldName_;
  bool modified_ = false;
};

// Implemented by every control bound to one field, so drivers and scripts can find the field a
// control shows.
class KORVO_API DataAware {
 public:
  virtual ~DataAware();
  virtual const FieldDataLink& FieldLink() const = 0;
  const std::string& BoundField() const { return FieldLink().FieldName(); }
  db::DataSource* BoundSource() const { return FieldLink().dataSource(); }
};

}  // namespace korvo::ui
