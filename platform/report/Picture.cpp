/*
 * Decodes a BMP held in memory into 32-bit pixels, alpha in the top byte, then red, green and
 * blue, with the top row first. ReadHeader gathers the format into a Header and refuses kinds the
 * decoder does not handle; FromBitmap then locates each row and asks PixelAt for its pixels. Reads
 * go through Bytes, which throws Bad past the end of the data, and FromBitmap turns Bad into a
 * null result.
 */
#include "platform/report/Picture.h"

#include <bit>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace korvo::report {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kCoreHeader = 12;
// At four bytes a pixel this caps a decoded picture at 256 MiB.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  std::size_t Size() const { return data_.size(); }
  std::uint8_t U8(std::size_t at) const {
    if (at >= data_.size()) throw Bad("cut short");
    return static_cast<std::uint8_t>(data_[at]);
  }
  // Low byte first: 0x34 0x12 reads as 0x1234.
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8); }
  std::uint32_t U32(std::size_t at) const { return std::uint32_t(U16(at)) | std::uint32_t(U16(at + 2)) << 16; }

 private:
  std::string_view data_;
};

// One channel of a pixel under a bit mask, scaled to 0..255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // An absent channel; shifting by the 32 trailing zeros of an empty mask would be undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  // Mask 0x03E0 gives shift 5 and max 31, so a stored 31 becomes 255 and 16 becomes 131.
  const std::uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / max;
}

struct Header {
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows stored top to bottom
  int bits = 0;
  std::uint32_t compression = 0;
  std::size_t paletteAt = 0;
  std::size_t paletteEntry = 4;
  std::size_t colours = 0;
  std::uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
};

Header ReadHeader(const Bytes& b) {
  if (b.Size() < kFileHeader + kCoreHeader || b.U8(0) != 'B' || b.U8(1) != 'M') throw Bad("no bitmap header");
  Header h;
  const std::uint32_t size = b.U32(kFileHeader);
  // This short header has unsigned 16-bit sizes, so its rows always run bottom to top, and no
  // colour count, so colours stays 0 until the default below.
  if (size == kCoreHeader) {
    h.width = b.U16(kFileHeader + 4);
    h.height = b.U16(kFileHeader + 6);
    h.bits = b.U16(kFileHeader + 10);
    h.paletteEntry = 3;
  } else if (size >= 40) {
    h.width = static_cast<std::int32_t>(b.U32(kFileHeader + 4));
    h.height = static_cast<std::int32_t>(b.U32(kFileHeader + 8));
    h.bits = b.U16(kFileHeader + 14);
    h.compression = b.U32(kFileHeader + 16);
    h.colours = b.U32(kFileHeader + 32);
    if (h.bits == 16) h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    if (h.compression == 3) {  // bit fields: in the header from version 4 on, else just after it
      for (int i = 0; i < 3; ++i) h.masks[i] = b.U32(kFileHeader + 40 + 4 * i);
      if (size >= 56) h.masks[3] = b.U32(kFileHeader + 52);
    }
  } else {
    throw Bad("unknown header");
  }
  // With a 40-byte header the three masks push the palette from byte 54 to 66; longer headers
  // already count them in size.
  h.paletteAt = kFileHeader + size + (h.compression == 3 && size == 40 ? 12 : 0);
  // Zero stands for a full palette: 16 colours at 4 bits.
  if (h.bits <= 8 && h.colours == 0) h.colours = std::size_t(1) << h.bits;
  const bool supported = (h.compression == 0 && (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 ||
                                                   h.bits == 24 || h.bits == 32)) ||
                         (h.compression == 3 && (h.bits == 16 || h.bits == 32));
  if (!supported) throw Bad("unsupported kind");
  // Sizes come from 32-bit fields, so the 64-bit product stays within 2^62 and cannot overflow
  // before the comparison.
  if (h.width <= 0 || h.height == 0 || h.width * std::llabs(h.height) > kMaxPixels) throw Bad("no picture size");
  return h;
}

std::uint32_t PaletteColour(const Bytes& b, const Header& h, std::uint32_t index) {
  if (index >= h.colours) throw Bad("colour beyond the palette");
  const std::size_t at = h.paletteAt + h.paletteEntry * index;
  // Entries are stored blue, green, red; a fourth byte, if there is one, is ignored and the colour
  // is opaque.
  return 0xFF000000u | std::uint32_t(b.U8(at + 2)) << 16 | std::uint32_t(b.U8(at + 1)) << 8 | b.U8(at);
}

std::uint32_t PixelAt(const Bytes& b, const Header& h, std::size_t row, std::int64_t x) {
  switch (h.bits) {
    case 1:
    case 4:
    case 8: {
      const std::size_t bit = static_cast<std::size_t>(x) * h.bits;
      const std::uint8_t byte = b.U8(row + bit / 8);
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 is byte 1 shifted by 4, and
      // x = 3 the same byte shifted by 0.
      const int shift = 8 - h.bits - static_cast<int>(bit % 8);
      return PaletteColour(b, h, (byte >> shift) & ((1u << h.bits) - 1));
    }
    case 24: {
      const std::size_t at = row + 3 * static_cast<std::size_t>(x);
      return 0xFF000000u | std::uint32_t(b.U8(at + 2)) << 16 | std::uint32_t(b.U8(at + 1)) << 8 | b.U8(at);
    }
    default: {
      const std::size_t at = row + (h.bits / 8) * static_cast<std::size_t>(x);
      const std::uint32_t raw = h.bits == 16 ? b.U16(at) : b.U32(at);
      // Without an alpha mask the pixel is opaque, whatever its unused bits hold.
      const std::uint32_t alpha = h.masks[3] != 0 ? Channel(raw, h.masks[3]) : 255;
      return alpha << 24 | Channel(raw, h.masks[0]) << 16 | Channel(raw, h.masks[1]) << 8 | Channel(raw, h.masks[2]);
    }
  }
}

}  // namespace

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  if (width <= 0 || height <= 0 || pixels_.size() != static_cast<std::size_t>(width) * height)
    throw std::invalid_argument("a picture needs width x height pixels");
}

std::shared_ptr<const Picture> Picture::FromBitmap(std::string_view data) {
  try {
    const Bytes b(data);
    const Header h = ReadHeader(b);
    const std::size_t pixelsAt = b.U32(10);
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits fill 15 bytes and take 16.
    const std::size_t stride = ((static_cast<std::size_t>(h.width) * h.bits + 31) / 32) * 4;
    const std::int64_t height = std::llabs(h.height);
    // Checked before reserving, so a header that claims more rows than the data has costs no pixel
    // memory.
    if (pixelsAt + stride * static_cast<std::size_t>(height) > b.Size()) throw Bad("pixels beyond the data");
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(h.width * height));
    for (std::int64_t y = 0; y < height; ++y) {
      // For a positive height of 3, output row 0 comes from stored row 2; a negative height keeps
      // the stored order.
      const std::int64_t stored = h.height > 0 ? height - 1 - y : y;
      const std::size_t row = pixelsAt + stride * static_cast<std::size_t>(stored);
      for (std::int64_t x = 0; x < h.width; ++x) pixels.push_back(PixelAt(b, h, row, x));
    }
    return std::make_shared<const Picture>(static_cast<int>(h.width), static_cast<int>(height), std::move(pixels));
  } catch (const Bad&) {
    // Only Bad becomes null; running out of memory still reaches the caller as an exception.
    return nullptr;
  }
}

}  // namespace korvo::report
