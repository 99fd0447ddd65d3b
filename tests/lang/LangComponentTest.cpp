// Language components on forms: one dispatcher switches every open screen; message boxes of a
// screen take its texts.
#include "platform/lang/Dispatcher.h"
#include "platform/lang/LangComponent.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::lang {
namespace {

// A small list-like screen: a button, its menu item, a button with no Spanish or English
// text, and the language component holding the table.
class SampleForm : public ui::Form {
 public:
  explicit SampleForm(ui::Component* owner, Dispatcher* dispatcher) : ui::Form(owner) {
    novo = ui::Create<ui::SpeedButton>(this, "B_Novo");
    novo->SetParent(this);
    novo->SetCaption("&Novo");
    novo->SetHint("Cria um novo registro");
    pesquisa = ui::Create<ui::SpeedButton>(this, "B_Pesquisa_Principal");
    pesquisa->SetParent(this);
    auto* menu = ui::Create<ui::PopupMenu>(this, "PopupMenu1");
    novoItem = menu->Add("Novo1", "&Novo", "Ins");

    lang = ui::Create<LangComponent>(this, "siLang_Sample");
    // Cells run Portuguese, Spanish, English. A row may name several elements that share a text,
    // as the button and its menu item do here; cells left out count as empty and fall back to
    // Portuguese.
    lang->Captions().Add({
        {{"B_Novo", "Novo1"}, "&Novo", "&Nuevo", "&New"},
        {"B_Pesquisa_Principal", "&Pesquisa"},
    });
    lang->Hints().Add({{"B_Novo", "Cria um novo registro"}});
    lang->Strings().Add({{"IDS_0", "Listagem ", "Listado ", "Report "}});
    // The empty Spanish cell of "Confirm" is deliberate: the message-box test needs a title that
    // falls back while the buttons beside it are translated.
    lang->MessageTexts().Add({
        {"Confirm", "Confirmação", "", "Confirm"},
        {"Yes", "&Sim", "&Si", "&Yes"},
        {"No", "&Não", "&No", "&No"},
    });
    // Comes last because attaching applies the active language at once: the controls must exist
    // and the tables be filled, or a form opened while English is active would keep its Portuguese
    // texts.
    lang->SetDispatcher(dispatcher);
  }
  ui::SpeedButton* novo;
  ui::SpeedButton* pesquisa;
  ui::MenuItem* novoItem;
  LangComponent* lang;
};

// Records every message box and answers with its default button.
struct RecordingDriver : ui::Driver {
  // Turns a box into one line such as "Confirm: &Yes &No", leaving the question itself out.
  // Returning the default result lets MessageDlg finish without a user.
  int ShowMessageBox(const ui::MessageBoxRequest& request) override {
    std::string line = request.title + ":";
    for (const auto& button : request.buttons) line += " " + button.caption;
    boxes.push_back(line);
    return request.defaultResult;
  }
  std::vector<std::string> boxes;
};

TEST(LangComponent, SwitchingTheDispatcherChangesEveryOpenForm) {
  struct Case {
    LanguageId language;
    const char* novo;
    const char* pesquisa;
  } cases[] = {
      {kSpanish, "&Nuevo", "&Pesquisa"},
      {kEnglish, "&New", "&Pesquisa"},
      {kPortuguese, "&Novo", "&Pesquisa"},
  };
  Dispatcher dispatcher("siLangDispatcher_Main");
  auto list = ui::MakeForm<SampleForm>(&dispatcher);
  auto detail = ui::MakeForm<SampleForm>(&dispatcher);
  for (const Case& c : cases) {
    dispatcher.SetActiveLanguage(c.language);
    for (SampleForm* form : {list.get(), detail.get()}) {
      EXPECT_EQ(form->novo->Caption(), c.novo) << c.language;
      EXPECT_EQ(form->novoItem->Caption(), c.novo) << c.language;
      EXPECT_EQ(form->pesquisa->Caption(), c.pesquisa) << c.language;
      EXPECT_EQ(form->novo->Hint(), "Cria um novo registro") << c.language;
    }
  }
  // The loop ended in Portuguese, so the named string must have followed the switches as well.
  EXPECT_EQ(list->lang->String("IDS_0"), "Listagem ");
}

TEST(LangComponent, FormClosedBeforeTheSwitchIsLeftOut) {
  Dispatcher dispatcher;
  auto staying = ui::MakeForm<SampleForm>(&dispatcher);
  {
    auto closed = ui::MakeForm<SampleForm>(&dispatcher);
    EXPECT_EQ(dispatcher.ClientCount(), 2u);
  }
  // The closed form is already destroyed; had it stayed attached, this call would reach a dead
  // object.
  dispatcher.SetActiveLanguage(kEnglish);
  EXPECT_EQ(dispatcher.ClientCount(), 1u);
  EXPECT_EQ(staying->novo->Caption(), "&New");
  EXPECT_EQ(staying->lang->String("IDS_0"), "Report ");
}

TEST(LangComponent, MessageBoxesShowTheScreenTextsOfTheActiveLanguage) {
  struct Case {
    LanguageId language;
    const char* box;
  } cases[] = {
      {kPortuguese, "Confirmação: &Sim &Não"},
      {kSpanish, "Confirmação: &Si &No"},  // no Spanish title: the Portuguese one
      {kEnglish, "Confirm: &Yes &No"},
  };
  RecordingDriver driver;
  // The application is a single shared object and keeps a pointer to this local driver, so the
  // pointer is reset at the end before the driver goes out of scope.
  ui::Application::Instance().SetDriver(&driver);
  Dispatcher dispatcher;
  auto form = ui::MakeForm<SampleForm>(&dispatcher);
  for (const Case& c : cases) {
    dispatcher.SetActiveLanguage(c.language);
    form->lang->MessageDlg("Deseja excluir registro?", ui::MsgType::Confirmation, ui::MsgButtons::YesNo());
    // Fatal, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(driver.boxes.empty());
    EXPECT_EQ(driver.boxes.back(), c.box) << c.language;
  }
  // A key the screen does not carry keeps the platform's own text.
  form->lang->MessageDlg("x", ui::MsgType::Error, ui::MsgButtons::Ok());
  // Neither "Error" nor the OK button is in the form's table, so the title and the caption both
  // come from the platform, although the active language is still English from the last case.
  EXPECT_EQ(driver.boxes.back(), "Error: OK");
  ui::Application::Instance().SetDriver(nullptr);
}

}  // namespace
}  // namespace korvo::lang
