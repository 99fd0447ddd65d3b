// A check every framework screen passes: each speed button on its toolbar is a flat 65 x 26
// button with a bold navy "MS Sans Serif" 8 pt caption carrying an access key.
#pragma once

#include "framework/ToolBarStyle.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

namespace korvo::formulas::test {

inline void expectToolBarStyle(const ui::Form& form)
{
    int buttons = 0;
    for (ui::Component* component : form.Components()) {
        auto* button = dynamic_cast<ui::SpeedButton*>(component);
        if (!button || !button->Parent() || button->Parent()->GetKind() != ui::Kind::ToolBar)
            continue;
        ++buttons;
        EXPECT_TRUE(button->Flat()) << button->Name();
        EXPECT_EQ(button->Width(), 65) << button->Name();
        EXPECT_EQ(button->Height(), 26) << button->Name();
        EXPECT_EQ(button->GetFont(), ToolBarButtonFont()) << button->Name();
        EXPECT_NE(button->Caption().find('&'), std::string::npos) << button->Name();
    }
    EXPECT_GT(buttons, 0);
    const ui::Font font = ToolBarButtonFont();
    EXPECT_EQ(font.name, "MS Sans Serif");
    EXPECT_EQ(font.size, 8);
    EXPECT_EQ(font.color, ui::color::Navy);
    EXPECT_TRUE(font.bold);
}

} // namespace korvo::formulas::test
