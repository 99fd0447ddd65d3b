// TF_Single_Form5: the general screen. The toolbar template with an exit button, Esc to close
// (through the pop-up menu, so it works anywhere in the window) and Enter moving through the
// controls. Every handler is an overridable operation: a derived screen replaces one and calls
// the base where it needs its behaviour.
#pragma once

#include "framework/C_Global_Form5.h"
#include "platform/ui/Menus.h"

namespace korvo::formulas {

class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(ui::Component* owner);

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;

    // Lets the platform catch up on pending window messages; a derived screen runs it before
    // its own creation steps.
    virtual void FormCreate(ui::Component* sender);
    // No effect here; derived screens extend them.
    virtual void FormShow(ui::Component* sender);
    virtual void FormDestroy(ui::Component* sender);
    // The Enter rule of the general screens (EnterKey.h).
    virtual void FormKeyPress(ui::Component* sender, char32_t& key);
    // Closes the screen.
    virtual void B_SairClick(ui::Component* sender);
    // Clicks B_Sair, so that a derived screen's handler on the button runs from Esc as well.
    virtual void Sair1Click(ui::Component* sender);
};

} // namespace korvo::formulas
