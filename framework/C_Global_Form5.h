// TF_Global_Form5: the toolbar template of the general screens. A window with the common toolbar
// and nothing else: no handlers, no operations. Derived screens put their buttons on ToolBar1.
#pragma once

#include "framework/ToolBarStyle.h"
#include "platform/ui/Form.h"

namespace korvo::formulas {

class TF_Global_Form5 : public ui::Form {
public:
    explicit TF_Global_Form5(ui::Component* owner);

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Panel* Panel_Separator_1;
    ui::Bevel* Bevel_Panel;
};

} // namespace korvo::formulas
