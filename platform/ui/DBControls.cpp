/*
 * Ties a combo box, a lookup list and a set of navigation buttons to datasets through data links.
 * A link's callbacks tell the control that its data changed; typed text and picked keys go the
 * other way once the link grants edit state. The plain combo keeps its text to itself until focus
 * leaves or the link asks for it, while the lookup combo stores the picked key at once. User picks
 * and button clicks are checked first, then carried out inside the application's Dispatch.
 */
#include "platform/ui/DBControls.h"

#include <array>
#include <strings.h>

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataRows.h"
#include "platform/ui/MessageBox.h"

namespace korvo::ui {
namespace {

// A record being inserted counts as editing too, so Post and Cancel apply to it and the moves do
// not.
bool Editing(const db::Query& query) {
  return query.state() == db::DataSetState::Edit || query.state() == db::DataSetState::Insert;
}

// Indexed by the enum's value in both directions, so the order here must match NavButton: Next is
// 2 there and "Next" is entry 2 here.
constexpr std::array<const char*, 10> kNavNames{"First", "Prior", "Next",   "Last",   "Insert",
                                                "Delete", "Edit", "Post", "Cancel", "Refresh"};

}  // namespace

// --- DBComboBox ---

DBComboBox::DBComboBox(Component* owner) : ComboBox(owner) {
  link_.onDataChange = [this] {
    // Marks the text as coming from the record, so a Change raised by AssignText does not flag the
    // field as modified by the user.
    loading_ = true;
    db::Field* field = link_.GetField();
    AssignText(field ? field->displayText() : std::string());
    loading_ = false;
  };
  link_.onUpdateData = [this] {
    if (db::Field* field = link_.GetField()) field->setDisplayText(Text());
  };
}

bool DBComboBox::AcceptsText() const { return ComboBox::AcceptsText() && link_.GetField(); }

void DBComboBox::TypeText(const std::string& text) {
  // Edit state comes first: if the dataset refuses it, the text stays as it was. The link is
  // marked modified in Change, not here.
  if (!link_.Edit()) return;
  ComboBox::TypeText(text);
}

void DBComboBox::Change() {
  if (!loading_) link_.Modified();
  ComboBox::Change();
}

void DBComboBox::DoExit() {
  // Stores the text before the base class handles the exit; an exception from the store skips that
  // handling.
  link_.UpdateRecord();
  ComboBox::DoExit();
}

// --- DBLookupComboBox ---

DBLookupComboBox::DBLookupComboBox(Component* owner) : Control(owner) {
  SetTabStop(true);
  link_.onDataChange = [this] {
    Notify(Aspect::Text);
    Notify(Aspect::ItemIndex);
  };
}

void DBLookupComboBox::SetListSource(db::DataSource* source) {
  listLink_.setDataSource(source);
  Notify(Aspect::Items);
}

void DBLookupComboBox::SetKeyField(std::string name) {
  keyField_ = std::move(name);
  Notify(Aspect::Items);
}

void DBLookupComboBox::SetListField(std::string name) {
  listField_ = std::move(name);
  Notify(Aspect::Items);
}

void DBLookupComboBox::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Notify(Aspect::ReadOnly);
}

db::Variant DBLookupComboBox::KeyValue() const {
  db::Field* field = link_.GetField();
  return field ? field->value() : db::Variant();
}

// Reads the list afresh by row number at each call. A missing or closed dataset, or an unknown key
// or shown field, gives an empty list rather than an error.
std::vector<DBLookupComboBox::Row> DBLookupComboBox::ListRows() const {
  std::vector<Row> rows;
  db::Query* list = listLink_.dataSet();
  // Without a list field the key itself is shown.
  const std::string& shown = listField_.empty() ? keyField_ : listField_;
  if (!list || !list->active() || !list->findField(keyField_) || !list->findField(shown)) return rows;
  // RowsOf adds one while the list dataset is inserting, so 5 records then give 6 rows.
  const int count = RowsOf(list);
  rows.reserve(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row) rows.push_back({ValueAt(list, row, keyField_), CellAt(list, row, shown)});
  return rows;
}

std::string DBLookupComboBox::Text() const {
  const db::Variant key = KeyValue();
  if (key.isNull()) return "";
  // The first match wins: with keys 10, 20, 20 and a bound value of 20, the text comes from the
  // second row. A key absent from the list shows as empty text although the field still holds it.
  for (const Row& row : ListRows()) {
    if (row.key == key) return row.text;
  }
  return "";
}

// Writes straight to the field, with no wait for focus to leave. A refused edit leaves the old
// value in place.
void DBLookupComboBox::SelectKey(const db::Variant& key) {
  if (!link_.Edit()) return;
  if (db::Field* field = link_.GetField()) field->setValue(key);
}

bool DBLookupComboBox::UserSelectIndex(int index) {
  if (readOnly_ || !Showing() || !EnabledInTree() || !link_.GetField()) return false;
  const auto rows = ListRows();
  if (index < 0 || index >= static_cast<int>(rows.size())) return false;
  // Keeps the key, not the row number, so the action stores what was picked even if the list's
  // rows have shifted by the time it runs.
  const db::Variant key = rows[static_cast<std::size_t>(index)].key;
  Application::Instance().Dispatch(this, [this, key] {
    if (CanFocus() && !Focused()) SetFocus();
    SelectKey(key);
    // Runs after the store, so a handler that reads KeyValue sees the new key.
    OnCloseUp(this);
  });
  return true;
}

// Of several rows with the same text the first is taken; the checks on state and range are left to
// UserSelectIndex.
bool DBLookupComboBox::UserSelect(const std::string& text) {
  const auto rows = ListRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].text == text) return UserSelectIndex(static_cast<int>(i));
  }
  return false;
}

// --- DBNavigator ---

DBNavigator::DBNavigator(Component* owner) : Control(owner) {
  visibleButtons_ = {NavButton::First, NavButton::Prior,  NavButton::Next, NavButton::Last,
                     NavButton::Insert, NavButton::Delete, NavButton::Edit, NavButton::Post,
                     NavButton::Cancel, NavButton::Refresh};
  // Enabled buttons depend on both the record position and the edit state, so either change asks
  // for a repaint of the same aspect.
  link_.onDataChange = [this] { Notify(Aspect::Enabled); };
  link_.onEditingChange = [this] { Notify(Aspect::Enabled); };
}

void DBNavigator::SetVisibleButtons(std::vector<NavButton> buttons) {
  visibleButtons_ = std::move(buttons);
  Notify(Aspect::Other);
}

// A button that is not in the visible list counts as disabled, whatever the dataset's state.
bool DBNavigator::ButtonEnabled(NavButton button) const {
  bool visible = false;
  for (NavButton shown : visibleButtons_) visible = visible || shown == button;
  db::Query* query = link_.dataSet();
  if (!visible || !query || !query->active() || !EnabledInTree()) return false;
  const bool editing = Editing(*query);
  const bool empty = query->isEmpty();
  switch (button) {
    case NavButton::First:
    case NavButton::Prior:
      // Record numbers start at 1. On record 5 of 5, First and Prior are enabled while Next and
      // Last are not; on record 1 of 5 it is the other way round.
      return !editing && !empty && query->recNo() > 1;
    case NavButton::Next:
    case NavButton::Last:
      return !editing && !empty && query->recNo() < query->recordCount();
    case NavButton::Insert:
      // Needs only an open dataset: an empty one can take its first record this way.
      return true;
    case NavButton::Delete:
    case NavButton::Edit:
      return !editing && !empty;
    case NavButton::Post:
    case NavButton::Cancel:
      return editing;
    case NavButton::Refresh:
      return !editing;
  }
  return false;
}

// Does not consult ButtonEnabled, so a call from code runs the action even for a hidden button.
// UserBtnClick is the entry that checks.
void DBNavigator::BtnClick(NavButton button) {
  db::Query* query = link_.dataSet();
  if (!query) return;
  switch (button) {
    case NavButton::First: query->first(); break;
    case NavButton::Prior: query->prior(); break;
    case NavButton::Next: query->next(); break;
    case NavButton::Last: query->last(); break;
    case NavButton::Insert: query->insert(); break;
    case NavButton::Delete:
      // With confirmation off the dialog is never shown. A declined delete leaves the record, yet
      // OnNavClick below still runs.
      if (!confirmDelete_ ||
          MessageDlg("Delete record?", MsgType::Confirmation, MsgButtons::OkCancel()) == mr::Ok) {
        query->deleteRecord();
      }
      break;
    case NavButton::Edit: query->edit(); break;
    case NavButton::Post: query->post(); break;
    case NavButton::Cancel: query->cancel(); break;
    case NavButton::Refresh:
      // Reopening the query is what refreshes it; ButtonEnabled keeps users from doing this in the
      // middle of an edit.
      query->close();
      query->open();
      break;
  }
  OnNavClick(this, button);
}

bool DBNavigator::UserBtnClick(NavButton button) {
  if (!ButtonEnabled(button)) return false;
  Application::Instance().Dispatch(this, [this, button] { BtnClick(button); });
  return true;
}

// No range check: the value must be one of the enum's ten.
const char* NavButtonName(NavButton button) { return kNavNames[static_cast<std::size_t>(button)]; }

// Ignores letter case, so "post" gives Post. On an unknown name the result is false and button
// keeps its former value.
bool ParseNavButton(const std::string& name, NavButton& button) {
  for (std::size_t i = 0; i < kNavNames.size(); ++i) {
    if (strcasecmp(kNavNames[i], name.c_str()) == 0) {
      button = static_cast<NavButton>(i);
      return true;
    }
  }
  return false;
}

}  // namespace korvo::ui
