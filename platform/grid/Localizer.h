// Translates the grid pack's own texts from a translation file (format in IniText.h).
//
// Languages are the file's sections, indexed from 0 in file order. The selected index is kept
// within the file's languages: beyond the last one it is the last one, below 0 it is 0, and
// with no language at all it is -1. While active, the localizer is the one every grid asks
// (GridText); a key the selected language lacks, or gives as an empty text, shows the
// built-in English text, as does everything while no localizer is active.
#pragma once

#include "platform/common/Export.h"
#include "platform/grid/IniText.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvo::grid {

class KORVO_API Localizer {
 public:
  explicit Localizer(std::string name = {});
  ~Localizer();
  Localizer(const Localizer&) = delete;
  Localizer& operator=(const Localizer&) = delete;

  const std::string& Name() const { return name_; }

  // Replaces the languages with the file's. The file is opened for reading only, leaving other
  // readers free. A file that cannot be opened or read raises EFileError and changes nothing;
  // whether the file exists is the caller's check.
  void LoadFromFile(const std::string& path);
  void LoadFromText(std::string_view text);

  std::vector<std::string> Languages() const;
  int LanguageCount() const { return static_cast<int>(sections_.size()); }
  int LanguageIndex() const { return index_; }
  void SetLanguageIndex(int index);
  // The selected language's name; empty when the file has none.
  std::string LanguageName() const;

  bool Active() const;
  void SetActive(bool active);

  // The translation of the key while active; the built-in text otherwise.
  std::string Text(std::string_view key) const;

  // The active localizer, or nullptr. The last one activated wins.
  static const Localizer* Current();

 private:
  int Clamp(int index) const;
  std::string name_;
  std::vector<IniSection> sections_;
  int index_ = -1;
};

}  // namespace korvo::grid
