/*
 * Turns a screen's language tables into the texts it shows: captions and hints are pushed into a
 * target by name, while named strings and message-box texts are handed back on request.
 * TextTable::Resolve picks the cell, and this code settles what follows when it finds none: skip
 * the element, give an empty string or fall back to the platform's text.
 */
#include "platform/lang/ScreenTexts.h"

#include "platform/lang/ELanguageError.h"

namespace korvo::lang {

namespace {

template <typename Setter>
int ApplyTable(const TextTable& table, LanguageId language, Setter set) {
  int applied = 0;
  for (const std::string& element : table.ElementNames()) {
    // An element with no text at all is passed over, so the target keeps whatever it already
    // shows.
    if (auto text = table.Resolve(element, language)) {
      if (set(element, *text)) ++applied;
    }
  }
  return applied;
}

}  // namespace

int ScreenTexts::ApplyTo(TextTarget& target, LanguageId language) const {
  int applied = ApplyTable(captions_, language, [&](const std::string& name, const std::string& text) {
    return target.SetCaption(name, text);
  });
  applied += ApplyTable(hints_, language, [&](const std::string& name, const std::string& text) {
    return target.SetHint(name, text);
  });
  return applied;
}

std::string ScreenTexts::String(std::string_view name, LanguageId language) const {
  if (!strings_.Contains(name)) {
    throw ELanguageError("The screen declares no text named \"" + std::string(name) + "\".");
  }
  // A declared name whose cells are all empty gives an empty string, not an error.
  return strings_.Resolve(name, language).value_or(std::string());
}

std::string ScreenTexts::MessageText(std::string_view key, LanguageId language) const {
  if (auto text = messages_.Resolve(key, language)) return *text;
  return DefaultMessageText(key);
}

MessageTextMap ScreenTexts::MessageTextsFor(LanguageId language) const {
  MessageTextMap texts;
  for (std::string_view key : MessageKeys()) texts.emplace(std::string(key), MessageText(key, language));
  return texts;
}

}  // namespace korvo::lang
