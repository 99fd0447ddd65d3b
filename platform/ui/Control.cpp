/*
 * Keeps the tree of parents and children and derives layout, visibility, enabling and focus from
 * it. Setters that notify the peer store the value first, so a peer reading the control back finds
 * the new state. Changes of size, alignment or visibility lead to AlignControls, which works down
 * the tree while aligning_ holds off re-entry. The order of children_ is both tab order and
 * docking order. The User methods check that the input is acceptable and then go through Dispatch,
 * whereas Click and SetFocus called directly let exceptions reach their caller.
 */
#include "platform/ui/Control.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace korvo::ui {

Control::Control(Component* owner) : Component(owner) {}

Control::~Control() {
  DestroyComponents();
  // Owned children have already removed themselves from the list. Those left belong to another
  // owner and may live on, so their link is cleared, or their own destructors would call
  // RemoveChild on a dead parent.
  for (Control* child : children_) child->parent_ = nullptr;
  children_.clear();
  if (Form* form = ParentForm(); form && form != this) form->ControlDestroyed(this);
  if (parent_) parent_->RemoveChild(this);
  DropPeer();
}

void Control::SetParent(Control* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  // The control joins at the end, so it comes last in tab order and is docked after its siblings
  // on the same edge.
  if (parent_) parent_->AddChild(this);
  if (parent_ && align_ != Align::None) parent_->AlignControls();
  // A control placed on a form already shown gets its peer now.
  if (Form* form = ParentForm(); form && form != this && form->Peer()) form->CreatePeers();
  Notify(Aspect::Parent);
}

// The nearest form wins, so a form placed inside another one is the answer for the controls on it.
Form* Control::ParentForm() const {
  const Control* control = this;
  while (control) {
    if (control->GetKind() == Kind::Form) {
      return const_cast<Form*>(static_cast<const Form*>(control));
    }
    control = control->parent_;
  }
  return nullptr;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The controls below keep their own flag, but their EnabledInTree() depends on this one, so
  // their peers are told as well.
  NotifyTree(Aspect::Enabled);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(Aspect::Visible);
  // AlignControls skips hidden children, so a docked control gives up its space when hidden and
  // takes it back when shown.
  if (parent_ && align_ != Align::None) parent_->AlignControls();
}

bool Control::Showing() const {
  for (const Control* control = this; control; control = control->parent_) {
    if (!control->visible_) return false;
  }
  return true;
}

bool Control::EnabledInTree() const {
  for (const Control* control = this; control; control = control->parent_) {
    if (!control->enabled_) return false;
  }
  return true;
}

void Control::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Notify(Aspect::Caption);
}

void Control::SetHint(std::string hint) {
  hint_ = std::move(hint);
  Notify(Aspect::Hint);
}

void Control::SetShowHint(bool show) {
  showHint_ = show;
  // An explicit value ends the following of the parent; otherwise HintShown would ignore it.
  parentShowHint_ = false;
  Notify(Aspect::Hint);
}

void Control::SetParentShowHint(bool follow) {
  parentShowHint_ = follow;
  Notify(Aspect::Hint);
}

bool Control::HintShown() const {
  if (parentShowHint_) return parent_ ? parent_->HintShown() : false;
  return showHint_;
}

void Control::SetBounds(int left, int top, int width, int height) {
  const Bounds bounds{left, top, width, height};
  if (bounds == bounds_) return;
  const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
  bounds_ = bounds;
  Notify(Aspect::Bounds);
  // The flag is up while the parent's layout pass places this control. That pass aligns the
  // children itself afterwards, and going on here would start more layout in the middle of it.
  if (aligning_) return;
  if (resized) AlignControls();
  if (parent_ && align_ != Align::None) parent_->AlignControls();
}

void Control::SetAlign(Align align) {
  align_ = align;
  Notify(Aspect::Align);
  if (parent_) parent_->AlignControls();
}

void Control::AlignControls() {
  if (aligning_) return;
  aligning_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{aligning_};
  // Docked children take their edge of the space left, top and bottom first, then left and
  // right, in creation order; client-aligned ones fill what remains.
  Bounds rest{0, 0, bounds_.width, bounds_.height};
  // The child's flag is lowered again before its AlignControls call, which would otherwise return
  // at once. Sizes that drop below zero, when docked children need more room than there is, become
  // 0.
  auto place = [](Control* child, int left, int top, int width, int height) {
    child->aligning_ = true;
    child->SetBounds(left, top, std::max(width, 0), std::max(height, 0));
    child->aligning_ = false;
    child->AlignControls();
  };
  // In a parent of 200 by 100, a top child 20 high gets 0, 0, 200, 20. A left child 50 wide then
  // gets 0, 20, 50, 80, and a client child the remaining 50, 20, 150, 80.
  for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    for (Control* child : children_) {
      if (child->align_ != pass || !child->visible_) continue;
      const Bounds& b = child->bounds_;
      switch (pass) {
        case Align::Top:
          place(child, rest.left, rest.top, rest.width, b.height);
          rest.top += b.height;
          rest.height -= b.height;
          break;
        case Align::Bottom:
          place(child, rest.left, rest.top + rest.height - b.height, rest.width, b.height);
          rest.height -= b.height;
          break;
        case Align::Left:
          place(child, rest.left, rest.top, b.width, rest.height);
          rest.left += b.width;
          rest.width -= b.width;
          break;
        case Align::Right:
          place(child, rest.left + rest.width - b.width, rest.top, b.width, rest.height);
          rest.width -= b.width;
          break;
        case Align::Client:
          // The remaining space is not reduced, so several client-aligned children all get the
          // same rectangle.
          place(child, rest.left, rest.top, rest.width, rest.height);
          break;
        case Align::None:
          break;
      }
    }
  }
}

void Control::SetFont(const Font& font) {
  if (font == font_) return;
  font_ = font;
  Notify(Aspect::Font);
}

void Control::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Notify(Aspect::Color);
}

void Control::SetCursor(Cursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Notify(Aspect::Cursor);
}

int Control::TabOrder() const {
  if (!parent_) return -1;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Control::SetTabOrder(int order) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The control is already out of the list, so the size is the last valid position. Among four
  // children, an order of 9 becomes 3 and puts it last, and -2 becomes 0.
  order = std::clamp(order, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + order, this);
  Notify(Aspect::TabOrder);
}

void Control::SetTabStop(bool stop) { tabStop_ = stop; }

bool Control::CanFocus() const {
  return Focusable() && Showing() && EnabledInTree() && ParentForm() != nullptr;
}

bool Control::Focused() const {
  const Form* form = ParentForm();
  return form && form->ActiveControl() == this;
}

void Control::SetFocus() {
  Form* form = ParentForm();
  if (!form || !CanFocus()) {
    throw std::runtime_error("Cannot focus a disabled or invisible control: " + Name());
  }
  form->SetActiveControl(this);
}

void Control::Click() { OnClick(this); }
void Control::DblClick() { OnDblClick(this); }

bool Control::UserClick() {
  if (!Showing() || !EnabledInTree()) return false;
  Application::Instance().Dispatch(this, [this] {
    // The focus moves first, so the control being left can finish its entry before the click
    // handler runs. If SetFocus throws or the focus ends up elsewhere, the click is dropped;
    // UserClick still returns true once Dispatch has handled the error, so true means accepted,
    // not that the handler ran.
    if (Focusable() && CanFocus() && !Focused()) SetFocus();
    if (!Focusable() || Focused()) Click();
  });
  return true;
}

bool Control::UserDblClick() {
  if (!Showing() || !EnabledInTree()) return false;
  Application::Instance().Dispatch(this, [this] { DblClick(); });
  return true;
}

bool Control::UserFocus() {
  if (!CanFocus()) return false;
  Application::Instance().Dispatch(this, [this] { SetFocus(); });
  return true;
}

void Control::DoEnter() { OnEnter(this); }
void Control::DoExit() { OnExit(this); }

void Control::KeyDown(int& key, unsigned modifiers) {
  for (Control* parent = parent_; parent && key != 0; parent = parent->parent_) {
    parent->ChildKeyDown(*this, key, modifiers);
  }
  if (key != 0) OnKeyDown(this, key, modifiers);
}

void Control::ChildKeyDown(Control&, int&, unsigned) {}
void Control::KeyPress(char32_t& ch) { OnKeyPress(this, ch); }
void Control::DefaultKeyChar(char32_t) {}

// Each control comes before its own children. Hidden, disabled and non-tab-stop controls are
// listed too, so the caller has to filter them.
void Control::CollectTabOrder(std::vector<Control*>& out) const {
  for (Control* child : children_) {
    out.push_back(child);
    child->CollectTabOrder(out);
  }
}

void Control::NotifyTree(Aspect aspect) {
  Notify(aspect);
  for (Control* child : children_) child->NotifyTree(aspect);
}

void Control::AddChild(Control* child) { children_.push_back(child); }

void Control::RemoveChild(Control* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace korvo::ui
