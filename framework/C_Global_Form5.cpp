/*
 * Sets up a centred window with a fixed border, fills it with the shared toolbar and keeps the
 * toolbar's parts in public pointers for derived screens.
 */
#include "framework/C_Global_Form5.h"

namespace korvo::formulas {

TF_Global_Form5::TF_Global_Form5(ui::Component* owner) : ui::Form(owner)
{
    SetName("F_Global_Form5");
    SetCaption("<Inserir um Título>");
    SetClientSize(398, 210);
    SetBorderStyle(ui::BorderStyle::Single);
    SetColor(ui::color::BtnFace);
    SetFont(ui::Font{"MS Sans Serif", 8, ui::color::White});
    SetPosition(ui::FormPosition::ScreenCenter);

    // This must come before the separator, which takes ToolBar1 as its parent.
    const ToolBarParts parts = BuildToolBar(*this, *this);
    Panel_ToolBar = parts.Panel_ToolBar;
    Panel_TopToolBar = parts.Panel_TopToolBar;
    ToolBar1 = parts.ToolBar1;
    Bevel_Panel = parts.Bevel_Panel;

    Panel_Separator_1 = ui::Create<ui::Panel>(this, "Panel_Separator_1");
    Panel_Separator_1->SetParent(ToolBar1);
    // One pixel wide and without a bevel, the panel shows as a thin white line.
    Panel_Separator_1->SetBounds(0, 0, 1, 26);
    Panel_Separator_1->SetColor(ui::color::White);
    Panel_Separator_1->SetBevelOuter(ui::BevelKind::None);
}

} // namespace korvo::formulas
