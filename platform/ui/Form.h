// Form: a window. A screen is a class derived from Form that builds its controls in its
// constructor and binds their events to its own (virtual) handlers. Create forms with
// CreateForm / MakeForm so that the create event runs once the whole object exists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ModalResult.h"

namespace korvo::ui {

class MenuItem;

enum class CloseAction { None, Hide, Free, Minimize };

enum class BorderStyle { Sizeable, Single, Dialog, None };
enum class FormPosition { Designed, ScreenCenter };
namespace border_icon {
inline constexpr unsigned SystemMenu = 1;
inline constexpr unsigned Minimize = 2;
inline constexpr unsigned Maximize = 4;
}  // namespace border_icon

using CloseEvent = Event<Component*, CloseAction&>;
// The close query: set the flag to false to keep the form open.
using CloseQueryEvent = Event<Component*, bool&>;

class KORVO_API Form : public Control {
 public:
  explicit Form(Component* owner);
  ~Form() override;

  std::string ClassName() const override { return "TForm"; }
  Kind GetKind() const override { return Kind::Form; }
  void BeforeDestruction() override;

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }

  // The focused control of the form (also while the form is hidden).
  Control* ActiveControl() const { return activeControl_; }
  // Moves the focus like SetFocus on the control; nullptr takes the focus away from the
  // current control, which finishes its entry first.
  void SetActiveControl(Control* control);

  korvo::ui::BorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(korvo::ui::BorderStyle style) {
    borderStyle_ = style;
    Notify(Aspect::Other);
  }
  unsigned BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(unsigned icons) {
    borderIcons_ = icons;
    Notify(Aspect::Other);
  }
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview) { keyPreview_ = preview; }
  PopupMenu* GetPopupMenu() const { return Control::GetPopupMenu(); }

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  bool Modal() const { return modal_; }
  bool Shown() const { return Visible(); }

  // Shows the form non-modally (create peers, show event, activate); a form already shown
  // comes to the top.
  void Show();
  void ShowForm() { Show(); }
  // Hides the form; a modal form ends its modal showing with Cancel.
  void Hide();
  // Visible true or false is Show or Hide.
  void SetVisible(bool visible) override;
  // Shows the form and returns its modal result once it closes.
  int ShowModal();
  // Asks the form to close: a modal form ends with Cancel unless a result is set; the close
  // event decides what happens (hide, free through Release, or stay open).
  void Close();
  // Frees the form once the event being handled is finished.
  void Release();
  bool ReleasePending() const { return releasePending_; }

  // Moves the focus to the next (or previous) control in tab order after `from`.
  void SelectNext(Control* from, bool forward = true, bool checkTabStop = true);
  Control* FindNextControl(Control* from, bool forward, bool checkTabStop) const;

  NotifyEvent OnCreate;
  NotifyEvent OnShow;
  NotifyEvent OnActivate;
  NotifyEvent OnDeactivate;
  NotifyEvent OnHide;
  CloseEvent OnClose;
  CloseQueryEvent OnCloseQuery;
  NotifyEvent OnDestroy;
  // OnKeyPress and OnKeyDown (from Control) see every key first when key preview is on.

  // Runs the create event; CreateForm calls it after construction.
  void AfterConstruction();

  // --- input from the driver ---
  // A key pressed in this window: menu shortcuts, key preview, the focused control, then Tab
  // navigation. Returns false when the form is not shown.
  bool UserKey(const KeyStroke& stroke);
  // Text typed into the control, one character at a time (each goes through key preview and
  // the control's key handler); the control's text becomes what the characters left.
  bool UserType(Control& control, const std::string& text);
  // The window's close box.
  bool UserClose();

  // The enabled menu item whose shortcut is stroke, in the pop-up menus of the focused control
  // and its parents and of the form itself; nullptr when none.
  MenuItem* FindShortCut(const KeyStroke& stroke) const;

  // Creates the driver's peers for this form and everything on it that has none yet.
  void CreatePeers();
  // A control on this form is being destroyed: forget it without finishing its entry.
  void ControlDestroyed(Control* control);

 private:
  void FocusInitialControl();
  void ShowCommon();
  void HideForm();
  void CloseModal();
  bool CloseQuery();
  CloseAction DoClose(CloseAction action);
  void KeyPressChain(Control* target, char32_t& ch);

  Control* activeControl_ = nullptr;
  korvo::ui::BorderStyle borderStyle_ = korvo::ui::BorderStyle::Sizeable;
  unsigned borderIcons_ = border_icon::SystemMenu | border_icon::Minimize | border_icon::Maximize;
  FormPosition position_ = FormPosition::Designed;
  bool keyPreview_ = false;
  int modalResult_ = mr::None;
  bool modal_ = false;
  bool releasePending_ = false;
  bool destroyed_ = false;
};

// Frees the form when the pointer goes: for forms that live for one operation.
struct FormFree {
  void operator()(Form* form) const noexcept {
    try {
      if (form) form->Free();
    } catch (...) {
      // The form is gone either way; a destroy handler's failure has nowhere to go from here.
    }
  }
};
template <class T>
using FormPtr = std::unique_ptr<T, FormFree>;

// A form owned by owner (nullptr: the application), its create event run.
template <class T, class... Args>
T* CreateForm(Component* owner, Args&&... args);

// A form for one operation, freed by the returned pointer.
template <class T, class... Args>
FormPtr<T> MakeForm(Args&&... args) {
  FormPtr<T> form(new T(nullptr, std::forward<Args>(args)...));
  form->AfterConstruction();
  return form;
}

}  // namespace korvo::ui

#include "platform/ui/Application.h"

namespace korvo::ui {
template <class T, class... Args>
T* CreateForm(Component* owner, Args&&... args) {
  T* form = new T(owner ? owner : &Application::Instance(), std::forward<Args>(args)...);
  form->AfterConstruction();
  return form;
}
}  // namespace korvo::ui
