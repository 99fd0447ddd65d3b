#include "errors/MessagePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvo::formulas {

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kNavy{0x00, 0x00, 0x80};
constexpr Rgb kBandTop{0x2A, 0x5C, 0xB0};
constexpr Rgb kBandBottom{0x12, 0x3A, 0x7A};
constexpr Rgb kFrame{0x12, 0x3A, 0x7A};

Rgb mix(Rgb under, Rgb over, double cover)
{
    const auto channel = [cover](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * cover));
    };
    return {channel(under.r, over.r), channel(under.g, over.g), channel(under.b, over.b)};
}

// Whether a point (in pixels, y downwards) lies inside a shape.
using Shape = std::function<bool(double x, double y)>;

// A picture in memory: fills and anti-aliased shapes, then the bitmap file's bytes.
class Canvas {
public:
    Canvas(int width, int height, Rgb background)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), background)
    {
    }

    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    void fillRect(int left, int top, int right, int bottom, Rgb color)
    {
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
                at(x, y) = color;
    }

    // Paints the shape within the box, each pixel by the share of 4 x 4 samples inside it.
    void paint(const Shape& inside, int left, int top, int right, int bottom, Rgb color)
    {
        constexpr int kSamples = 4;
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                if (hits)
                    at(x, y) = mix(at(x, y), color, hits / double(kSamples * kSamples));
            }
    }

    std::string bitmapFile() const
    {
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

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

struct Point {
    double x, y;
};

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The distance from p to an ellipse's outline, measured along the ray from its centre (close
// enough for strokes on nearly round ellipses).
double distanceToEllipse(Point p, Point centre, double rx, double ry)
{
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    const double reach = std::hypot(dx / rx, dy / ry);
    if (reach == 0)
        return std::min(rx, ry);
    return std::hypot(dx, dy) * std::abs(1 - 1 / reach);
}

// The capital letters of "KORVO" as strokes of half-width `pen` in a box of height `height`,
// the origin at the box's top left. Returns the box's width.
struct Letter {
    double width;                                        // in letter heights
    bool (*inside)(Point p, double height, double pen);  // p relative to the box
};

bool letterK(Point p, double h, double s)
{
    const double w = 0.72 * h;
    return distanceToSegment(p, {s, s}, {s, h - s}) <= s ||
           distanceToSegment(p, {s, 0.6 * h}, {w - s, s}) <= s ||
           distanceToSegment(p, {0.3 * w, 0.44 * h}, {w - s, h - s}) <= s;
}

bool letterO(Point p, double h, double s)
{
    const double w = 0.8 * h;
    return distanceToEllipse(p, {w / 2, h / 2}, w / 2 - s, h / 2 - s) <= s;
}

bool letterR(Point p, double h, double s)
{
    const double w = 0.72 * h;
    const double join = 0.55 * w, waist = 0.53 * h;
    const double bowlRy = (waist - s) / 2, bowlRx = w - s - join;
    const bool bowl = p.x >= join && distanceToEllipse(p, {join, s + bowlRy}, bowlRx, bowlRy) <= s;
    return bowl || distanceToSegment(p, {s, s}, {s, h - s}) <= s ||
           distanceToSegment(p, {s, s}, {join, s}) <= s ||
           distanceToSegment(p, {s, waist}, {join, waist}) <= s ||
           distanceToSegment(p, {0.5 * w, waist}, {w - s, h - s}) <= s;
}

bool letterV(Point p, double h, double s)
{
    const double w = 0.76 * h;
    return distanceToSegment(p, {s, s}, {w / 2, h - s}) <= s ||
           distanceToSegment(p, {w / 2, h - s}, {w - s, s}) <= s;
}

constexpr Letter kKorvo[] = {{0.72, letterK}, {0.8, letterO}, {0.72, letterR}, {0.76, letterV}, {0.8, letterO}};
constexpr double kLetterGap = 0.14;   // in letter heights
constexpr double kSlant = 0.22;       // italic: horizontal shift per unit of height

// "KORVO" in italic capitals with its box's top left at (left, top).
void drawName(Canvas& canvas, double left, double top, double height, Rgb color)
{
    const double pen = 0.095 * height;
    double x = left;
    for (const Letter& letter : kKorvo) {
        const double width = letter.width * height;
        const Shape inside = [=](double px, double py) {
            const double upright = px - x - kSlant * (top + height - py);   // undo the slant
            return letter.inside({upright, py - top}, height, pen);
        };
        canvas.paint(inside, static_cast<int>(x) - 1, static_cast<int>(top) - 1,
                     static_cast<int>(x + width + kSlant * height) + 2, static_cast<int>(top + height) + 2, color);
        x += width + kLetterGap * height;
    }
}

double nameWidth(double height)
{
    double width = 0;
    for (const Letter& letter : kKorvo)
        width += letter.width * height;
    return width + kLetterGap * height * 4 + kSlant * height;
}

} // namespace

std::string MessageBackgroundPicture()
{
    constexpr int kBand = 152;
    Canvas canvas(kMessageBackgroundWidth, kMessageBackgroundHeight, kWhite);
    for (int y = 0; y < kMessageBackgroundHeight; ++y)
        canvas.fillRect(0, y, kBand, y + 1, mix(kBandTop, kBandBottom, y / double(kMessageBackgroundHeight - 1)));
    constexpr double kNameHeight = 25;
    drawName(canvas, (kBand - nameWidth(kNameHeight)) / 2, 84, kNameHeight, kWhite);
    canvas.fillRect(0, 0, kMessageBackgroundWidth, 1, kFrame);
    canvas.fillRect(0, kMessageBackgroundHeight - 1, kMessageBackgroundWidth, kMessageBackgroundHeight, kFrame);
    canvas.fillRect(0, 0, 1, kMessageBackgroundHeight, kFrame);
    canvas.fillRect(kMessageBackgroundWidth - 1, 0, kMessageBackgroundWidth, kMessageBackgroundHeight, kFrame);
    return canvas.bitmapFile();
}

std::string MessageIconPicture()
{
    Canvas canvas(kMessageIconWidth, kMessageIconHeight, kWhite);
    const Point centre{kMessageIconWidth / 2.0, kMessageIconHeight / 2.0};
    const double radius = 22.5;
    canvas.paint([=](double x, double y) { return std::hypot(x - centre.x, y - centre.y) <= radius; }, 0, 0,
                 kMessageIconWidth, kMessageIconHeight, kNavy);
    const Point top{centre.x, 11.5}, bottom{centre.x, 29};
    canvas.paint([=](double x, double y) { return distanceToSegment({x, y}, top, bottom) <= 3.4; }, 0, 0,
                 kMessageIconWidth, kMessageIconHeight, kWhite);
    canvas.paint([=](double x, double y) { return std::hypot(x - centre.x, y - 37) <= 3.6; }, 0, 0,
                 kMessageIconWidth, kMessageIconHeight, kWhite);
    return canvas.bitmapFile();
}

} // namespace korvo::formulas
