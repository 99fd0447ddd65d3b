// A colour of a grid style: an RGB value, or a system colour that the renderer resolves from
// the desktop's palette (the header text follows the desktop's "window text" colour).
#pragma once

#include "platform/common/Export.h"

#include <cstdint>
#include <string>

namespace korvo::grid {

enum class SystemColor { None, WindowText };

class KORVO_API Color {
 public:
  static constexpr Color Rgb(std::uint32_t rgb) { return Color(rgb, SystemColor::None); }
  static constexpr Color System(SystemColor which) { return Color(0, which); }

  static constexpr Color White() { return Rgb(0xFFFFFF); }
  static constexpr Color Black() { return Rgb(0x000000); }
  static constexpr Color Grey() { return Rgb(0x808080); }
  static constexpr Color WindowText() { return System(SystemColor::WindowText); }

  constexpr bool IsSystem() const { return system_ != SystemColor::None; }
  constexpr SystemColor SystemKind() const { return system_; }
  // 0xRRGGBB; meaningless for a system colour.
  constexpr std::uint32_t Value() const { return rgb_; }

  // "#F1F0ED" or "windowtext": handy in dumps and test messages.
  std::string ToString() const;

  friend constexpr bool operator==(const Color&, const Color&) = default;

 private:
  constexpr Color(std::uint32_t rgb, SystemColor system) : rgb_(rgb), system_(system) {}
  std::uint32_t rgb_;
  SystemColor system_;
};

}  // namespace korvo::grid
