// Keys and shortcuts. Key codes are the virtual-key numbers the screens were written against
// (Enter 13, Esc 27, Ins 45, Del 46, F1 112, letters as their upper-case ASCII code), so a
// handler comparing with 13 keeps working.
#pragma once

#include <optional>
#include <string>

#include "platform/common/Export.h"

namespace korvo::ui {

namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;  // F1..F12 are F1 + 0..11
}  // namespace key

enum Modifier : unsigned { NoModifier = 0, Shift = 1, Ctrl = 2, Alt = 4 };

// One key press with its modifiers; also the value of a menu item's shortcut (key 0: none).
struct KeyStroke {
  int key = 0;
  unsigned modifiers = NoModifier;

  bool Empty() const { return key == 0; }
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// Parses "Enter", "Esc", "Ins", "Del", "Tab", "F3", "Ctrl+F", "Alt+F4", "Shift+Tab",
// "Ctrl+Del", "Alt+Enter", a single letter or digit. Case-insensitive; nullopt if unknown.
KORVO_API std::optional<KeyStroke> ParseKeyStroke(const std::string& text);

// The text a menu shows for a shortcut, e.g. "Ctrl+F", "Alt+F4", "Ins"; "" for none.
KORVO_API std::string KeyStrokeText(const KeyStroke& stroke);

// The character a key produces when nothing consumes it as a key (Enter 13, Esc 27, Tab 9,
// Backspace 8, a letter or digit without Ctrl/Alt); 0 when it produces none.
KORVO_API char32_t KeyStrokeChar(const KeyStroke& stroke);

// A character as UTF-8 text.
KORVO_API std::string Utf8Of(char32_t ch);

}  // namespace korvo::ui
