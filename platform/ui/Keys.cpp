/*
 * Converts key strokes between shortcut text, key codes and typed characters. Parsing splits the
 * text at plus signs into modifiers and one final key name, ignoring case; KeyStrokeText does the
 * reverse through the same name table. KeyStrokeChar tells which character a stroke types, and
 * Utf8Of encodes a character for text, both used by the form's input handling.
 */
#include "platform/ui/Keys.h"

#include "platform/db/TextUtil.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace korvo::ui {
namespace {

struct NamedKey {
  const char* name;
  int key;
};

// The first name of a key is the one shown; the others are accepted when parsing.
constexpr std::array<NamedKey, 22> kNamedKeys{{
    {"Enter", key::Enter},   {"Return", key::Enter},   {"Esc", key::Escape},
    {"Escape", key::Escape}, {"Ins", key::Insert},     {"Insert", key::Insert},
    {"Del", key::Delete},    {"Delete", key::Delete},  {"Tab", key::Tab},
    {"BkSp", key::Backspace}, {"Backspace", key::Backspace}, {"Space", key::Space},
    {"PgUp", key::PageUp},   {"PgDn", key::PageDown},  {"End", key::End},
    {"Home", key::Home},     {"Left", key::Left},      {"Up", key::Up},
    {"Right", key::Right},   {"Down", key::Down},      {"PageUp", key::PageUp},
    {"PageDown", key::PageDown},
}};

std::optional<int> ParseKeyName(const std::string& name) {
  const std::string lower = db::toLower(name);
  for (const auto& named : kNamedKeys) {
    if (db::toLower(named.name) == lower) return named.key;
  }
  // Two characters or more are required, so "F" alone falls through to the letter case. "F5" gives
  // key::F1 + 4, while "F13" is refused.
  if (lower.size() >= 2 && lower[0] == 'f' &&
      std::all_of(lower.begin() + 1, lower.end(), [](unsigned char c) { return std::isdigit(c); })) {
    const int number = std::stoi(lower.substr(1));
    if (number >= 1 && number <= 12) return key::F1 + number - 1;
    return std::nullopt;
  }
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    // Letters are stored in upper case, so "ctrl+a" and "Ctrl+A" parse to the same stroke.
    return std::toupper(static_cast<unsigned char>(name[0]));
  }
  return std::nullopt;
}

std::optional<unsigned> ParseModifier(const std::string& name) {
  const std::string lower = db::toLower(name);
  if (lower == "ctrl" || lower == "control") return Ctrl;
  if (lower == "alt") return Alt;
  if (lower == "shift") return Shift;
  return std::nullopt;
}

// The first table match wins, so a stroke parsed from "Return" is shown as "Enter". Codes with no
// name and no printable character appear as "#" and the number, a form ParseKeyName does not read
// back.
std::string KeyName(int code) {
  for (const auto& named : kNamedKeys) {
    if (named.key == code) return named.name;
  }
  if (code >= key::F1 && code < key::F1 + 12) return "F" + std::to_string(code - key::F1 + 1);
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  return "#" + std::to_string(code);
}

}  // namespace

std::optional<KeyStroke> ParseKeyStroke(const std::string& text) {
  KeyStroke stroke;
  std::size_t start = 0;
  // "Ctrl+Shift+A" takes two rounds for the modifiers and leaves "A" as the key. "Ctrl+" stops at
  // once and fails, because the whole text is then looked up as a key name.
  while (true) {
    const std::size_t plus = text.find('+', start);
    // A trailing "+" alone would be the plus key; we accept only named parts.
    if (plus == std::string::npos || plus + 1 == text.size()) break;
    const auto modifier = ParseModifier(text.substr(start, plus - start));
    if (!modifier) return std::nullopt;
    stroke.modifiers |= *modifier;
    start = plus + 1;
  }
  const auto code = ParseKeyName(text.substr(start));
  if (!code) return std::nullopt;
  stroke.key = *code;
  return stroke;
}

// Modifiers come out in a fixed order whatever order was parsed: "Ctrl+Shift+A" is shown as
// "Shift+Ctrl+A".
std::string KeyStrokeText(const KeyStroke& stroke) {
  if (stroke.Empty()) return "";
  std::string text;
  if (stroke.modifiers & Shift) text += "Shift+";
  if (stroke.modifiers & Ctrl) text += "Ctrl+";
  if (stroke.modifiers & Alt) text += "Alt+";
  return text + KeyName(stroke.key);
}

char32_t KeyStrokeChar(const KeyStroke& stroke) {
  // Strokes with Ctrl or Alt are commands and type nothing; 0 tells the form to skip the key press
  // step.
  if (stroke.modifiers & (Ctrl | Alt)) return 0;
  switch (stroke.key) {
    case key::Enter:
    case key::Escape:
    case key::Tab:
    case key::Backspace:
    case key::Space:
      return static_cast<char32_t>(stroke.key);
    default:
      break;
  }
  if (stroke.key >= 'A' && stroke.key <= 'Z') {
    // Lower-case letters lie 32 above upper-case ones, so A (65) without Shift types a (97).
    return static_cast<char32_t>((stroke.modifiers & Shift) ? stroke.key : stroke.key + 32);
  }
  if (stroke.key >= '0' && stroke.key <= '9') return static_cast<char32_t>(stroke.key);
  return 0;
}

// The lead byte tells the length and each following byte holds six bits: 0xE9 becomes C3 A9, and
// 0x20AC becomes E2 82 AC. Zero would add a NUL byte, so UserType leaves it out beforehand.
std::string Utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace korvo::ui
