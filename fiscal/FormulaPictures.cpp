/*
 * Draws three button glyphs in memory and returns each as the contents of a bitmap file. Each
 * function starts from a canvas filled with the transparent colour and paints over it; later
 * shapes cover earlier ones, so the order of the calls matters.
 */
#include "fiscal/FormulaPictures.h"

#include "session/Canvas.h"

#include <cmath>

namespace korvo::formulas {

namespace {

constexpr int kSize = 16;
constexpr Rgb kTransparent{0xFF, 0x00, 0xFF};
constexpr Rgb kNavy{0x1F, 0x3A, 0x7A};
constexpr Rgb kGlass{0xCF, 0xE4, 0xF7};
constexpr Rgb kGreen{0x1E, 0x8C, 0x2E};
constexpr Rgb kPaper{0xFF, 0xFF, 0xFF};
constexpr Rgb kLine{0x55, 0x6B, 0x8F};

Canvas blank() { return Canvas(kSize, kSize, kTransparent); }

// A stroke with round ends, twice halfWidth thick: 1.6 gives 3.2 pixels.
Shape segment(Point a, Point b, double halfWidth)
{
    return [=](double x, double y) { return distanceToSegment({x, y}, a, b) <= halfWidth; };
}

Shape disc(Point centre, double radius)
{
    return [=](double x, double y) { return std::hypot(x - centre.x, y - centre.y) <= radius; };
}

} // namespace

std::string PesqCampoPicture()
{
    Canvas canvas = blank();
    canvas.paint(disc({6.5, 6.5}, 5.5), 0, 0, kSize, kSize, kNavy);
    // The smaller disc leaves a navy rim of 5.5 - 3.8 = 1.7 pixels.
    canvas.paint(disc({6.5, 6.5}, 3.8), 0, 0, kSize, kSize, kGlass);
    canvas.paint(segment({10.5, 10.5}, {14.2, 14.2}, 1.6), 0, 0, kSize, kSize, kNavy);
    return canvas.bitmapFile();
}

std::string ValidarFormulaPicture()
{
    Canvas canvas = blank();
    canvas.paint(segment({2.5, 8.5}, {6.2, 12.2}, 1.6), 0, 0, kSize, kSize, kGreen);
    canvas.paint(segment({6.2, 12.2}, {13.5, 3.5}, 1.6), 0, 0, kSize, kSize, kGreen);
    return canvas.bitmapFile();
}

std::string FormulaPadraoPicture()
{
    Canvas canvas = blank();
    canvas.fillRect(2, 1, 14, 15, kLine);
    // One pixel smaller on each side, which leaves the first rectangle visible as a frame.
    canvas.fillRect(3, 2, 13, 14, kPaper);
    for (int y : {4, 7, 10})
        canvas.fillRect(5, y, 11, y + 1, kLine);
    canvas.fillRect(5, 12, 9, 13, kLine);
    return canvas.bitmapFile();
}

} // namespace korvo::formulas
