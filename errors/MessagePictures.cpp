/*
 * Draws both pictures on a Canvas and returns its bitmap bytes. A shape is a yes-or-no test on a
 * point; Canvas::paint gets that test, a pixel box and a colour. Letters are unions of strokes,
 * each a distance compared with the pen's half-width. Later paint covers earlier paint, so the
 * order of calls matters. drawName and nameWidth read the same letter table, which keeps the name
 * and its measured width in step.
 */
#include "errors/MessagePictures.h"

#include "session/Canvas.h"

#include <algorithm>
#include <cmath>

namespace korvo::formulas {

namespace {

constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kNavy{0x00, 0x00, 0x80};
constexpr Rgb kBandTop{0x2A, 0x5C, 0xB0};
constexpr Rgb kBandBottom{0x12, 0x3A, 0x7A};
constexpr Rgb kFrame{0x12, 0x3A, 0x7A};

// The distance from p to an ellipse's outline, measured along the ray from its centre (close
// enough for strokes on nearly round ellipses).
double distanceToEllipse(Point p, Point centre, double rx, double ry)
{
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    const double reach = std::hypot(dx / rx, dy / ry);
    // At the centre 1 / reach would divide by zero; the shorter radius is the distance to the
    // nearest outline.
    if (reach == 0)
        return std::min(rx, ry);
    // reach is 1 on the outline. With rx = 10 and p 20 to the right of the centre, reach is 2 and
    // the result 20 * |1 - 1/2| = 10.
    return std::hypot(dx, dy) * std::abs(1 - 1 / reach);
}

// The capital letters of "KORVO" as strokes of half-width `pen` in a box of height `height`,
// the origin at the box's top left. Returns the box's width.
struct Letter {
    // Each letter function repeats this factor in its own w, so the two must change together.
    double width;                                        // in letter heights
    bool (*inside)(Point p, double height, double pen);  // p relative to the box
};

bool letterK(Point p, double h, double s)
{
    const double w = 0.72 * h;
    // Centre lines are inset by s so that the strokes stay in the box. The lower leg starts within
    // the upper arm's stroke, which closes the joint.
    return distanceToSegment(p, {s, s}, {s, h - s}) <= s ||
           distanceToSegment(p, {s, 0.6 * h}, {w - s, s}) <= s ||
           distanceToSegment(p, {0.3 * w, 0.44 * h}, {w - s, h - s}) <= s;
}

bool letterO(Point p, double h, double s)
{
    const double w = 0.8 * h;
    // Radii are shortened by s so the stroke's outer edge touches the box: at h = 25 and s =
    // 2.375, rx is 10 - 2.375 = 7.625.
    return distanceToEllipse(p, {w / 2, h / 2}, w / 2 - s, h / 2 - s) <= s;
}

bool letterR(Point p, double h, double s)
{
    const double w = 0.72 * h;
    const double join = 0.55 * w, waist = 0.53 * h;
    const double bowlRy = (waist - s) / 2, bowlRx = w - s - join;
    // The test on p.x keeps the right half of the ellipse, whose top (y = s) and bottom (y =
    // waist) meet the two horizontal strokes.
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
            // The shift is zero at the letter's foot and largest at its top, 5.5 pixels for height
            // 25.
            const double upright = px - x - kSlant * (top + height - py);   // undo the slant
            return letter.inside({upright, py - top}, height, pen);
        };
        // Truncating the coordinates could clip an edge, hence the extra pixels; the right side
        // also allows for the slant.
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
    // Five letters have 4 gaps, so a letter added to kKorvo changes that factor. At height 25 the
    // width is (3.8 + 0.56 + 0.22) * 25 = 114.5.
    return width + kLetterGap * height * 4 + kSlant * height;
}

} // namespace

std::string MessageBackgroundPicture()
{
    constexpr int kBand = 152;
    Canvas canvas(kMessageBackgroundWidth, kMessageBackgroundHeight, kWhite);
    // The share runs from 0 in the first row to 1 in the last; without the double, integer
    // division would give 0 in all rows but the last.
    for (int y = 0; y < kMessageBackgroundHeight; ++y)
        canvas.fillRect(0, y, kBand, y + 1, mix(kBandTop, kBandBottom, y / double(kMessageBackgroundHeight - 1)));
    constexpr double kNameHeight = 25;
    drawName(canvas, (kBand - nameWidth(kNameHeight)) / 2, 84, kNameHeight, kWhite);
    // Drawn last, so the frame covers the band's edges. The far bounds lie one past the last
    // pixel.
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
    // The bar covers y from 8.1 to 32.4 and the dot below from 33.4 to 40.6, a gap of one pixel.
    const Point top{centre.x, 11.5}, bottom{centre.x, 29};
    canvas.paint([=](double x, double y) { return distanceToSegment({x, y}, top, bottom) <= 3.4; }, 0, 0,
                 kMessageIconWidth, kMessageIconHeight, kWhite);
    canvas.paint([=](double x, double y) { return std::hypot(x - centre.x, y - 37) <= 3.6; }, 0, 0,
                 kMessageIconWidth, kMessageIconHeight, kWhite);
    return canvas.bitmapFile();
}

} // namespace korvo::formulas
