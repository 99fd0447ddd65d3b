// The message window's two pictures, drawn by this unit as 24-bit Windows bitmaps (the bytes
// ui::Image takes): the background with the blue name band and the white text area, and the
// exclamation icon.
#pragma once

#include <string>

namespace korvo::formulas {

inline constexpr int kMessageBackgroundWidth = 479;
inline constexpr int kMessageBackgroundHeight = 209;
inline constexpr int kMessageIconWidth = 48;
inline constexpr int kMessageIconHeight = 49;

// A blue band down the left third with "KORVO" in white italic capitals, white on the right,
// a thin blue frame.
std::string MessageBackgroundPicture();

// A white exclamation mark on a round navy disc, on white (the window's text area).
std::string MessageIconPicture();

} // namespace korvo::formulas
