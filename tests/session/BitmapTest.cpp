/*
 * Checks that Bitmap reads the size from a bitmap's header, keeps the bytes unchanged and throws
 * on damaged input. Each test starts from the valid picture of bitmapBytes() and changes single
 * fields with put32().
 */
#include "session/Bitmap.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvo::formulas {
namespace {

// Writes the lowest byte first, as the bitmap format requires: 54 becomes 36 00 00 00 in
// hexadecimal.
void put32(db::Blob& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 2 x 3 picture with the usual 40-byte header; height negative for a top-down bitmap.
db::Blob bitmapBytes(std::int32_t height = 3)
{
    // 54 bytes of headers (14 + 40), then three rows of 8 bytes: 78 in all.
    db::Blob b(54 + 8 * 3, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, 2);
    put32(b, 22, static_cast<std::uint32_t>(height));
    return b;
}

TEST(Bitmap, LoadsAWindowsBitmapAndKeepsItsBytes)
{
    const db::Blob bytes = bitmapBytes();
    const Bitmap bitmap = Bitmap::loadFromBytes(bytes);
    EXPECT_EQ(bitmap.width(), 2);
    EXPECT_EQ(bitmap.height(), 3);
    EXPECT_EQ(bitmap.bytes(), bytes);
    EXPECT_EQ(Bitmap::loadFromBytes(bitmapBytes(-3)).height(), 3);
}

TEST(Bitmap, RefusesWhatIsNoBitmap)
{
    db::Blob truncated = bitmapBytes();
    truncated.resize(20);
    db::Blob png = bitmapBytes();
    png[0] = 0x89;
    db::Blob noSize = bitmapBytes(0);
    db::Blob headerBeyondData = bitmapBytes();
    put32(headerBeyondData, 14, 4000);
    // INT32_MIN has no positive counterpart in 32 bits, so it cannot be turned into a height as -3
    // can.
    for (const db::Blob& bytes : {db::Blob{}, truncated, png, noSize, headerBeyondData, bitmapBytes(INT32_MIN)})
        EXPECT_THROW(Bitmap::loadFromBytes(bytes), std::runtime_error);
}

} // namespace
} // namespace korvo::formulas
