#include "framework/C_FiltroGlobal2.h"

namespace korvo::formulas {

TF_FiltroGlobal2::TF_FiltroGlobal2(ui::Component* owner) : ui::Form(owner)
{
    SetName("F_FiltroGlobal2");
    SetCaption("Filtro");
    SetClientSize(602, 309);
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons(ui::border_icon::SystemMenu);
    SetPosition(ui::FormPosition::ScreenCenter);
    Q_Criterio.setName("Q_Criterio");
    Q_Criterio.open();
}

void TF_FiltroGlobal2::Filtro(db::Query&)
{
    OK = false;
    ShowModal();
}

} // namespace korvo::formulas
