// What the framework screens' language components share: attaching to the module's dispatcher,
// and the texts of the platform's standard message boxes.
#pragma once

#include "platform/lang/LangComponent.h"

namespace korvo::formulas {

// Attaches the component to siLangDispatcher_Main of the session data module, when there is one;
// the component takes its active language at once. Declare the texts first.
void AttachToMainDispatcher(lang::LangComponent& component);

// The list screens' message-box texts: Portuguese, Spanish and English.
void AddListMessageTexts(lang::TextTable& texts);
// The detail screens' message-box texts: English only.
void AddEnglishMessageTexts(lang::TextTable& texts);

} // namespace korvo::formulas
