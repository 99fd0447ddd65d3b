#include "platform/lang/LangComponent.h"

#include <strings.h>

#include "platform/ui/Control.h"
#include "platform/ui/Menus.h"

namespace korvo::lang {

namespace {

// The components of one form, as a language component writes into them. Only captions and
// hints: no other property of a component is reachable from here.
class OwnedComponents final : public TextTarget {
 public:
  explicit OwnedComponents(ui::Component* owner) : owner_(owner) {}

  bool SetCaption(const std::string& name, const std::string& text) override {
    ui::Component* component = Find(name);
    if (auto* control = dynamic_cast<ui::Control*>(component)) {
      control->SetCaption(text);
      return true;
    }
    if (auto* item = dynamic_cast<ui::MenuItem*>(component)) {
      item->SetCaption(text);
      return true;
    }
    return false;
  }

  bool SetHint(const std::string& name, const std::string& text) override {
    ui::Component* component = Find(name);
    if (auto* control = dynamic_cast<ui::Control*>(component)) {
      control->SetHint(text);
      return true;
    }
    if (auto* item = dynamic_cast<ui::MenuItem*>(component)) {
      item->SetHint(text);
      return true;
    }
    return false;
  }

 private:
  // A component of the form, or the form itself under its own name (its window caption).
  ui::Component* Find(const std::string& name) const {
    if (owner_ == nullptr) return nullptr;
    if (ui::Component* component = owner_->FindComponent(name)) return component;
    return strcasecmp(owner_->Name().c_str(), name.c_str()) == 0 ? owner_ : nullptr;
  }
  ui::Component* owner_;
};

}  // namespace

LangComponent::LangComponent(ui::Component* owner) : ui::Component(owner) {}

void LangComponent::Apply() { ApplyLanguage(ActiveLanguage()); }

void LangComponent::ApplyLanguage(LanguageId language) {
  OwnedComponents form(Owner());
  texts_.ApplyTo(form, language);
}

std::string LangComponent::String(std::string_view name) const {
  return texts_.String(name, ActiveLanguage());
}

ui::MessageTexts LangComponent::MessageBoxTexts() const {
  ui::MessageTexts texts;
  for (std::string_view key : MessageKeys()) {
    if (auto text = texts_.MessageTexts().Resolve(key, ActiveLanguage())) texts.emplace(key, *text);
  }
  return texts;
}

int LangComponent::MessageDlg(const std::string& text, ui::MsgType type, ui::MsgButtons buttons) const {
  const ui::MessageTexts texts = MessageBoxTexts();
  return ui::MessageDlg(text, type, buttons, &texts);
}

}  // namespace korvo::lang
