// The toolbar every framework screen carries: a white panel docked at the top holding a 5-pixel
// strip, the button row and a bottom line; buttons in one style (flat speed buttons 65 x 26 whose
// caption, with its access key, is bold navy "MS Sans Serif" 8 pt), grouped by gaps.
#pragma once

#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdControls.h"

namespace korvo::formulas {

// The parts of a toolbar, as the forms name them.
struct ToolBarParts {
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
};

// Builds the toolbar on `parent` (the form or a panel of it), every part owned by the form:
// Panel_ToolBar docked at the top, 37 high, white, without bevel; Panel_TopToolBar, a white strip
// 5 high at its top; ToolBar1 below it, 30 high, buttons 70 x 26, white; Bevel_Panel, a bottom line
// 3 high docked at its bottom.
ToolBarParts BuildToolBar(ui::Form& form, ui::Control& parent);

// The caption font of the toolbar buttons.
ui::Font ToolBarButtonFont();

// How a button's hint shows: always, or only when the window's own hint setting is on (which it
// is not on the framework screens, so such a button shows none).
enum class ButtonHint { Always, FollowsWindow };

// A toolbar button at `left` in the row of `toolBar`, in the toolbar style.
ui::SpeedButton* ToolBarButton(ui::Form& form, ui::ToolBar& toolBar, const char* name, int left,
                               const char* caption, const char* hintText, ButtonHint hint = ButtonHint::Always);

// A gap in the row: a separator (5 wide, opening the row) or a divider (8 wide, between groups).
ui::ToolButton* ToolBarGap(ui::Form& form, ui::ToolBar& toolBar, const char* name, int left,
                           ui::ToolButtonStyle style);

} // namespace korvo::formulas
