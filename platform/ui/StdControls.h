// The plain controls: containers, decorations and the edit controls.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace korvo::ui {

enum class BevelKind { None, Lowered, Raised };

class KORVO_API Panel : public Control {
 public:
  explicit Panel(Component* owner) : Control(owner) {}
  std::string ClassName() const override { return "TPanel"; }
  Kind GetKind() const override { return Kind::Panel; }

  BevelKind BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(BevelKind bevel) { bevelOuter_ = bevel; }

 private:
  BevelKind bevelOuter_ = BevelKind::Raised;
};

class KORVO_API Label : public Control {
 public:
  explicit Label(Component* owner) : Control(owner) {}
  std::string ClassName() const override { return "TLabel"; }
  Kind GetKind() const override { return Kind::Label; }

  TextAlign Alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment);
  // The control focused by the label's access key.
  Control* FocusControl() const { return focusControl_; }
  void SetFocusControl(Control* control) { focusControl_ = control; }

 private:
  TextAlign alignment_ = TextAlign::Left;
  Control* focusControl_ = nullptr;
};

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };

class KORVO_API Bevel : public Control {
 public:
  explicit Bevel(Component* owner) : Control(owner) {}
  std::string ClassName() const override { return "TBevel"; }
  Kind GetKind() const override { return Kind::Bevel; }

  BevelShape Shape() const { return shape_; }
  void SetShape(BevelShape shape);

 private:
  BevelShape shape_ = BevelShape::Box;
};

class KORVO_API Image : public Control {
 public:
  explicit Image(Component* owner) : Control(owner) {}
  std::string ClassName() const override { return "TImage"; }
  Kind GetKind() const override { return Kind::Image; }

  // Picture as encoded image bytes (BMP, PNG, ...); the driver decodes it.
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string bytes);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) { stretch_ = stretch; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }

 private:
  std::string picture_;
  bool stretch_ = false;
  bool transparent_ = false;
};

// A single-line text box.
class KORVO_API Edit : public Control {
 public:
  explicit Edit(Component* owner);
  std::string ClassName() const override { return "TEdit"; }
  Kind GetKind() const override { return Kind::Edit; }
  bool Focusable() const override { return true; }

  const std::string& Text() const { return text_; }
  // Sets the text and runs the change handler (as typing does).
  void SetText(std::string text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length) { maxLength_ = length; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // The selection, counted in characters: where it starts and how many characters it holds
  // (0: only the caret, at SelStart). Whatever sets the text puts the caret at its end.
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  // Clamped to the text.
  void SetSelection(int start, int length);
  std::string SelText() const;
  // Replaces the selection (inserts at the caret when nothing is selected) as typing does; the
  // caret ends after the inserted text.
  void SetSelText(const std::string& text);
  // Empties the text as typing does.
  void Clear() { SetSelection(0, CharacterCount()); SetSelText(""); }
  // Selects the whole text: the next character typed replaces it.
  void SelectAll();
  bool AllSelected() const { return selLength_ > 0 && selLength_ == CharacterCount(); }
  int CharacterCount() const;

  NotifyEvent OnChange;

  // Text the user typed or pasted replaces the control's text (the peer's edit, or a script's
  // type command). Refused on a read-only control.
  bool UserSetText(const std::string& text);
  // The user moved the caret or selected text (the peer, or a script's selection command).
  bool UserSetSelection(int start, int length);

  void DefaultKeyChar(char32_t ch) override;
  std::string DisplayText() const override { return text_; }
  bool AcceptsText() const override;
  void TypeText(const std::string& text) override;

 protected:
  // Changes the text without the change handler (used by data links loading a field).
  void AssignText(std::string text);
  virtual void Change();

 private:
  std::string text_;
  bool readOnly_ = false;
  int maxLength_ = 0;
  bool modified_ = false;
  int selStart_ = 0;
  int selLength_ = 0;
};

// A multi-line text box; Enter starts a new line. Lines are joined by "\n".
class KORVO_API Memo : public Edit {
 public:
  explicit Memo(Component* owner) : Edit(owner) {}
  std::string ClassName() const override { return "TMemo"; }
  Kind GetKind() const override { return Kind::Memo; }
  bool WantsReturn() const override { return wantReturns_; }

  std::vector<std::string> Lines() const;
  void SetWantReturns(bool want) { wantReturns_ = want; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap) { wordWrap_ = wrap; }
  bool VerticalScrollBar() const { return vScroll_; }
  void SetVerticalScrollBar(bool on) { vScroll_ = on; }
  bool BorderVisible() const { return border_; }
  void SetBorderVisible(bool on) { border_ = on; }

  void DefaultKeyChar(char32_t ch) override;

 private:
  bool wantReturns_ = true;
  bool wordWrap_ = true;
  bool vScroll_ = false;
  bool border_ = true;
};

class KORVO_API CheckBox : public Control {
 public:
  explicit CheckBox(Component* owner);
  std::string ClassName() const override { return "TCheckBox"; }
  Kind GetKind() const override { return Kind::CheckBox; }
  bool Focusable() const override { return true; }

  bool Checked() const { return checked_; }
  // Changing the state runs the click handler, as clicking does.
  void SetChecked(bool checked);
  bool UserSetChecked(bool checked);
  void Click() override;
  void DefaultKeyChar(char32_t ch) override;

 protected:
  void AssignChecked(bool checked);

 private:
  bool checked_ = false;
};

// Checking one radio button unchecks its siblings under the same parent.
class KORVO_API RadioButton : public Control {
 public:
  explicit RadioButton(Component* owner);
  std::string ClassName() const override { return "TRadioButton"; }
  Kind GetKind() const override { return Kind::RadioButton; }
  bool Focusable() const override { return true; }

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void Click() override;

 private:
  bool checked_ = false;
};

enum class ComboStyle { DropDown, DropDownList };

class KORVO_API ComboBox : public Control {
 public:
  explicit ComboBox(Component* owner);
  std::string ClassName() const override { return "TComboBox"; }
  Kind GetKind() const override { return Kind::ComboBox; }
  bool Focusable() const override { return true; }

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void AddItem(std::string item);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  ComboStyle Style() const { return style_; }
  void SetStyle(ComboStyle style) { style_ = style; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  // -1 when the text matches no item.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  NotifyEvent OnChange;
  NotifyEvent OnCloseUp;

  // The user picked an item from the list (by its text); false when there is no such item.
  bool UserSelect(const std::string& item);
  bool UserSetText(const std::string& text);
  std::string DisplayText() const override { return text_; }
  bool AcceptsText() const override;
  void TypeText(const std::string& text) override;

 protected:
  virtual void Change();
  void AssignText(std::string text);

 private:
  void SortItems();

  std::vector<std::string> items_;
  bool sorted_ = false;
  ComboStyle style_ = ComboStyle::DropDown;
  bool readOnly_ = false;
  int itemIndex_ = -1;
  std::string text_;
};

}  // namespace korvo::ui
