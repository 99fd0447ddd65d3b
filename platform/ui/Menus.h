// Pop-up menus and their items. A pop-up menu attached to a form or control owns the shortcuts
// of its items: they work anywhere in that window while the item is enabled.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keys.h"

namespace korvo::ui {

class MenuItem;

class KORVO_API PopupMenu : public Component {
 public:
  explicit PopupMenu(Component* owner) : Component(owner) {}
  std::string ClassName() const override { return "TPopupMenu"; }
  Kind GetKind() const override { return Kind::PopupMenu; }

  const std::vector<MenuItem*>& Items() const { return items_; }
  // Adds an item owned by the menu's owner (as a form designer does), at the end.
  MenuItem* Add(std::string name, std::string caption, const std::string& shortCut = "");
  void Append(MenuItem* item);
  void Detach(MenuItem* item);
  // The enabled, visible item with this shortcut, or nullptr.
  MenuItem* FindShortCut(const KeyStroke& stroke) const;

 private:
  std::vector<MenuItem*> items_;
};

class KORVO_API MenuItem : public Component {
 public:
  explicit MenuItem(Component* owner) : Component(owner) {}
  ~MenuItem() override;
  std::string ClassName() const override { return "TMenuItem"; }
  Kind GetKind() const override { return Kind::MenuItem; }

  PopupMenu* Menu() const { return menu_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // "-" makes the item a separator.
  bool IsSeparator() const { return caption_ == "-"; }
  KeyStroke ShortCut() const { return shortCut_; }
  void SetShortCut(KeyStroke stroke);
  // Text form, e.g. "Ctrl+F"; throws std::invalid_argument for an unknown key.
  void SetShortCut(const std::string& text);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }

  NotifyEvent OnClick;

  // Runs the click handler when the item is enabled; exceptions pass to the caller.
  void Click();
  // The user chose the item (menu or shortcut): dispatched.
  bool UserClick();

 private:
  friend class PopupMenu;
  PopupMenu* menu_ = nullptr;
  std::string caption_;
  KeyStroke shortCut_;
  bool enabled_ = true;
  bool visible_ = true;
  std::string hint_;
};

}  // namespace korvo::ui
