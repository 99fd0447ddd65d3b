/*
 * Checks language numbers and names them; numbers start at 1 and the array at 0, so 2 reads index
 * 1, "Spanish".
 */
#include "platform/lang/Language.h"

#include <array>

namespace korvo::lang {

namespace {
const std::array<const char*, kLanguageCount> kNames = {"Portuguese", "Spanish", "English"};
}

bool IsLanguage(LanguageId id) { return id >= kPortuguese && id <= kLanguageCount; }

std::string LanguageName(LanguageId id) {
  return IsLanguage(id) ? kNames[static_cast<std::size_t>(id - 1)] : std::string();
}

}  // namespace korvo::lang
