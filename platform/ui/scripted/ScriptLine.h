// A UI script, split into lines of words. One command a line; "#" outside quotes starts a
// comment; a text with blanks goes in double quotes, where \" is a quote, \\ a backslash, \n a
// line feed, \r a carriage return and \t a tab.
#pragma once

#include <string>
#include <vector>

#include "platform/common/Export.h"

namespace korvo::ui::scripted {

struct ScriptLine {
  int number = 0;                  // 1-based line number in the script
  std::vector<std::string> words;  // the command and its arguments, quotes removed
  std::string source;              // the line as written
};

// The lines that carry a command; throws ScriptFailure for an unterminated quote.
KORVO_API std::vector<ScriptLine> ParseScript(const std::string& text);
// Words of one line; false (error set) for an unterminated quote.
KORVO_API bool SplitWords(const std::string& line, std::vector<std::string>& words,
                          std::string& error);

}  // namespace korvo::ui::scripted
