/*
 * Measures text by reading character widths and line heights straight from TrueType files.
 * FontMetrics scales a shared FontFace from font units to millimetres; FontFace::For finds or
 * loads the face for a path and keeps it for good, so the raw pointers held by FontMetrics stay
 * valid. Loading turns the file's character map into ranges and fills the widths of the lowest
 * characters. After that a face changes only in others_, under its mutex, which lets threads share
 * it.
 */
#include "platform/report/FontMetrics.h"

#include "platform/report/FontFiles.h"
#include "platform/report/Units.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace korvo::report {

// The parts of a TrueType file that measuring needs: the em, the vertical extent of a line and
// each character's advance. Faces are read once per process and never freed.
class FontFace {
 public:
  static const FontFace& For(const ReportFont& font);

  double UnitsPerEm() const { return unitsPerEm_; }
  double Ascent() const { return ascent_; }
  double Descent() const { return descent_; }
  double Advance(char32_t c) const;

 private:
  // The rough face used when no file is installed: half an em per character.
  FontFace();
  explicit FontFace(const std::vector<std::uint8_t>& file);

  std::uint16_t GlyphOf(char32_t c) const;
  double AdvanceOfGlyph(std::uint16_t glyph) const;

  // These values stay in force for the rough face: a line is 905 + 212 = 1117 units high and a
  // character 500 wide.
  double unitsPerEm_ = 1000;
  double ascent_ = 905;
  double descent_ = 212;
  std::vector<std::uint16_t> advances_;
  std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> groups_;  // last char -> first char, first glyph
  std::vector<double> latinAdvances_;                                       // of U+0000..U+02FF
  mutable std::unordered_map<char32_t, double> others_;
  mutable std::mutex othersMutex_;
};

namespace {

// Reads big-endian numbers and checks the bounds before each read, so a damaged offset throws
// instead of reading past the end.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::uint16_t U16(std::size_t at) const {
    Need(at, 2);
    return static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
  }
  std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const { return std::uint32_t(U16(at)) << 16 | U16(at + 2); }
  void Need(std::size_t at, std::size_t count) const {
    if (at + count > bytes_.size()) throw std::runtime_error("font file cut short");
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
};

// Searches the directory of 16-byte records from byte 12 for the tag packed into a number, "head"
// being 0x68656164. The result is the table's offset from the start of the file.
std::optional<std::size_t> FindTable(const Reader& file, const char* tag) {
  const std::uint16_t tables = file.U16(4);
  const std::uint32_t wanted = std::uint32_t(std::uint8_t(tag[0])) << 24 | std::uint32_t(std::uint8_t(tag[1])) << 16 |
                               std::uint32_t(std::uint8_t(tag[2])) << 8 | std::uint8_t(tag[3]);
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (file.U32(record) == wanted) return file.U32(record + 8);
  }
  return std::nullopt;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes; the FontFace constructor then throws at its first
  // read and For falls back to the rough face.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

FontFace::FontFace() = default;

// Reads head (the em), hhea (line extent, metrics count), OS/2 (the extent Windows gives a
// line), hmtx (advances) and cmap (format 12, else format 4, both turned into ranges).
FontFace::FontFace(const std::vector<std::uint8_t>& bytes) {
  const Reader file(bytes);
  const auto head = FindTable(file, "head");
  const auto hhea = FindTable(file, "hhea");
  const auto hmtx = FindTable(file, "hmtx");
  const auto cmap = FindTable(file, "cmap");
  if (!head || !hhea || !hmtx || !cmap) throw std::runtime_error("not a TrueType font");
  unitsPerEm_ = file.U16(*head + 18);
  ascent_ = file.S16(*hhea + 4);
  // hhea stores the descent as a negative number; here it is a positive distance.
  descent_ = -file.S16(*hhea + 6);
  if (const auto os2 = FindTable(file, "OS/2")) {
    ascent_ = file.U16(*os2 + 74);
    descent_ = file.U16(*os2 + 76);
  }
  const std::uint16_t metrics = file.U16(*hhea + 34);
  for (std::size_t i = 0; i < metrics; ++i) advances_.push_back(file.U16(*hmtx + 4 * i));

  std::optional<std::size_t> format4, format12;
  const std::uint16_t encodings = file.U16(*cmap + 2);
  for (std::size_t i = 0; i < encodings; ++i) {
    const std::size_t record = *cmap + 4 + 8 * i;
    const std::uint16_t platform = file.U16(record), encoding = file.U16(record + 2);
    // Subtable offsets count from the start of cmap. When several Unicode subtables share a
    // format, the last one is used.
    const std::size_t at = *cmap + file.U32(record + 4);
    const std::uint16_t format = file.U16(at);
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (unicode && format == 12) format12 = at;
    if (unicode && format == 4) format4 = at;
  }
  if (format12) {
    const std::uint32_t count = file.U32(*format12 + 12);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t group = *format12 + 16 + 12 * i;
      // Keyed by the last character, so that GlyphOf finds a range with one lower_bound.
      groups_[file.U32(group + 4)] = {file.U32(group), file.U32(group + 8)};
    }
  } else if (format4) {
    // Each segment becomes ranges of consecutive glyphs, so both formats share one lookup.
    const std::size_t segments = file.U16(*format4 + 6) / 2;
    // The arrays follow one another, with two padding bytes after the first: for 3 segments they
    // start 14, 22, 28 and 34 bytes into the subtable.
    const std::size_t ends = *format4 + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                      offsets = deltas + 2 * segments;
    for (std::size_t s = 0; s < segments; ++s) {
      const std::uint32_t first = file.U16(starts + 2 * s), last = file.U16(ends + 2 * s);
      const std::uint16_t delta = file.U16(deltas + 2 * s), offset = file.U16(offsets + 2 * s);
      if (first > last || first == 0xFFFF) continue;
      // c is wider than 16 bits so that the loop can end when last is 0xFFFF.
      for (std::uint32_t c = first; c <= last; ++c) {
        std::uint16_t glyph = 0;
        if (offset == 0) {
          // Glyph numbers wrap at 65536: character 65 with delta 65508 gives glyph 37.
          glyph = static_cast<std::uint16_t>(c + delta);
        } else {
          // A non-zero offset counts bytes from its own place in the array. A raw 0 means no glyph
          // and takes no delta.
          const std::uint16_t raw = file.U16(offsets + 2 * s + offset + 2 * (c - first));
          glyph = raw == 0 ? 0 : static_cast<std::uint16_t>(raw + delta);
        }
        auto& slot = groups_[c];
        slot = {c, glyph};
      }
    }
  }
  // Has to come last, since it needs both advances_ and groups_.
  for (char32_t c = 0; c < 0x300; ++c) latinAdvances_.push_back(AdvanceOfGlyph(GlyphOf(c)));
}

const FontFace& FontFace::For(const ReportFont& font) {
  static std::mutex mutex;
  static auto* faces = new std::map<std::string, const FontFace*>();  // lives as long as the process
  const std::string path = FontFileFor(font);
  // Held while a file is read, so two threads never load the same face twice. A path that failed
  // is stored too and not tried again.
  const std::lock_guard lock(mutex);
  auto found = faces->find(path);
  if (found != faces->end()) return *found->second;
  const FontFace* face = nullptr;
  if (!path.empty()) {
    try {
      face = new FontFace(ReadFile(path));
    } catch (const std::exception&) {
      face = nullptr;  // an unreadable file measures as no file at all
    }
  }
  if (face == nullptr) face = new FontFace();
  faces->emplace(path, face);
  return *face;
}

std::uint16_t FontFace::GlyphOf(char32_t c) const {
  // The first range ending at or after c is the only one that can hold it; if it starts beyond c,
  // the character gets glyph 0, the missing glyph.
  const auto group = groups_.lower_bound(c);
  if (group == groups_.end() || group->second.first > c) return 0;
  return static_cast<std::uint16_t>(group->second.second + (c - group->second.first));
}

double FontFace::AdvanceOfGlyph(std::uint16_t glyph) const {
  if (advances_.empty()) return unitsPerEm_ / 2;
  // Glyphs past the end of the table share its last width: with 3 records, glyph 10 takes record
  // 2.
  return advances_[std::min<std::size_t>(glyph, advances_.size() - 1)];
}

double FontFace::Advance(char32_t c) const {
  if (advances_.empty()) return unitsPerEm_ / 2;
  if (c < latinAdvances_.size()) return latinAdvances_[c];
  const std::lock_guard lock(othersMutex_);
  auto found = others_.find(c);
  if (found == others_.end()) found = others_.emplace(c, AdvanceOfGlyph(GlyphOf(c))).first;
  return found->second;
}

// at must be below text.size(). It moves by at least one byte on every path, so a loop over bad
// text still ends.
char32_t NextChar(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0 || at + extra >= text.size()) {
    ++at;
    return 0xFFFD;
  }
  // The mask keeps the 5, 4 or 3 payload bits of the lead byte: C3 A9 gives 3 << 6 | 0x29 =
  // U+00E9.
  char32_t c = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    c = c << 6 | (byte(at + i) & 0x3F);
  }
  at += extra + 1;
  return c;
}

FontMetrics::FontMetrics(const ReportFont& font)
    : face_(&FontFace::For(font)), mmPerUnit_(PointsToMm(font.points) / face_->UnitsPerEm()) {}
FontMetrics::~FontMetrics() = default;
FontMetrics::FontMetrics(FontMetrics&&) noexcept = default;
FontMetrics& FontMetrics::operator=(FontMetrics&&) noexcept = default;

double FontMetrics::Width(std::string_view text) const {
  double units = 0;
  for (std::size_t at = 0; at < text.size();) units += face_->Advance(NextChar(text, at));
  return units * mmPerUnit_;
}

double FontMetrics::Advance(char32_t c) const { return face_->Advance(c) * mmPerUnit_; }
double FontMetrics::Ascent() const { return face_->Ascent() * mmPerUnit_; }
double FontMetrics::LineHeight() const { return (face_->Ascent() + face_->Descent()) * mmPerUnit_; }

}  // namespace korvo::report
