/*
 * Builds a closable screen on top of the toolbar window and routes its events to overridable
 * handlers. Esc fires the pop-up menu item, which clicks the exit button, whose handler closes the
 * form; typed characters pass through the shared Enter rule.
 */
#include "framework/C_Form5.h"

#include "framework/EnterKey.h"
#include "platform/ui/Application.h"

namespace korvo::formulas {

// The base constructor runs first, so ToolBar1 already exists for the button, and the name and
// border set there are replaced here.
TF_Single_Form5::TF_Single_Form5(ui::Component* owner) : TF_Global_Form5(owner)
{
    SetName("F_Single_Form5");
    SetBorderStyle(ui::BorderStyle::Sizeable);
    SetBorderIcons(ui::border_icon::SystemMenu | ui::border_icon::Minimize);
    SetFontColor(ui::color::Black);
    // Key preview gives the form each typed character before the focused control, so FormKeyPress
    // can still swallow it.
    SetKeyPreview(true);

    B_Sair = ToolBarButton(*this, *ToolBar1, "B_Sair", 1, "&Sair", "Fechar a tela");

    PopupMenu3 = ui::Create<ui::PopupMenu>(this, "PopupMenu3");
    Sair1 = PopupMenu3->Add("Sair1", "&Sair", "Esc");
    SetPopupMenu(PopupMenu3);

    OnCreate.Bind(this, &TF_Single_Form5::FormCreate);
    OnShow.Bind(this, &TF_Single_Form5::FormShow);
    OnKeyPress.Bind(this, &TF_Single_Form5::FormKeyPress);
    OnDestroy.Bind(this, &TF_Single_Form5::FormDestroy);
    B_Sair->OnClick.Bind(this, &TF_Single_Form5::B_SairClick);
    Sair1->OnClick.Bind(this, &TF_Single_Form5::Sair1Click);
}

void TF_Single_Form5::FormCreate(ui::Component*) { ui::Application::Instance().ProcessMessages(); }

void TF_Single_Form5::FormShow(ui::Component*) {}

void TF_Single_Form5::FormDestroy(ui::Component*) {}

void TF_Single_Form5::FormKeyPress(ui::Component*, char32_t& key) { ApplyEnterRule(*this, key, EnterRule::General); }

void TF_Single_Form5::B_SairClick(ui::Component*) { Close(); }

void TF_Single_Form5::Sair1Click(ui::Component*) { B_Sair->Click(); }

} // namespace korvo::formulas
