/*
 * Keeps a menu's item list and each item's back pointer in step, and turns a user's choice into a
 * dispatched click. A component owns the items and the menu only lists them, so an item takes
 * itself off the list when it is destroyed.
 */
#include "platform/ui/Menus.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Application.h"

namespace korvo::ui {

MenuItem* PopupMenu::Add(std::string name, std::string caption, const std::string& shortCut) {
  // A menu without an owner owns the item itself.
  auto* item = Create<MenuItem>(Owner() ? Owner() : this, std::move(name));
  item->SetCaption(std::move(caption));
  if (!shortCut.empty()) item->SetShortCut(shortCut);
  Append(item);
  return item;
}

void PopupMenu::Append(MenuItem* item) {
  // An item is in one menu at most; appending it again to the same menu moves it to the end.
  if (item->menu_) item->menu_->Detach(item);
  item->menu_ = this;
  items_.push_back(item);
  Notify(Aspect::Items);
}

void PopupMenu::Detach(MenuItem* item) {
  items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
  item->menu_ = nullptr;
  Notify(Aspect::Items);
}

MenuItem* PopupMenu::FindShortCut(const KeyStroke& stroke) const {
  for (MenuItem* item : items_) {
    if (item->ShortCut() == stroke && item->Enabled() && item->Visible()) return item;
  }
  return nullptr;
}

MenuItem::~MenuItem() {
  if (menu_) menu_->Detach(this);
}

void MenuItem::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Notify(Aspect::Caption);
}

void MenuItem::SetShortCut(KeyStroke stroke) {
  shortCut_ = stroke;
  Notify(Aspect::ShortCut);
}

void MenuItem::SetShortCut(const std::string& text) {
  // Parsing comes first, so a bad text throws with the old shortcut still in place.
  const auto stroke = ParseKeyStroke(text);
  if (!stroke) throw std::invalid_argument("Unknown shortcut: " + text);
  SetShortCut(*stroke);
}

void MenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(Aspect::Enabled);
}

void MenuItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(Aspect::Visible);
}

void MenuItem::Click() {
  if (enabled_) OnClick(this);
}

bool MenuItem::UserClick() {
  if (!enabled_ || !visible_ || IsSeparator()) return false;
  // The result says the choice was accepted; Click tests enabled_ again when it runs.
  Application::Instance().Dispatch(this, [this] { Click(); });
  return true;
}

}  // namespace korvo::ui
