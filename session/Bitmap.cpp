/*
 * Checks a bitmap file's headers and takes the picture size from them, without decoding pixels.
 * loadFromBytes tests the total length first, so that the fixed offsets read by read16 and read32
 * exist, then the sizes the file declares. Only when everything passes are the bytes copied into
 * the result.
 */
#include "session/Bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace korvo::formulas {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;   // the smallest picture header

// Values in the file are little-endian; the caller must make sure that four bytes exist from this
// offset.
std::uint32_t read32(const db::Blob& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t read16(const db::Blob& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

[[noreturn]] void notABitmap(const char* why) { throw std::runtime_error(std::string("Bitmap image is not valid: ") + why); }

} // namespace

Bitmap Bitmap::loadFromBytes(const db::Blob& bytes)
{
    if (bytes.size() < kFileHeaderSize + kCoreHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        notABitmap("no bitmap header");
    const std::uint32_t pixelsAt = read32(bytes, 10);
    const std::uint32_t headerSize = read32(bytes, kFileHeaderSize);
    if (headerSize < kCoreHeaderSize || kFileHeaderSize + headerSize > bytes.size() || pixelsAt > bytes.size())
        notABitmap("sizes beyond the data");
    Bitmap bitmap;
    // The 12-byte header holds 16-bit unsigned sizes, the larger ones 32-bit signed sizes.
    if (headerSize == kCoreHeaderSize) {
        bitmap.width_ = read16(bytes, kFileHeaderSize + 4);
        bitmap.height_ = read16(bytes, kFileHeaderSize + 6);
    } else {
        bitmap.width_ = static_cast<std::int32_t>(read32(bytes, kFileHeaderSize + 4));
        const std::int64_t height = static_cast<std::int32_t>(read32(bytes, kFileHeaderSize + 8));
        // The magnitude of INT32_MIN is 2147483648, which does not fit the int height, so it is
        // refused before the sign is dropped.
        if (height == INT32_MIN)
            notABitmap("no picture size");
        bitmap.height_ = static_cast<int>(std::llabs(height));   // negative: top-down
    }
    if (bitmap.width_ <= 0 || bitmap.height_ <= 0)
        notABitmap("no picture size");
    bitmap.bytes_ = bytes;
    return bitmap;
}

} // namespace korvo::formulas
