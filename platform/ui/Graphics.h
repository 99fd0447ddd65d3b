// Plain values the controls carry: colours, fonts, cursors, alignment.
#pragma once

#include <cstdint>
#include <string>

namespace korvo::ui {

// 0x00RRGGBB, or one of the system colours below (high byte set), which a driver maps to the
// desktop's own colours.
using Color = std::uint32_t;

namespace color {
inline constexpr Color Black = 0x000000;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color Navy = 0x000080;
inline constexpr Color Red = 0xFF0000;
inline constexpr Color Blue = 0x0000FF;
inline constexpr Color Gray = 0x808080;
inline constexpr Color Silver = 0xC0C0C0;
inline constexpr Color BtnFace = 0xFF00000F;
inline constexpr Color Window = 0xFF000005;
inline constexpr Color WindowText = 0xFF000008;
inline constexpr Color Default = 0xFF000000;
}  // namespace color

struct Font {
  std::string name = "MS Sans Serif";
  int size = 8;  // points
  Color color = color::WindowText;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Cursor {
  Default,
  Arrow,
  IBeam,
  Hand,
  No,        // the no-entry (not-allowed) cursor
  HourGlass,
  SQLWait,   // the database-wait cursor
  Wait = HourGlass,
};

// Docking inside the parent's client area.
enum class Align { None, Top, Bottom, Left, Right, Client };

enum class TextAlign { Left, Right, Center };

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace korvo::ui
