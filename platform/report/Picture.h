// A picture a report prints: pixels decoded from a Windows bitmap file. Decoding happens when
// the picture is made, so a report knows before it prints whether it has a picture at all.
#pragma once

#include "platform/common/Export.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace korvo::report {

class KORVO_API Picture {
 public:
  // The picture of a bitmap file's bytes (uncompressed 1, 4, 8, 16, 24 or 32 bits per pixel);
  // nullptr when the bytes are not such a file or do not hold what their headers promise.
  static std::shared_ptr<const Picture> FromBitmap(std::string_view bytes);
  // A picture of the given pixels (0xAARRGGBB, rows top to bottom).
  Picture(int width, int height, std::vector<std::uint32_t> pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace korvo::report
