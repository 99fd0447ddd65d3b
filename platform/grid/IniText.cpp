/*
 * Parses sections of key=text lines in a single pass. Each turn cuts one line off the front of the
 * text, judges it by its trimmed form, and either selects a section or stores an entry in the
 * selected one.
 */
#include "platform/grid/IniText.h"

#include "platform/db/TextUtil.h"

#include <algorithm>

namespace korvo::grid {

namespace {

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool IsComment(std::string_view trimmed) {
  return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

// An index is returned because adding a section may reallocate the vector and invalidate pointers
// into it.
std::size_t SectionIndex(std::vector<IniSection>& sections, std::string_view name) {
  auto found = std::find_if(sections.begin(), sections.end(),
                            [&](const IniSection& s) { return s.name == name; });
  if (found != sections.end()) return static_cast<std::size_t>(found - sections.begin());
  sections.push_back({std::string(name), {}});
  return sections.size() - 1;
}

constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);

}  // namespace

std::vector<IniSection> ParseIniText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<IniSection> sections;
  std::size_t current = kNoSection;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = WithoutCarriageReturn(text.substr(0, end));
    // The last line may lack a newline; find then gives npos, and the whole remainder is consumed.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    const std::string_view trimmed = db::trimmed(line);
    if (IsComment(trimmed)) continue;
    // One character cannot match both brackets, so the length is at least 2 and the subtraction
    // cannot wrap.
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      current = SectionIndex(sections, db::trimmed(trimmed.substr(1, trimmed.size() - 2)));
      continue;
    }
    // The untrimmed line is split so that the text keeps its blanks: " Key = a " gives "Key" and "
    // a ".
    const std::size_t equals = line.find('=');
    if (current == kNoSection || equals == std::string_view::npos) continue;
    const std::string_view key = db::trimmed(line.substr(0, equals));
    if (key.empty()) continue;
    sections[current].values.insert_or_assign(std::string(key), std::string(line.substr(equals + 1)));
  }
  return sections;
}

}  // namespace korvo::grid
