/*
 * Builds the toolbar in code: BuildToolBar makes the panels and the button row, then ToolBarButton
 * and ToolBarGap fill that row. The form is the owner of each control, while SetParent decides
 * separately where it appears. Positions are not worked out here, so callers must add up the
 * widths themselves: a separator at 0 puts the first button at 5, the next at 70, and a divider at
 * 135.
 */
#include "framework/ToolBarStyle.h"

namespace korvo::formulas {

namespace {

constexpr int kPanelHeight = 37;
constexpr int kTopStripHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 26;
constexpr int kSeparatorWidth = 5;
constexpr int kDividerWidth = 8;

ui::Panel* WhitePanel(ui::Form& form, ui::Control& parent, const char* name)
{
    // Height and docking are left to the caller; the two panels made here share colour and bevel
    // but differ in height.
    auto* panel = ui::Create<ui::Panel>(&form, name);
    panel->SetParent(&parent);
    panel->SetColor(ui::color::White);
    panel->SetBevelOuter(ui::BevelKind::None);
    return panel;
}

} // namespace

ToolBarParts BuildToolBar(ui::Form& form, ui::Control& parent)
{
    ToolBarParts parts;
    parts.Panel_ToolBar = WhitePanel(form, parent, "Panel_ToolBar");
    parts.Panel_ToolBar->SetHeight(kPanelHeight);
    parts.Panel_ToolBar->SetAlign(ui::Align::Top);

    parts.Panel_TopToolBar = WhitePanel(form, *parts.Panel_ToolBar, "Panel_TopToolBar");
    parts.Panel_TopToolBar->SetHeight(kTopStripHeight);
    parts.Panel_TopToolBar->SetAlign(ui::Align::Top);

    parts.ToolBar1 = ui::Create<ui::ToolBar>(&form, "ToolBar1");
    parts.ToolBar1->SetParent(parts.Panel_ToolBar);
    parts.ToolBar1->SetColor(ui::color::White);
    // This is the row's own button size; the buttons and gaps made below set their bounds
    // themselves.
    parts.ToolBar1->SetButtonSize(70, kButtonHeight);
    parts.ToolBar1->SetHeight(kToolBarHeight);
    parts.ToolBar1->SetAlign(ui::Align::Top);

    parts.Bevel_Panel = ui::Create<ui::Bevel>(&form, "Bevel_Panel");
    parts.Bevel_Panel->SetParent(parts.Panel_ToolBar);
    parts.Bevel_Panel->SetShape(ui::BevelShape::BottomLine);
    parts.Bevel_Panel->SetHeight(kBevelHeight);
    parts.Bevel_Panel->SetAlign(ui::Align::Bottom);
    return parts;
}

ui::Font ToolBarButtonFont()
{
    ui::Font font;
    font.name = "MS Sans Serif";
    font.size = 8;
    font.color = ui::color::Navy;
    font.bold = true;
    return font;
}

ui::SpeedButton* ToolBarButton(ui::Form& form, ui::ToolBar& toolBar, const char* name, int left,
                               const char* caption, const char* hintText, ButtonHint hint)
{
    auto* button = ui::Create<ui::SpeedButton>(&form, name);
    button->SetParent(&toolBar);
    button->SetBounds(left, 0, kButtonWidth, kButtonHeight);
    button->SetFlat(true);
    button->SetFont(ToolBarButtonFont());
    button->SetCaption(caption);
    button->SetHint(hintText);
    if (hint == ButtonHint::Always)
        button->SetShowHint(true);
    else
        button->SetParentShowHint(true);
    return button;
}

ui::ToolButton* ToolBarGap(ui::Form& form, ui::ToolBar& toolBar, const char* name, int left,
                           ui::ToolButtonStyle style)
{
    auto* gap = ui::Create<ui::ToolButton>(&form, name);
    gap->SetParent(&toolBar);
    // A style other than Separator gets the divider width.
    const int width = style == ui::ToolButtonStyle::Separator ? kSeparatorWidth : kDividerWidth;
    gap->SetBounds(left, 0, width, kButtonHeight);
    gap->SetStyle(style);
    return gap;
}

} // namespace korvo::formulas
