// Control: a component with a place on a form. Every change of a visible property goes to the
// control's peer; user input comes back through the User* methods, which run the handlers
// through the application's dispatcher (so an escaping exception reaches its handler).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Keys.h"

namespace korvo::ui {

class Form;
class PopupMenu;

using NotifyEvent = Event<Component*>;
using KeyPressEvent = Event<Component*, char32_t&>;
// The key may be set to 0 to consume it.
using KeyDownEvent = Event<Component*, int&, unsigned>;

class KORVO_API Control : public Component {
 public:
  explicit Control(Component* owner);
  ~Control() override;

  std::string ClassName() const override { return "TControl"; }

  // Parent: the control this one sits in. Children keep their creation order and form the
  // parent's tab order.
  Control* Parent() const { return parent_; }
  void SetParent(Control* parent);
  const std::vector<Control*>& Controls() const { return children_; }
  // The form this control sits on (itself for a form), or nullptr.
  Form* ParentForm() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and enabled together with every parent up to the form.
  bool Showing() const;
  bool EnabledInTree() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);
  // When on, the hint shows exactly when the parent's does.
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool follow);
  bool HintShown() const;

  const Bounds& BoundsRect() const { return bounds_; }
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, bounds_.top, bounds_.width, bounds_.height); }
  void SetTop(int top) { SetBounds(bounds_.left, top, bounds_.width, bounds_.height); }
  void SetWidth(int width) { SetBounds(bounds_.left, bounds_.top, width, bounds_.height); }
  void SetHeight(int height) { SetBounds(bounds_.left, bounds_.top, bounds_.width, height); }
  Align GetAlign() const { return align_; }
  // Docks the control to an edge of its parent (or fills it); the parent recomputes the
  // bounds of its docked children whenever one of them or its own size changes.
  void SetAlign(Align align);
  void AlignControls();

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  void SetFontColor(Color color) {
    Font font = font_;
    font.color = color;
    SetFont(font);
  }
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  Cursor GetCursor() const { return cursor_; }
  void SetCursor(Cursor cursor);

  // Position among the parent's children in tab order (0 first); -1 without parent.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool stop);
  // Whether this kind of control takes the keyboard focus at all.
  virtual bool Focusable() const { return false; }
  // Focusable, showing and enabled up the tree.
  bool CanFocus() const;
  bool Focused() const;
  // Moves the focus here; throws std::runtime_error when the control cannot take it. The
  // control losing the focus finishes its entry first (see DoExit).
  void SetFocus();

  PopupMenu* GetPopupMenu() const { return popupMenu_; }
  void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  NotifyEvent OnEnter;
  NotifyEvent OnExit;
  KeyPressEvent OnKeyPress;
  KeyDownEvent OnKeyDown;

  // Programmatic click: runs the click handler; exceptions pass to the caller.
  virtual void Click();
  virtual void DblClick();

  // --- input from the driver; handlers run through the application's dispatcher ---
  // Each returns false, changing nothing, when the control does not accept that input now.
  bool UserClick();
  bool UserDblClick();
  bool UserFocus();

  // --- focus protocol, called by the form ---
  // Entering: runs the enter handler.
  virtual void DoEnter();
  // Leaving: finishes the pending entry (data-aware controls write their field), then runs the
  // exit handler. An exception keeps the focus where it is.
  virtual void DoExit();
  // Key handling once the key reaches this control (after shortcuts and key preview): the
  // parents see it first (ChildKeyDown, innermost first), then the key-down handler.
  virtual void KeyDown(int& key, unsigned modifiers);
  // A key pressed in `child`, a control somewhere below this one, before the child handles it;
  // setting key to 0 consumes it. A container that acts on its controls' keys overrides it.
  virtual void ChildKeyDown(Control& child, int& key, unsigned modifiers);
  virtual void KeyPress(char32_t& ch);
  // What the control itself does with a character nobody consumed (an edit inserts it).
  virtual void DefaultKeyChar(char32_t ch);
  // Whether the control keeps Enter / Tab for itself instead of the form's navigation.
  virtual bool WantsReturn() const { return false; }
  virtual bool WantsTab() const { return false; }

  // Controls of this control and below, depth first, in tab order.
  void CollectTabOrder(std::vector<Control*>& out) const;

  // Whether typing replaces this control's text now (an editable text box or combo).
  virtual bool AcceptsText() const { return false; }
  // Puts typed text in place; only called when AcceptsText().
  virtual void TypeText(const std::string& text) { (void)text; }

  // Text used when a script dumps or compares this control: caption, or the edit's text.
  virtual std::string DisplayText() const { return caption_; }

 protected:
  void NotifyTree(Aspect aspect);

 private:
  void AddChild(Control* child);
  void RemoveChild(Control* child);

  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  bool enabled_ = true;
  bool visible_ = true;
  std::string caption_;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = false;
  Bounds bounds_;
  Align align_ = Align::None;
  bool aligning_ = false;
  Font font_;
  Color color_ = color::Default;
  Cursor cursor_ = Cursor::Default;
  bool tabStop_ = false;
  PopupMenu* popupMenu_ = nullptr;
};

}  // namespace korvo::ui
