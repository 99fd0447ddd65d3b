/*
 * Cuts script text into numbered command lines: ParseScript takes one line at a time, SplitWords
 * makes its words, and a quote left open, which SplitWords reports as false, leaves ParseScript as
 * a ScriptFailure with the line number.
 */
#include "platform/ui/scripted/ScriptLine.h"

#include <sstream>

#include "platform/ui/scripted/ScriptFailure.h"

namespace korvo::ui::scripted {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char Escaped(char c) { return c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c; }

}  // namespace

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (Blank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          word += Escaped(line[i++]);
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "unterminated quoted text";
        return false;
      }
    } else {
      while (i < line.size() && !Blank(line[i])) word += line[i++];
    }
    // Pushed even when empty, so "" reaches the command as an empty argument.
    words.push_back(std::move(word));
  }
  return true;
}

std::vector<ScriptLine> ParseScript(const std::string& text) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string source;
  for (int number = 1; std::getline(in, source); ++number) {
    ScriptLine line;
    line.number = number;
    line.source = source;
    std::string error;
    if (!SplitWords(source, line.words, error)) throw ScriptFailure(number, error);
    // Blank and comment lines are dropped but still counted, so number matches the script as
    // written.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace korvo::ui::scripted
