/*
 * Draws into a row-by-row array of colours and writes it out as a bitmap file. fillRect overwrites
 * pixels, while paint blends a shape into what is already there through mix, so the order of
 * drawing calls matters. Both clip to the canvas, and their right and bottom edges are exclusive.
 * bitmapFile reads the pixels without changing them.
 */
#include "session/Canvas.h"

#include <algorithm>
#include <cmath>

namespace korvo::formulas {

// Cover must stay within 0 to 1 for the result to fit a byte: from 0 to 255 at 0.25 gives 63.75,
// rounded to 64.
Rgb mix(Rgb under, Rgb over, double cover)
{
    const auto channel = [cover](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * cover));
    };
    return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b)};
}

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the nearest position along the segment, held to its ends. For p (5,3) and a segment
    // from (0,0) to (4,0), 20/16 is cut to 1, so the distance is measured to (4,0). A segment
    // without length counts as point a, which avoids dividing by zero.
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), background)
{
}

void Canvas::fillRect(int left, int top, int right, int bottom, Rgb color)
{
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
            at(x, y) = color;
}

void Canvas::paint(const Shape& inside, int left, int top, int right, int bottom, Rgb color)
{
    constexpr int kSamples = 4;
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
            int hits = 0;
            // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875; 8 hits
            // of 16 blend halfway.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
            if (hits)
                at(x, y) = mix(at(x, y), color, hits / double(kSamples * kSamples));
        }
}

std::string Canvas::bitmapFile() const
{
    // Rows in the file are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes
    // 16.
    const int rowSize = (width_ * 3 + 3) / 4 * 4;
    std::string out;
    const auto put16 = [&out](std::uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto put32 = [&put16](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    out += "BM";
    put32(54 + rowSize * height_);
    put32(0);
    // The pixels start after the 14-byte file header and the 40-byte picture header.
    put32(54);
    put32(40);
    put32(width_);
    put32(height_);
    put16(1);
    put16(24);
    put32(0);
    put32(rowSize * height_);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = height_ - 1; y >= 0; --y) {   // bottom row first
        for (int x = 0; x < width_; ++x) {
            const Rgb& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
            out += static_cast<char>(p.b);
            out += static_cast<char>(p.g);
            out += static_cast<char>(p.r);
        }
        out.append(static_cast<std::size_t>(rowSize - width_ * 3), '\0');
    }
    return out;
}

} // namespace korvo::formulas
