/*
 * Implements the state changes of the plain controls and reports them to the peer through Notify.
 * In the edit controls, check boxes and combo boxes, User* methods check that input is allowed and
 * Assign* methods store state without running a handler. Typed text goes through TypeText to
 * SetText, which runs OnChange only if the text differs. Edit counts its selection and length
 * limit in characters, and converts to byte offsets only to cut the UTF-8 string.
 */
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <sstream>

#include "platform/ui/Application.h"

namespace korvo::ui {

void Label::SetAlignment(TextAlign alignment) {
  alignment_ = alignment;
  Notify(Aspect::Caption);
}

void Bevel::SetShape(BevelShape shape) {
  shape_ = shape;
  Notify(Aspect::Other);
}

void Image::SetPicture(std::string bytes) {
  picture_ = std::move(bytes);
  Notify(Aspect::Picture);
}

// --- Edit ---

Edit::Edit(Component* owner) : Control(owner) {
  SetTabStop(true);
  SetCursor(Cursor::IBeam);
}

void Edit::SetText(std::string text) {
  if (text == text_) return;
  AssignText(std::move(text));
  Change();
}

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
bool IsLeadByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

int CharactersOf(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), IsLeadByte));
}

// The byte offset of character `index` of UTF-8 text (its size past the last character).
std::size_t ByteOffset(const std::string& text, int index) {
  // For "aéb" and index 2, the lead bytes are at 0, 1 and 3, so the result is 3.
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLeadByte(text[i]) && characters++ == index) return i;
  }
  return text.size();
}

}  // namespace

void Edit::AssignText(std::string text) {
  text_ = std::move(text);
  selStart_ = CharacterCount();
  selLength_ = 0;
  Notify(Aspect::Text);
}

int Edit::CharacterCount() const { return CharactersOf(text_); }

void Edit::SetSelection(int start, int length) {
  const int count = CharacterCount();
  // Start is clamped first, so the room left for length is not negative. In a text of 5
  // characters, (3, 9) becomes (3, 2).
  start = std::clamp(start, 0, count);
  length = std::clamp(length, 0, count - start);
  if (start == selStart_ && length == selLength_) return;
  selStart_ = start;
  selLength_ = length;
  Notify(Aspect::Selection);
}

std::string Edit::SelText() const {
  const std::size_t from = ByteOffset(text_, selStart_);
  return text_.substr(from, ByteOffset(text_, selStart_ + selLength_) - from);
}

void Edit::SetSelText(const std::string& text) {
  const std::size_t from = ByteOffset(text_, selStart_);
  const std::size_t to = ByteOffset(text_, selStart_ + selLength_);
  // Worked out before TypeText, which changes the selection when it stores new text. Replacing
  // "bc" in "abcd" by "X" gives "aXd" with the caret at 2. SetSelection clamps it if the length
  // limit cut the text.
  const int caret = selStart_ + CharactersOf(text);
  TypeText(text_.substr(0, from) + text + text_.substr(to));
  SetSelection(caret, 0);
}

void Edit::SelectAll() { SetSelection(0, CharacterCount()); }

bool Edit::UserSetSelection(int start, int length) {
  if (!Showing() || !EnabledInTree()) return false;
  SetSelection(start, length);
  return true;
}

void Edit::Change() { OnChange(this); }

void Edit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  Notify(Aspect::ReadOnly);
}

bool Edit::UserSetText(const std::string& text) {
  if (readOnly_ || !EnabledInTree()) {
    Notify(Aspect::Text);  // the peer shows what it should have refused
    return false;
  }
  // The lambda borrows text and the comparison below needs its outcome, so this relies on Dispatch
  // running it before returning.
  Application::Instance().Dispatch(this, [this, &text] { TypeText(text); });
  if (text_ != text) Notify(Aspect::Text);  // refused or changed on the way in
  return true;
}

bool Edit::AcceptsText() const { return !readOnly_; }

// The first maxLength characters (not bytes) of UTF-8 text.
static std::string Truncated(const std::string& text, int maxLength) {
  // Zero or less means no limit.
  if (maxLength <= 0) return text;
  int characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // Cuts at the lead byte of the first character too many, so no character is split: "aéb" with
    // limit 2 keeps 3 bytes.
    if (lead && ++characters > maxLength) return text.substr(0, i);
  }
  return text;
}

void Edit::TypeText(const std::string& text) {
  // Set before SetText so that a change handler already sees it; it is set even when the text
  // stays the same.
  modified_ = true;
  SetText(Truncated(text, maxLength_));
}

void Edit::DefaultKeyChar(char32_t ch) {
  if (readOnly_) return;
  if (ch == key::Backspace) {
    // The selection goes; without one, the character before the caret.
    if (selLength_ == 0 && selStart_ > 0) SetSelection(selStart_ - 1, 1);
    // With the caret at the start and nothing selected, Backspace does nothing.
    if (selLength_ > 0) SetSelText("");
    return;
  }
  if (ch < 32) return;  // Enter, Esc and Tab insert nothing in a single-line box
  SetSelText(Utf8Of(ch));
}

// --- Memo ---

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(Text());
  // Empty lines in the middle are kept, but a final "\n" adds no empty line, and empty text gives
  // no lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Memo::DefaultKeyChar(char32_t ch) {
  if (ch == key::Enter && WantsReturn() && !ReadOnly()) {
    SetSelText("\n");
    return;
  }
  // An Enter not taken above is dropped there, being below 32.
  Edit::DefaultKeyChar(ch);
}

// --- CheckBox ---

CheckBox::CheckBox(Component* owner) : Control(owner) { SetTabStop(true); }

void CheckBox::AssignChecked(bool checked) {
  checked_ = checked;
  Notify(Aspect::Checked);
}

void CheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  AssignChecked(checked);
  // The base Click is called because this class's own would toggle the state again.
  Control::Click();
}

void CheckBox::Click() { SetChecked(!checked_); }

bool CheckBox::UserSetChecked(bool checked) {
  if (!Showing() || !EnabledInTree()) return false;
  Application::Instance().Dispatch(this, [this, checked] {
    // Focus moves before the state changes, so the click handler runs after the focus request.
    if (CanFocus() && !Focused()) SetFocus();
    SetChecked(checked);
  });
  return true;
}

void CheckBox::DefaultKeyChar(char32_t ch) {
  if (ch == key::Space) Click();
}

// --- RadioButton ---

RadioButton::RadioButton(Component* owner) : Control(owner) { SetTabStop(true); }

void RadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Notify(Aspect::Checked);
  // Unchecking runs no click handler and leaves the siblings alone, which also ends the recursion
  // from the loop below.
  if (!checked) return;
  if (Control* parent = Parent()) {
    for (Control* sibling : parent->Controls()) {
      if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio && radio != this) {
        radio->SetChecked(false);
      }
    }
  }
  // Runs after the siblings are cleared, so the handler finds the group already updated.
  Control::Click();
}

void RadioButton::Click() { SetChecked(true); }

// --- ComboBox ---

ComboBox::ComboBox(Component* owner) : Control(owner) { SetTabStop(true); }

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  if (sorted_) SortItems();
  // The text stays and the index is found again from it. With duplicates the last match wins: "A"
  // in A, B, A gives 2.
  itemIndex_ = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == text_) itemIndex_ = static_cast<int>(i);
  }
  Notify(Aspect::Items);
}

void ComboBox::AddItem(std::string item) {
  auto items = items_;
  items.push_back(std::move(item));
  SetItems(std::move(items));
}

void ComboBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  // Goes through SetItems because sorting moves the items and the index must follow. Turning
  // sorting off keeps the present order.
  if (sorted_) SetItems(items_);
}

void ComboBox::SortItems() { std::sort(items_.begin(), items_.end()); }

void ComboBox::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  Notify(Aspect::ReadOnly);
}

void ComboBox::SetItemIndex(int index) {
  // An index out of range clears both selection and text. OnChange does not run here.
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  itemIndex_ = index;
  text_ = index < 0 ? std::string() : items_[static_cast<std::size_t>(index)];
  Notify(Aspect::ItemIndex);
  Notify(Aspect::Text);
}

void ComboBox::AssignText(std::string text) {
  text_ = std::move(text);
  itemIndex_ = -1;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == text_) itemIndex_ = static_cast<int>(i);
  }
  Notify(Aspect::Text);
  Notify(Aspect::ItemIndex);
}

void ComboBox::SetText(std::string text) {
  if (text == text_) return;
  AssignText(std::move(text));
  Change();
}

void ComboBox::Change() { OnChange(this); }

bool ComboBox::AcceptsText() const { return !readOnly_; }

void ComboBox::TypeText(const std::string& text) {
  // The old text stays without an error; UserSetText then sees the difference and has the peer
  // show it again.
  if (style_ == ComboStyle::DropDownList &&
      std::find(items_.begin(), items_.end(), text) == items_.end()) {
    return;  // a pick-only list takes only its items
  }
  SetText(text);
}

bool ComboBox::UserSelect(const std::string& item) {
  if (readOnly_ || !Showing() || !EnabledInTree()) return false;
  const auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return false;
  Application::Instance().Dispatch(this, [this, item] {
    if (CanFocus() && !Focused()) SetFocus();
    TypeText(item);
    // Runs even when the picked item was already the text, in which case OnChange does not.
    OnCloseUp(this);
  });
  return true;
}

bool ComboBox::UserSetText(const std::string& text) {
  if (!AcceptsText() || !EnabledInTree()) {
    // The peer may already show the refused input, so it is told to read the text again.
    Notify(Aspect::Text);
    return false;
  }
  Application::Instance().Dispatch(this, [this, &text] { TypeText(text); });
  if (text_ != text) Notify(Aspect::Text);
  return true;
}

}  // namespace korvo::ui
