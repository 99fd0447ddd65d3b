/*
 * Builds an uncompressed 24-bit bitmap in memory, byte by byte: file header, info header, then the
 * pixel rows. The two helpers write every multi-byte header field low byte first, as the format
 * demands, whatever the byte order of the machine. The headers state sizes computed from width and
 * height, so the pixel loops must write exactly that many bytes.
 */
#include "server/DemoLogo.h"

namespace korvo::server {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, std::uint16_t(v));
    put16(out, std::uint16_t(v >> 16));
}

} // namespace

// A navy band on the left with a white chevron, white on the right with a thin navy frame.
std::vector<std::uint8_t> demoLogoBitmap()
{
    constexpr int width = 96;
    constexpr int height = 32;
    // Bitmap rows are padded to a multiple of four bytes. For 96 pixels, 288 bytes is already a
    // multiple, so the padding loop below adds nothing until the width changes.
    constexpr int rowSize = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // Headers of 14 and 40 bytes come before the pixels: 54 + 288 * 32 = 9270 bytes in all.
    put32(out, 54 + rowSize * height);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, width);
    // A positive height means rows are stored bottom-up, so y = 0 below is the lowest row of the
    // picture.
    put32(out, height);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, rowSize * height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool band = x < width / 3;
            // Distance to the nearer horizontal edge, which mirrors the chevron: rows 0 and 31
            // give 0, rows 15 and 16 give 15. Its outer stroke therefore moves from x = 6 at the
            // edges to x = 21 in the middle.
            const int dy = y < height / 2 ? y : height - 1 - y;
            const bool chevron = band && (x - 6 == dy || x - 7 == dy || x - 14 == dy || x - 15 == dy);
            // The frame is tested first, so it stays navy where the chevron would touch the top
            // and bottom rows.
            const bool navy = frame || (band && !chevron);
            out.push_back(navy ? 0x6A : 0xFF); // blue, green, red
            out.push_back(navy ? 0x24 : 0xFF);
            out.push_back(navy ? 0x0A : 0xFF);
        }
        for (int pad = width * 3; pad < rowSize; ++pad)
            out.push_back(0);
    }
    return out;
}

} // namespace korvo::server
