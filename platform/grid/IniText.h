// Our translation-file format: one section per language, key=text lines.
//
//   ; comment                  (also "#"); blank lines are skipped
//   [Portuguese]               a section opens a language; its name is the language's name
//   GroupByBoxText=Arraste ...  everything after the first "=" is the text, kept as written
//
// Keys are trimmed; a text keeps its blanks except a trailing carriage return. Lines before the
// first section and lines without "=" are ignored. A section named twice continues the first
// one; a key given twice in one section keeps the last text. A UTF-8 byte-order mark is skipped.
#pragma once

#include "platform/common/Export.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::grid {

struct KORVO_API IniSection {
  std::string name;
  std::map<std::string, std::string, std::less<>> values;
};

// Sections in the order they first appear.
KORVO_API std::vector<IniSection> ParseIniText(std::string_view text);

}  // namespace korvo::grid
