// Everything one screen's language component holds: the captions and hints of its form's
// components, its named strings (IDS_0, ...) and its standard message-box texts, each a table
// with one cell per language.
//
// Only captions, hints and named strings are ever translated: data bindings, statements, field
// names, lookups and file names have no table here, so no language can touch them.
#pragma once

#include "platform/common/Export.h"
#include "platform/lang/Language.h"
#include "platform/lang/MessageTexts.h"
#include "platform/lang/TextTable.h"
#include "platform/lang/TextTarget.h"

#include <string>
#include <string_view>

namespace korvo::lang {

class KORVO_API ScreenTexts {
 public:
  TextTable& Captions() { return captions_; }
  TextTable& Hints() { return hints_; }
  TextTable& Strings() { return strings_; }
  TextTable& MessageTexts() { return messages_; }
  const TextTable& Captions() const { return captions_; }
  const TextTable& Hints() const { return hints_; }
  const TextTable& Strings() const { return strings_; }
  const TextTable& MessageTexts() const { return messages_; }

  // Writes every caption and hint for the language into the target (empty cells show the
  // Portuguese text). Returns how many texts reached a component.
  int ApplyTo(TextTarget& target, LanguageId language) const;

  // A named string for the language, Portuguese when its cell is empty. Raises ELanguageError
  // for a name the screen never declared: that is a fault of the screen, not of the user.
  std::string String(std::string_view name, LanguageId language) const;

  // A message-box text: the language's cell, else the Portuguese cell, else the platform's own.
  std::string MessageText(std::string_view key, LanguageId language) const;
  // Every standard key resolved as MessageText does.
  MessageTextMap MessageTextsFor(LanguageId language) const;

 private:
  TextTable captions_;
  TextTable hints_;
  TextTable strings_;
  TextTable messages_;
};

}  // namespace korvo::lang
