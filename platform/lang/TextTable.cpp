/*
 * Keeps the entries in a vector in the order they were first added and finds them by a linear
 * scan, which Contains, Cell and Resolve share through Find. A row naming several elements is
 * split into one entry per name, so element names stay unique.
 */
#include "platform/lang/TextTable.h"

#include <algorithm>

namespace korvo::lang {

TextTable::TextTable(std::initializer_list<TextRow> rows) { Add(rows); }

void TextTable::Add(std::initializer_list<TextRow> rows) {
  for (const TextRow& row : rows) Add(row);
}

void TextTable::Add(const TextRow& row) {
  for (const std::string& name : row.elements.names) {
    // The new entry takes over all the cells: a later row with only a Portuguese text clears the
    // Spanish and English ones.
    Entry entry{name, {row.portuguese, row.spanish, row.english}};
    auto existing = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.element == name; });
    if (existing != entries_.end()) {
      *existing = std::move(entry);
    } else {
      entries_.push_back(std::move(entry));
    }
  }
}

const TextTable::Entry* TextTable::Find(std::string_view element) const {
  for (const Entry& entry : entries_) {
    if (entry.element == element) return &entry;
  }
  return nullptr;
}

bool TextTable::Contains(std::string_view element) const { return Find(element) != nullptr; }

const std::string* TextTable::Cell(std::string_view element, LanguageId language) const {
  const Entry* entry = Find(element);
  if (entry == nullptr || !IsLanguage(language)) return nullptr;
  // Language ids start at 1 and follow the order in which Add fills the cells. The pointer leads
  // into entries_, so a later Add may leave it dangling.
  return &entry->cells[language - 1];
}

std::optional<std::string> TextTable::Resolve(std::string_view element, LanguageId language) const {
  const std::string* cell = Cell(element, language);
  if (cell != nullptr && !cell->empty()) return *cell;
  const std::string* portuguese = Cell(element, kPortuguese);
  if (portuguese != nullptr && !portuguese->empty()) return *portuguese;
  return std::nullopt;
}

std::vector<std::string> TextTable::ElementNames() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& entry : entries_) names.push_back(entry.element);
  return names;
}

}  // namespace korvo::lang
