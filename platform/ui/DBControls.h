// Data-aware controls: each shows one field of its data source's current record and writes
// what the user typed back into the field when it loses the focus (or before a post).
#pragma once

#include <string>
#include <vector>

#include "platform/db/Variant.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/StdControls.h"

namespace korvo::ui {

// A text box bound to a field. Base is Edit or Memo.
template <class Base>
class DataAwareText : public Base, public DataAware {
 public:
  explicit DataAwareText(Component* owner) : Base(owner) {
    link_.onDataChange = [this] { Load(); };
    link_.onUpdateData = [this] { Store(); };
    link_.onEditingChange = [this] { this->Notify(Aspect::ReadOnly); };
  }

  db::DataSource* DataSource() const { return link_.dataSource(); }
  void SetDataSource(db::DataSource* source) { link_.setDataSource(source); }
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
  db::Field* GetField() const { return link_.GetField(); }
  FieldDataLink& DataLink() { return link_; }
  const FieldDataLink& FieldLink() const override { return link_; }

  bool AcceptsText() const override { return !this->ReadOnly() && link_.GetField() != nullptr; }

  // Typing puts the record into edit state; a dataset that cannot edit refuses the text.
  void TypeText(const std::string& text) override {
    if (!link_.Edit()) return;
    Base::TypeText(text);
    link_.Modified();
  }

  void DoExit() override {
    link_.UpdateRecord();  // an invalid value throws here and the focus stays
    Base::DoExit();
  }

 private:
  void Load() {
    db::Field* field = link_.GetField();
    this->AssignText(field ? field->displayText() : std::string());
    this->SetModified(false);
  }
  void Store() {
    if (db::Field* field = link_.GetField()) field->setDisplayText(this->Text());
  }

  FieldDataLink link_;
};

class KORVO_API DBEdit : public DataAwareText<Edit> {
 public:
  explicit DBEdit(Component* owner) : DataAwareText<Edit>(owner) {}
  std::string ClassName() const override { return "TDBEdit"; }
  Kind GetKind() const override { return Kind::DBEdit; }
};

class KORVO_API DBMemo : public DataAwareText<Memo> {
 public:
  explicit DBMemo(Component* owner) : DataAwareText<Memo>(owner) {}
  std::string ClassName() const override { return "TDBMemo"; }
  Kind GetKind() const override { return Kind::DBMemo; }
};

// A combo whose text is the field's value; picking an item writes it on exit or before a post.
class KORVO_API DBComboBox : public ComboBox, public DataAware {
 public:
  explicit DBComboBox(Component* owner);
  std::string ClassName() const override { return "TDBComboBox"; }
  Kind GetKind() const override { return Kind::DBComboBox; }

  db::DataSource* DataSource() const { return link_.dataSource(); }
  void SetDataSource(db::DataSource* source) { link_.setDataSource(source); }
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
  db::Field* GetField() const { return link_.GetField(); }
  const FieldDataLink& FieldLink() const override { return link_; }

  bool AcceptsText() const override;
  void TypeText(const std::string& text) override;
  void DoExit() override;

 protected:
  void Change() override;

 private:
  FieldDataLink link_;
  bool loading_ = false;
};

// A list of the rows of another data source (ListSource): shows ListField, stores KeyField's
// value into the bound field as soon as the user picks a row, then runs the close-up handler.
class KORVO_API DBLookupComboBox : public Control, public DataAware {
 public:
  explicit DBLookupComboBox(Component* owner);
  std::string ClassName() const override { return "TDBLookupComboBox"; }
  Kind GetKind() const override { return Kind::DBLookupComboBox; }
  bool Focusable() const override { return true; }

  db::DataSource* DataSource() const { return link_.dataSource(); }
  void SetDataSource(db::DataSource* source) { link_.setDataSource(source); }
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
  db::Field* GetField() const { return link_.GetField(); }
  const FieldDataLink& FieldLink() const override { return link_; }

  db::DataSource* ListSource() const { return listLink_.dataSource(); }
  void SetListSource(db::DataSource* source);
  const std::string& KeyField() const { return keyField_; }
  void SetKeyField(std::string name);
  const std::string& ListField() const { return listField_; }
  void SetListField(std::string name);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  // The bound field's value (Null when none).
  db::Variant KeyValue() const;
  // The list text of the row whose key is KeyValue; "" when none.
  std::string Text() const;

  struct Row {
    db::Variant key;
    std::string text;
  };
  // The list's rows, read where they are: the list dataset's cursor stays put and its
  // controls hear nothing, so a peer may call this from its items notification.
  std::vector<Row> ListRows() const;

  NotifyEvent OnCloseUp;

  // The user picked the row showing text; false when the list has no such row or the record
  // cannot be edited.
  bool UserSelect(const std::string& text);
  // The same, by position in ListRows().
  bool UserSelectIndex(int index);
  std::string DisplayText() const override { return Text(); }

 private:
  class ListLink : public db::DataLink {
   public:
    explicit ListLink(DBLookupComboBox& owner) : owner_(owner) {}

   protected:
    void activeChanged() override { owner_.Notify(Aspect::Items); }
    void dataSetChanged() override { owner_.Notify(Aspect::Items); }

   private:
    DBLookupComboBox& owner_;
  };

  void SelectKey(const db::Variant& key);

  FieldDataLink link_;
  ListLink listLink_{*this};
  std::string keyField_;
  std::string listField_;
  bool readOnly_ = false;
};

enum class NavButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// Buttons that move through and edit a data source's dataset.
class KORVO_API DBNavigator : public Control {
 public:
  explicit DBNavigator(Component* owner);
  std::string ClassName() const override { return "TDBNavigator"; }
  Kind GetKind() const override { return Kind::DBNavigator; }

  db::DataSource* DataSource() const { return link_.dataSource(); }
  void SetDataSource(db::DataSource* source) { link_.setDataSource(source); }

  const std::vector<NavButton>& VisibleButtons() const { return visibleButtons_; }
  void SetVisibleButtons(std::vector<NavButton> buttons);
  bool ConfirmDelete() const { return confirmDelete_; }
  void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
  bool Flat() const { return flat_; }
  void SetFlat(bool flat) { flat_ = flat; }

  // Whether a button would act now (visible, dataset open and in a fitting state).
  bool ButtonEnabled(NavButton button) const;
  // Runs the button's action, then the click handler.
  void BtnClick(NavButton button);
  bool UserBtnClick(NavButton button);

  Event<Component*, NavButton> OnNavClick;

 private:
  FieldDataLink link_;
  std::vector<NavButton> visibleButtons_;
  bool confirmDelete_ = true;
  bool flat_ = false;
};

KORVO_API const char* NavButtonName(NavButton button);
KORVO_API bool ParseNavButton(const std::string& name, NavButton& button);

}  // namespace korvo::ui
