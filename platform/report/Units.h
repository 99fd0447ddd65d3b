// Lengths of a report. A report is designed either in millimetres or in screen pixels at 96 dots
// per inch (a report at zoom 100 %); layout works in millimetres, fonts in points.
#pragma once

namespace korvo::report {

enum class Units { Millimetres, Pixels };

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPixelsPerInch = 96.0;
inline constexpr double kPointsPerInch = 72.0;

constexpr double PixelsToMm(double pixels) { return pixels * kMmPerInch / kPixelsPerInch; }
constexpr double MmToPixels(double mm) { return mm * kPixelsPerInch / kMmPerInch; }
constexpr double PointsToMm(double points) { return points * kMmPerInch / kPointsPerInch; }

constexpr double ToMm(Units units, double length) {
  return units == Units::Pixels ? PixelsToMm(length) : length;
}
constexpr double FromMm(Units units, double mm) {
  return units == Units::Pixels ? MmToPixels(mm) : mm;
}

}  // namespace korvo::report
