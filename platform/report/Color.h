// Colours of report items: 0xRRGGBB, or kNoColor for "nothing drawn" (transparent).
#pragma once

#include <cstdint>

namespace korvo::report {

using Color = std::uint32_t;

inline constexpr Color kNoColor = 0xFF000000;
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kSilver = 0xC0C0C0;

}  // namespace korvo::report
