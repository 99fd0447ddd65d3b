/*
 * Runs a window's life: showing, focus, modal and plain closing, deferred release, and key and
 * text input. Showing creates peers, marks the form visible, runs the show event, picks the focus
 * and then activates. A modal form is closed by setting its result, which ends the driver's loop;
 * ShowModal then asks the close events and may start the loop again. Handlers run mostly inside
 * the application's Dispatch, and activeControl_ is the focus state that showing, Tab, shortcuts
 * and typing share.
 */
#include "platform/ui/Form.h"

#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Menus.h"

namespace korvo::ui {
namespace {

// Decodes one UTF-8 sequence at text[i] and advances i; invalid bytes pass as themselves.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto byte = static_cast<unsigned char>(text[i++]);
  int extra = 0;
  char32_t cp = byte;
  if (byte >= 0xF0) { extra = 3; cp = byte & 0x07; }
  else if (byte >= 0xE0) { extra = 2; cp = byte & 0x0F; }
  else if (byte >= 0xC0) { extra = 1; cp = byte & 0x1F; }
  // Each further byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9. The size check
  // ends a sequence cut off by the end of the text.
  for (; extra > 0 && i < text.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return cp;
}

// Components that have a peer are skipped, so showing a form again only fills in what was added
// since.
void CreatePeerOf(Component& component, Driver& driver) {
  if (!component.Peer() && component.GetKind() != Kind::NonVisual) {
    component.SetPeer(driver.CreatePeer(component));
  }
}

void CreateControlPeers(Control& control, Driver& driver) {
  CreatePeerOf(control, driver);
  for (Control* child : control.Controls()) CreateControlPeers(*child, driver);
}

// Menus are found through ownership, not the control tree, so this walks Components() and descends
// into every owned component.
void CreateMenuPeers(const Component& owner, Driver& driver) {
  for (Component* component : owner.Components()) {
    if (auto* menu = dynamic_cast<PopupMenu*>(component)) {
      CreatePeerOf(*menu, driver);
      for (MenuItem* item : menu->Items()) CreatePeerOf(*item, driver);
    }
    CreateMenuPeers(*component, driver);
  }
}

}  // namespace

Form::Form(Component* owner) : Control(owner) {
  // The qualified call only sets the base state; Form's own SetVisible would go through Hide.
  Control::SetVisible(false);
  SetBounds(0, 0, 400, 300);
}

Form::~Form() {
  // Free() runs BeforeDestruction; a form deleted directly still leaves the lists.
  if (!destroyed_) Application::Instance().FormDestroyed(*this);
}

void Form::AfterConstruction() {
  Application::Instance().Dispatch(this, [this] { OnCreate(this); });
}

void Form::BeforeDestruction() {
  if (destroyed_) return;
  if (Visible()) HideForm();
  Application::Instance().Dispatch(this, [this] { OnDestroy(this); });
  // Set before the application is told, so neither a second call nor the destructor reports the
  // form again.
  destroyed_ = true;
  Application::Instance().FormDestroyed(*this);
}

void Form::SetActiveControl(Control* control) {
  if (control == activeControl_) return;
  if (control && control->ParentForm() != this) {
    throw std::logic_error("Control " + control->Name() + " is not on form " + Name());
  }
  // A hidden form only records the choice; enter handlers wait until FocusInitialControl runs at
  // showing.
  if (!Visible()) {
    activeControl_ = control;
    return;
  }
  Control* old = activeControl_;
  if (old) old->DoExit();  // an exception keeps the focus where it is
  activeControl_ = control;
  if (old) old->Notify(Aspect::Focus);
  if (control) {
    control->DoEnter();
    control->Notify(Aspect::Focus);
  }
}

void Form::ControlDestroyed(Control* control) {
  if (activeControl_ == control) activeControl_ = nullptr;
}

void Form::SetModalResult(int result) {
  modalResult_ = result;
  Notify(Aspect::ModalResult);
}

void Form::CreatePeers() {
  Driver& driver = Application::Instance().GetDriver();
  CreateControlPeers(*this, driver);
  CreateMenuPeers(*this, driver);
}

void Form::ShowCommon() {
  CreatePeers();
  Control::SetVisible(true);
  Application::Instance().FormShown(*this);
  // Runs before the focus is chosen, so a control the show handler makes active is tried first.
  Application::Instance().Dispatch(this, [this] { OnShow(this); });
  FocusInitialControl();
  Application::Instance().Dispatch(this, [this] { OnActivate(this); });
}

void Form::FocusInitialControl() {
  Application::Instance().Dispatch(this, [this] {
    Control* target = activeControl_;
    // Without this reset SetActiveControl would see the same control and return early.
    activeControl_ = nullptr;  // entering the initial control runs its enter handler
    if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true);
    if (target) SetActiveControl(target);
  });
}

void Form::SetVisible(bool visible) {
  if (visible) Show();
  else Hide();
}

void Form::Hide() {
  // Only the result is set here; ShowModal hides the form once its loop has ended.
  if (modal_) {
    SetModalResult(mr::Cancel);
    return;
  }
  if (Visible()) HideForm();
}

void Form::Show() {
  if (Visible()) {
    Application::Instance().FormShown(*this);  // brings it to the top
    Application::Instance().Dispatch(this, [this] { OnActivate(this); });
    return;
  }
  ShowCommon();
}

// Each round waits for a result and lets CloseModal confirm it. If OK is pressed but the close
// handler answers None, the result goes back to None and the driver's loop starts again.
int Form::ShowModal() {
  if (Visible() || modal_) throw std::logic_error("Cannot make a visible window modal: " + Name());
  modal_ = true;
  modalResult_ = mr::None;
  // Hides the form and clears modal_ on every way out, including an exception from showing or from
  // the driver.
  struct ModalEnd {
    Form& form;
    ~ModalEnd() {
      if (form.Visible()) form.HideForm();
      form.modal_ = false;
    }
  } end{*this};
  ShowCommon();
  while (true) {
    Application::Instance().GetDriver().RunModal(*this);
    // A driver that returns without a result cannot wait for an answer, so looping after a refused
    // close would never end; the form finishes with Cancel instead.
    const bool driverGaveUp = modalResult_ == mr::None;
    if (driverGaveUp) modalResult_ = mr::Cancel;
    CloseModal();
    if (modalResult_ != mr::None) break;
    if (driverGaveUp) {  // no screen to keep the form open on
      modalResult_ = mr::Cancel;
      break;
    }
  }
  return modalResult_;
}

void Form::CloseModal() {
  try {
    CloseAction action = CloseAction::None;
    if (CloseQuery()) action = DoClose(CloseAction::Hide);
    // None is the signal to ShowModal that the form stays open.
    if (action == CloseAction::None) modalResult_ = mr::None;
    if (action == CloseAction::Free) Release();
  } catch (const DriverStop&) {
    throw;
  } catch (...) {
    // A failing close handler counts as a refusal; the error is reported and the form stays open
    // if the driver can keep it so. DriverStop is passed on above, so it ends the modal loop.
    modalResult_ = mr::None;
    Application::Instance().HandleException(this, std::current_exception());
  }
}

bool Form::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

CloseAction Form::DoClose(CloseAction action) {
  OnClose(this, action);
  return action;
}

void Form::Close() {
  if (modal_) {
    SetModalResult(mr::Cancel);
    return;
  }
  if (!CloseQuery()) return;
  // Hide is the proposed action, so a form without a close handler is hidden and not freed.
  switch (DoClose(CloseAction::Hide)) {
    case CloseAction::None:
      return;
    case CloseAction::Free:
      HideForm();
      Release();
      return;
    case CloseAction::Hide:
    case CloseAction::Minimize:
      HideForm();
      return;
  }
}

void Form::HideForm() {
  Control::SetVisible(false);
  Application::Instance().FormHidden(*this);
}

void Form::Release() {
  // Queues the form once, however often it is closed or released before the application frees it.
  if (releasePending_) return;
  releasePending_ = true;
  Application::Instance().ReleaseLater(*this);
}

Control* Form::FindNextControl(Control* from, bool forward, bool checkTabStop) const {
  std::vector<Control*> order;
  CollectTabOrder(order);
  if (order.empty()) return nullptr;
  const int count = static_cast<int>(order.size());
  int start = -1;
  for (int i = 0; i < count; ++i) {
    if (order[i] == from) start = i;
  }
  // An unknown or null from starts just outside the list, so the first step lands on the first
  // control going forward and on the last going back.
  if (start < 0) start = forward ? -1 : count;
  for (int step = 1; step <= count; ++step) {
    // The second addition keeps the index positive when stepping back: with 3 controls, from 0,
    // one step gives -1 % 3 = -1, then 2.
    const int index = ((forward ? start + step : start - step) % count + count) % count;
    Control* candidate = order[index];
    if (candidate == from) continue;
    if (candidate->CanFocus() && (!checkTabStop || candidate->TabStop())) return candidate;
  }
  return nullptr;
}

void Form::SelectNext(Control* from, bool forward, bool checkTabStop) {
  if (Control* next = FindNextControl(from, forward, checkTabStop)) next->SetFocus();
}

MenuItem* Form::FindShortCut(const KeyStroke& stroke) const {
  const Control* control = activeControl_ ? activeControl_ : this;
  // Climbs from the focused control through its parents, so the nearest menu with the shortcut
  // wins.
  for (; control; control = control->Parent()) {
    if (PopupMenu* menu = control->GetPopupMenu()) {
      if (MenuItem* item = menu->FindShortCut(stroke)) return item;
    }
  }
  return nullptr;
}

void Form::KeyPressChain(Control* target, char32_t& ch) {
  // The form sees keys first with key preview on, and always when no control has the focus.
  if (keyPreview_ || !target) OnKeyPress(this, ch);
  if (ch != 0 && target) target->KeyPress(ch);
}

bool Form::UserKey(const KeyStroke& stroke) {
  if (!Visible()) return false;
  // Order matters: a shortcut ends the key, then Tab moves the focus unless the control wants it,
  // and only then do the key handlers run. A code or character of 0 means the key was consumed.
  Application::Instance().Dispatch(this, [this, stroke] {
    if (MenuItem* item = FindShortCut(stroke)) {
      item->Click();
      return;
    }
    Control* target = activeControl_;
    const bool plainTab = stroke.key == key::Tab && !(stroke.modifiers & (Ctrl | Alt));
    if (plainTab && !(target && target->WantsTab())) {
      SelectNext(target, !(stroke.modifiers & Shift), true);
      return;
    }
    int code = stroke.key;
    if (keyPreview_ || !target) OnKeyDown(this, code, stroke.modifiers);
    if (code != 0 && target) target->KeyDown(code, stroke.modifiers);
    if (code == 0) return;
    char32_t ch = KeyStrokeChar({code, stroke.modifiers});
    if (ch == 0) return;
    KeyPressChain(target, ch);
    // When a handler has moved the focus, the character is not entered into the control that lost
    // it.
    if (ch != 0 && target && activeControl_ == target) target->DefaultKeyChar(ch);
  });
  return true;
}

bool Form::UserType(Control& control, const std::string& text) {
  if (!Visible() || control.ParentForm() != this || !control.CanFocus() || !control.AcceptsText()) {
    return false;
  }
  // The lambda borrows text and control, so it has to run before this call returns.
  Application::Instance().Dispatch(&control, [this, &control, &text] {
    if (activeControl_ != &control) control.SetFocus();
    std::string accepted;
    for (std::size_t i = 0; i < text.size();) {
      char32_t ch = NextCodePoint(text, i);
      KeyPressChain(&control, ch);
      // Handlers may replace a character or drop it with 0; TypeText gets what is left in one
      // piece.
      if (ch != 0) accepted += Utf8Of(ch);
    }
    control.TypeText(accepted);
  });
  return true;
}

// True means the request was passed on; the close events may still keep the form open.
bool Form::UserClose() {
  if (!Visible()) return false;
  Application::Instance().Dispatch(this, [this] { Close(); });
  return true;
}

}  // namespace korvo::ui
