/*
 * Maps a font family and style to the path of a font file through a fixed table. The family picks
 * a folder and a set of four files, the style picks one of the four, and the path is given only if
 * that file exists.
 */
#include "platform/report/FontFiles.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace korvo::report {

namespace {

struct Stand {
  std::string_view family;      // as reports name it, compared ignoring case
  std::string_view folder;
  std::array<std::string_view, 4> files;  // regular, bold, italic, bold italic
};

constexpr std::string_view kLiberation = "/usr/share/fonts/truetype/liberation/";
constexpr std::string_view kDejaVu = "/usr/share/fonts/truetype/dejavu/";

constexpr std::array<std::string_view, 4> kSans{"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                                "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"};
constexpr std::array<std::string_view, 4> kSerif{"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                                                 "LiberationSerif-Italic.ttf", "LiberationSerif-BoldItalic.ttf"};
constexpr std::array<std::string_view, 4> kMono{"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf",
                                                "LiberationMono-Italic.ttf", "LiberationMono-BoldItalic.ttf"};
constexpr std::array<std::string_view, 4> kVerdana{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                                   "DejaVuSans-BoldOblique.ttf"};

// Liberation fonts keep the widths of the Windows core fonts; DejaVu Sans is close to Verdana.
constexpr std::array kStands{
    Stand{"Arial", kLiberation, kSans},           Stand{"MS Sans Serif", kLiberation, kSans},
    Stand{"Microsoft Sans Serif", kLiberation, kSans}, Stand{"Helvetica", kLiberation, kSans},
    Stand{"Liberation Sans", kLiberation, kSans}, Stand{"Times New Roman", kLiberation, kSerif},
    Stand{"Courier New", kLiberation, kMono},     Stand{"Verdana", kDejaVu, kVerdana},
    Stand{"Tahoma", kDejaVu, kVerdana},
};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char above 127 can be; hence the
    // casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string FontFileFor(const ReportFont& font) {
  // The fallback is simply the first entry, so Arial must stay at the head of kStands.
  const Stand* stand = &kStands.front();  // a family we do not know is drawn as Arial
  for (const Stand& candidate : kStands) {
    if (SameName(candidate.family, font.family)) stand = &candidate;
  }
  // Regular is 0, bold 1, italic 2 and both 3, the order of Stand::files: "arial" in bold italic
  // gives LiberationSans-BoldItalic.ttf.
  const int style = (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
  std::string path = std::string(stand->folder) + std::string(stand->files[style]);
  std::error_code ignored;
  // With an error_code, a path that cannot be checked counts as missing instead of throwing. A
  // missing style gives an empty path even when the family's regular file is there.
  return std::filesystem::exists(path, ignored) ? path : std::string();
}

}  // namespace korvo::report
