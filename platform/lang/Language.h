// The interface languages of the suite and their numbers. The numbers are part of the session
// contract (the host hands over LANGUAGE=n), so they never change.
#pragma once

#include "platform/common/Export.h"

#include <string>

namespace korvo::lang {

using LanguageId = int;

inline constexpr LanguageId kPortuguese = 1;
inline constexpr LanguageId kSpanish = 2;
inline constexpr LanguageId kEnglish = 3;
inline constexpr int kLanguageCount = 3;

// True for 1, 2 and 3.
KORVO_API bool IsLanguage(LanguageId id);

// "Portuguese", "Spanish", "English"; empty for a number that is no language.
KORVO_API std::string LanguageName(LanguageId id);

}  // namespace korvo::lang
