// Pictures from bitmap files: the kinds a company logo comes in, and bytes that are no picture.
#include "platform/report/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvo::report {
namespace {

// Low byte first, as bitmap files store numbers: 0x1234 becomes 34 12.
void Put16(std::string& b, int v) { b += char(v & 0xFF), b += char((v >> 8) & 0xFF); }
// Takes a signed value wide enough for a negative height: -2 becomes FE FF FF FF.
void Put32(std::string& b, std::int64_t v) { Put16(b, int(v & 0xFFFF)), Put16(b, int((v >> 16) & 0xFFFF)); }

// A bitmap file with a 40-byte header; rows as given (already padded), palette as BGR0 bytes.
std::string Bitmap(int width, int height, int bits, const std::string& rows, const std::string& palette = "",
                   int compression = 0) {
  std::string b = "BM";
  // The pixels start after the 14-byte file header, the 40-byte information header and the
  // palette: 54 without a palette, 62 with two colours.
  const int pixelsAt = 14 + 40 + static_cast<int>(palette.size());
  Put32(b, pixelsAt + static_cast<int>(rows.size()));
  Put32(b, 0);
  Put32(b, pixelsAt);
  // The height goes in with its sign; a negative one means that the top row is stored first.
  Put32(b, 40), Put32(b, width), Put32(b, height);
  Put16(b, 1), Put16(b, bits);
  Put32(b, compression), Put32(b, static_cast<int>(rows.size())), Put32(b, 2835), Put32(b, 2835);
  // A palette entry takes four bytes, so 8 bytes count as two colours.
  Put32(b, static_cast<int>(palette.size()) / 4), Put32(b, 0);
  return b + palette + rows;
}

// Files hold blue, green, red, while the result is alpha, red, green, blue: bytes 00 00 FF become
// 0xFFFF0000. Rows are padded to four bytes, so two 24-bit pixels take 6 + 2. With 1 bit a pixel
// the highest bit comes first: 0xA0 begins 1, 0, 1. Alpha is FF even where the fourth byte is 0.
// The explicit string lengths keep the zero bytes, at which a plain literal would end.
TEST(Picture, DecodesTheBitmapKindsOfALogo) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::uint32_t> pixels;  // top row first
  } cases[] = {
      {"24 bits, rows stored bottom up",
       Bitmap(2, 2, 24, std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8) + std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8)),
       {0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00}},
      {"24 bits, rows stored top down",
       Bitmap(1, -2, 24, std::string("\x00\x00\xFF\x00", 4) + std::string("\xFF\x00\x00\x00", 4)),
       {0xFFFF0000, 0xFF0000FF}},
      {"8 bits with a palette", Bitmap(3, 1, 8, std::string("\x01\x00\x01\x00", 4), std::string("\x00\x00\x00\x00\x10\x20\x30\x00", 8)),
       {0xFF302010, 0xFF000000, 0xFF302010}},
      {"1 bit", Bitmap(3, 1, 1, std::string("\xA0\x00\x00\x00", 4), std::string("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8)),
       {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
      {"32 bits, unused fourth byte", Bitmap(1, 1, 32, std::string("\x03\x02\x01\x00", 4)), {0xFF010203}},
  };
  for (const Case& c : cases) {
    const auto picture = Picture::FromBitmap(c.file);
    ASSERT_NE(picture, nullptr) << c.what;
    EXPECT_EQ(picture->Pixels(), c.pixels) << c.what;
  }
}

TEST(Picture, BytesThatAreNoUsableBitmapGiveNoPicture) {
  // Two rows of 8 bytes, padding included; taking 3 bytes off leaves the last row incomplete.
  const std::string good = Bitmap(2, 2, 24, std::string(16, '\0'));
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"another format", "\x89PNG\r\n\x1a\n" + std::string(60, '\0')},
      {"pixels cut short", good.substr(0, good.size() - 3)},
      {"run-length compressed", Bitmap(2, 2, 8, std::string(16, '\0'), std::string(8, '\0'), 1)},
      {"colour beyond the palette", Bitmap(1, 1, 8, std::string("\x05\x00\x00\x00", 4), std::string(8, '\0'))},
      {"no width", Bitmap(0, 2, 24, std::string(8, '\0'))},
      {"absurd size", Bitmap(1 << 20, 1 << 20, 24, std::string(16, '\0'))},
  };
  // Refusal is a null result, not an exception. The huge case claims 2^40 pixels with 16 bytes
  // behind them, so the size has to be checked without overflowing and before memory is taken for
  // it.
  for (const Case& c : cases) EXPECT_EQ(Picture::FromBitmap(c.file), nullptr) << c.what;
}

}  // namespace
}  // namespace korvo::report
