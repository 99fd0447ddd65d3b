// A screen's language component: a non-visual component on the form that holds the screen's
// texts per language and shows them on the form's components, found by name among the
// components the form owns. Attached to a Dispatcher, it switches with every other screen.
//
//   auto* lang = ui::Create<lang::LangComponent>(this, "siLang_F_EntryGrid5");
//   lang->Captions().Add({{{"B_Novo", "Novo1"}, "&Novo", "&Nuevo", "&New"}, ...});
//   lang->MessageTexts().Add({{"Confirm", "Confirmação", "", "Confirm"}, ...});
//   lang->SetDispatcher(&dispatcher);   // declare the texts first: attaching shows them
#pragma once

#include "platform/common/Export.h"
#include "platform/lang/LanguageClient.h"
#include "platform/lang/ScreenTexts.h"
#include "platform/ui/Component.h"
#include "platform/ui/MessageBox.h"

#include <string>
#include <string_view>

namespace korvo::lang {

class KORVO_API LangComponent : public ui::Component, public LanguageClient {
 public:
  explicit LangComponent(ui::Component* owner);
  std::string ClassName() const override { return "TLangComponent"; }

  TextTable& Captions() { return texts_.Captions(); }
  TextTable& Hints() { return texts_.Hints(); }
  TextTable& Strings() { return texts_.Strings(); }
  TextTable& MessageTexts() { return texts_.MessageTexts(); }
  const ScreenTexts& Texts() const { return texts_; }

  // Shows the active language's captions and hints on the owner's components again (after
  // the screen created more components, for instance).
  void Apply();

  // A named string (IDS_0, ...) in the active language; see ScreenTexts::String.
  std::string String(std::string_view name) const;
  // The message-box texts for the active language: the component's own text for every key
  // that has one (Portuguese when the language's cell is empty); the others are left out, so
  // the platform's message box shows its own.
  ui::MessageTexts MessageBoxTexts() const;

  // A message box of this screen, with its texts.
  int MessageDlg(const std::string& text, ui::MsgType type, ui::MsgButtons buttons) const;

 protected:
  void ApplyLanguage(LanguageId language) override;

 private:
  ScreenTexts texts_;
};

}  // namespace korvo::lang
