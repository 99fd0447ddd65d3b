// A table of texts: one row per element, one cell per language.
//
// A screen declares its table in C++ in the order its form lists the elements:
//
//   TextTable captions{
//       {{"B_Novo", "Novo1"}, "&Novo", "&Nuevo", "&New"},
//       {"B_Pesquisa_Principal", "&Pesquisa"},            // no Spanish or English text
//   };
//
// An empty cell means the table holds no text for that language; Resolve then gives the
// Portuguese text, our rule for what such a cell shows.
#pragma once

#include "platform/common/Export.h"
#include "platform/lang/Language.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvo::lang {

// The element names one row applies to: one name, or several that share the same texts.
struct KORVO_API Elements {
  Elements(const char* name) : names{name} {}  // NOLINT: a single name reads naturally in a row
  Elements(std::string name) : names{std::move(name)} {}  // NOLINT
  Elements(std::initializer_list<const char*> list) : names(list.begin(), list.end()) {}
  std::vector<std::string> names;
};

struct KORVO_API TextRow {
  TextRow(Elements names, std::string pt, std::string es = {}, std::string en = {})
      : elements(std::move(names)),
        portuguese(std::move(pt)),
        spanish(std::move(es)),
        english(std::move(en)) {}
  Elements elements;
  std::string portuguese;
  std::string spanish;
  std::string english;
};

class KORVO_API TextTable {
 public:
  TextTable() = default;
  TextTable(std::initializer_list<TextRow> rows);

  // Adds the row's texts for each of its elements; a later row for the same element replaces
  // the earlier one but keeps its place.
  void Add(const TextRow& row);
  void Add(std::initializer_list<TextRow> rows);

  bool Contains(std::string_view element) const;
  // The element's cell for the language exactly as declared (possibly empty); nullptr when the
  // element is not in the table or the language does not exist.
  const std::string* Cell(std::string_view element, LanguageId language) const;
  // The text to show: the language's cell, or the Portuguese cell when that one is empty;
  // nothing when the element is unknown or both cells are empty.
  std::optional<std::string> Resolve(std::string_view element, LanguageId language) const;

  // Element names in the order they were first added.
  std::vector<std::string> ElementNames() const;
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string element;
    std::string cells[kLanguageCount];
  };
  const Entry* Find(std::string_view element) const;
  std::vector<Entry> entries_;
};

}  // namespace korvo::lang
