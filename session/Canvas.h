// A picture drawn in memory: rectangles and anti-aliased shapes on a background, handed out as
// the bytes of a 24-bit Windows bitmap file (what ui::Image and a button's glyph take).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvo::formulas {

struct Rgb {
    std::uint8_t r, g, b;
};

// under blended towards over by cover (0: under, 1: over).
Rgb mix(Rgb under, Rgb over, double cover);

struct Point {
    double x, y;
};

double distanceToSegment(Point p, Point a, Point b);

// Whether a point (in pixels, y downwards) lies inside a shape.
using Shape = std::function<bool(double x, double y)>;

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    void fillRect(int left, int top, int right, int bottom, Rgb color);
    // Paints the shape within the box, each pixel by the share of 4 x 4 samples inside it.
    void paint(const Shape& inside, int left, int top, int right, int bottom, Rgb color);

    std::string bitmapFile() const;

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

} // namespace korvo::formulas
