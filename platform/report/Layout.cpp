/*
 * Breaks a report into pages of positioned runs, one page per NextPage call, in millimetres. Bands
 * go through two steps: Measure runs the band's handler and fixes its texts as lines in a Cut, and
 * Emit turns the Cut into runs on the page. TakeNextBand supplies the detail band once per data
 * row and then the summary; a band that does not fit waits in pending_ for the next call. The data
 * is rewound only in the constructor, so a Layout serves a single pass.
 */
#include "platform/report/Layout.h"

#include "platform/report/Picture.h"
#include "platform/report/ReportData.h"
#include "platform/report/TextBreak.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvo::report {

namespace {

// Added to the room in comparisons: 0.1 + 0.2 comes out slightly above 0.3 and would otherwise
// push a band that fits to the next page.
constexpr double kSlack = 1e-6;  // millimetres that equal on paper but not in the last bits

std::string TwoDigits(int n) {
  char text[16];  // room for any int
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

std::string DateOf(const Moment& m) {
  char text[40];  // room for any three ints
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", m.day, m.month, m.year);
  return text;
}

std::string TimeOf(const Moment& m) { return TwoDigits(m.hour) + ":" + TwoDigits(m.minute) + ":" + TwoDigits(m.second); }

// The search goes on behind the inserted text, so a replacement holding the searched text is not
// replaced again. The searched text must not be empty.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

Layout::Layout(Report& report, Resources& resources, const LayoutOptions& options)
    : report_(report), resources_(resources), options_(options) {
  // Runs first, so that bands, widths and data changed by the handler are the ones used below.
  if (report_.OnBeforePrint) report_.OnBeforePrint(report_);
  header_ = FindBand(BandKind::PageHeader);
  columnHeader_ = FindBand(BandKind::ColumnHeader);
  detail_ = FindBand(BandKind::Detail);
  summary_ = FindBand(BandKind::Summary);
  footer_ = FindBand(BandKind::PageFooter);
  bandWidth_ = report_.ToMm(report_.BandWidth());
  if (report_.data) {
    // An earlier Layout may have read the data to its end. From here on hasRow_ says whether the
    // data stands on a row not yet taken.
    report_.data->Rewind();
    hasRow_ = report_.data->Next();
  }
}

Layout::~Layout() = default;

const Band* Layout::FindBand(BandKind kind) const {
  for (const auto& band : report_.Bands()) {
    if (band->Kind() == kind) return band.get();
  }
  return nullptr;
}

// The first call gives a page even when there are no rows, since done_ is only found out while a
// page is being filled.
bool Layout::NextPage(Page& page) {
  if (done_) return false;
  StartPage(page);
  const double room = limit_ - y_;  // for detail and summary bands on this page
  bool fresh = true;                // none of them on the page yet
  while (true) {
    if (!pending_ && !TakeNextBand()) break;
    const double need = Need(*pending_);
    if (y_ + need <= limit_ + kSlack) {
      y_ += Emit(*pending_, y_, limit_, true, page);
      pending_.reset();
      fresh = false;
      continue;
    }
    // A band that a page can hold goes whole to the next page; a taller one starts here when a
    // line of it fits, and goes on over the next pages.
    if (!fresh && (need <= room + kSlack || !StartsHere(*pending_, limit_ - y_))) break;
    // This part takes the page down to limit_. Lines left over keep the band in pending_ and go on
    // below the next page's headers.
    y_ += Emit(*pending_, y_, limit_, false, page);
    if (std::all_of(pending_->pieces.begin(), pending_->pieces.end(),
                    [](const Piece& p) { return p.next >= p.lines.size(); }))
      pending_.reset();
    break;
  }
  FinishPage(page);
  return true;
}

bool Layout::TakeNextBand() {
  while (true) {
    if (hasRow_) {
      // The texts must be read before Next moves to the following row. Without a detail band the
      // rows are still read through.
      pending_ = detail_ ? Measure(*detail_) : Cut();
      hasRow_ = report_.data->Next();
    } else if (!summaryDone_) {
      summaryDone_ = true;
      pending_ = summary_ ? Measure(*summary_) : Cut();
    } else {
      done_ = true;
      return false;
    }
    if (!pending_->Empty()) return true;
    pending_.reset();  // a band with nothing to print takes no room
  }
}

// Asked only for a band taller than a page. The declared height must fit, so that fixed items are
// not cut, and at least one stretching text must get a line.
bool Layout::StartsHere(const Cut& cut, double room) const {
  if (cut.height > room + kSlack) return false;
  for (const Piece& piece : cut.pieces) {
    if (Stretches(piece) && LinesThatFit(piece, room) > 0) return true;
  }
  return false;
}

bool Layout::Stretches(const Piece& piece) { return piece.item->stretch && piece.item->wordWrap; }

std::size_t Layout::LinesThatFit(const Piece& piece, double room) const {
  const double lineHeight = metrics_[static_cast<std::size_t>(piece.font)]->LineHeight();
  // Room 50, top 2, below 3 and lines of 4 give floor(45 / 4) = 11. A negative result is raised to
  // 0 before the cast, which would be undefined for it.
  const double lines = std::floor((room - piece.top - piece.below + kSlack) / lineHeight);
  return std::min(piece.lines.size() - piece.next, static_cast<std::size_t>(std::max(0.0, lines)));
}

void Layout::StartPage(Page& page) {
  page.items.clear();
  page.number = ++pageNumber_;
  page.width = report_.PageWidth();
  page.height = report_.PageHeight();
  page.orientation = report_.orientation;
  y_ = report_.marginTop;
  // An enabled footer keeps its room whether or not it prints on this page: height 297, bottom
  // margin 10 and footer 12 put limit_ at 275.
  const double footerHeight = footer_ && footer_->enabled ? report_.ToMm(footer_->height) : 0;
  limit_ = page.height - report_.marginBottom - footerHeight;
  if (header_ && (pageNumber_ > 1 || report_.headerOnFirstPage)) y_ += PlaceWhole(header_, y_, page);
  if (columnHeader_) y_ += PlaceWhole(columnHeader_, y_, page);
}

void Layout::FinishPage(Page& page) {
  // The footer stands at limit_ however short the content is. done_ is true once TakeNextBand has
  // found nothing left, which marks the last page.
  if (footer_ && (!done_ || report_.footerOnLastPage)) PlaceWhole(footer_, limit_, page);
}

double Layout::PlaceWhole(const Band* band, double top, Page& page) {
  // Measured anew for each page, so that texts carry the current page number. The handler may
  // switch the band on or off, so enabled is tested afterwards.
  Cut cut = Measure(*band);
  return band->enabled ? Emit(cut, top, top + Need(cut), true, page) : 0;
}

// metrics_ runs parallel to resources_.fonts and is filled up to the index asked for. Holding
// pointers keeps earlier references valid while the vector grows.
const FontMetrics& Layout::MetricsOf(int font) {
  while (metrics_.size() <= static_cast<std::size_t>(font))
    metrics_.push_back(std::make_unique<FontMetrics>(resources_.fonts[metrics_.size()]));
  return *metrics_[static_cast<std::size_t>(font)];
}

double Layout::X(double left) const { return report_.marginLeft + left; }

std::string Layout::TextOf(const TextItem& item) {
  switch (item.Kind()) {
    case ItemKind::Label:
      return static_cast<const Label&>(item).caption;
    case ItemKind::DataText: {
      if (!report_.data) return {};
      // The field is looked up once per item and its index kept for the whole layout; a negative
      // index prints as empty text.
      auto found = fields_.find(&item);
      if (found == fields_.end())
        found = fields_.emplace(&item, report_.data->FieldIndex(static_cast<const DataText&>(item).field)).first;
      return found->second < 0 ? std::string() : report_.data->Text(found->second);
    }
    case ItemKind::SystemText: {
      const auto& system = static_cast<const SystemText&>(item);
      const Moment& m = options_.moment;
      switch (system.value) {
        case SystemValue::DateTime: return system.text + DateOf(m) + " " + TimeOf(m);
        case SystemValue::Date: return system.text + DateOf(m);
        case SystemValue::Time: return system.text + TimeOf(m);
        case SystemValue::PageNumber: return system.text + std::to_string(pageNumber_);
        case SystemValue::PageOfPages: {
          std::string value = system.pageOfPages;
          // "{page} / {pages}" on page 2 of 5 gives "2 / 5"; the closing brace keeps this search
          // from touching {pages}.
          ReplaceAll(value, "{page}", std::to_string(pageNumber_));
          ReplaceAll(value, "{pages}", options_.totalPages > 0 ? std::to_string(options_.totalPages) : "?");
          return system.text + value;
        }
      }
      return system.text;
    }
    default:
      return {};
  }
}

Layout::Piece Layout::MeasureText(const TextItem& item) {
  Piece piece;
  piece.item = &item;
  piece.font = resources_.FontId(item.font);
  const FontMetrics& metrics = MetricsOf(piece.font);
  const std::string text = TextOf(item);
  double width = report_.ToMm(item.width);
  if (item.autoSize) {
    piece.lines.push_back(FitLine(text, 1e9, metrics));
    width = metrics.Width(piece.lines.front());
  } else if (item.wordWrap) {
    piece.lines = WrapText(text, width, metrics);
    if (!item.stretch) {
      // Keeps only the lines that fit the item's height, but at least one: height 13 with lines of
      // 4 keeps 3. clamp relies on WrapText giving at least one line.
      const auto fit = static_cast<std::size_t>(std::floor((report_.ToMm(item.height) + kSlack) / metrics.LineHeight()));
      piece.lines.resize(std::clamp<std::size_t>(fit, 1, piece.lines.size()));
    }
  } else {
    piece.lines.push_back(FitLine(text, width, metrics));
  }
  switch (item.anchor) {
    case Anchor::None: piece.left = report_.ToMm(item.left); break;
    case Anchor::Left: piece.left = 0; break;
    // For auto-sized text this is the measured width, so the text ends at the band's right edge:
    // 190 - 30 = 160.
    case Anchor::Right: piece.left = bandWidth_ - width; break;
    case Anchor::Fill: piece.left = 0, width = bandWidth_; break;
  }
  piece.width = width;
  piece.top = report_.ToMm(item.top);
  piece.height = item.autoSize ? metrics.LineHeight() : report_.ToMm(item.height);
  // The gap under the item, kept when its text grows: band height 20, top 5 and item height 10
  // leave 5.
  piece.below = std::max(0.0, report_.ToMm(item.Parent().height) - piece.top - piece.height);
  return piece;
}

Layout::Cut Layout::Measure(const Band& band) {
  // Must come first: the handler may change the height, the enabled flags or the texts read below.
  if (band.OnBeforePrint) band.OnBeforePrint(const_cast<Band&>(band));
  Cut cut;
  cut.band = &band;
  if (!band.enabled) return cut;
  cut.height = report_.ToMm(band.height);
  for (const auto& item : band.Items()) {
    if (!item->enabled) continue;
    if (item->Kind() == ItemKind::Image || item->Kind() == ItemKind::Shape)
      cut.others.push_back(item.get());
    else
      cut.pieces.push_back(MeasureText(static_cast<const TextItem&>(*item)));
  }
  return cut;
}

// A first part needs at least the band's height, a later one only its remaining lines. With top 5,
// below 5 and 6 lines of 5, a band of height 20 grows to 5 + 30 + 5 = 40.
double Layout::Need(const Cut& cut) const {
  double need = cut.started ? 0 : cut.height;
  for (const Piece& piece : cut.pieces) {
    if (!Stretches(piece) || piece.next >= piece.lines.size()) continue;
    const double lines = static_cast<double>(piece.lines.size() - piece.next);
    const double lineHeight = metrics_[static_cast<std::size_t>(piece.font)]->LineHeight();
    need = std::max(need, piece.top + lines * lineHeight + piece.below);
  }
  return need;
}

// Runs are added from back to front: band colour, top frame, images and shapes, then texts. Frame,
// images and shapes belong to the first part only.
double Layout::Emit(Cut& cut, double top, double limit, bool whole, Page& page) {
  const double height = whole ? Need(cut) : limit - top;
  const Band& band = *cut.band;
  // White on the white paper draws nothing.
  if (band.color != kNoColor && band.color != kWhite)
    page.items.push_back(RectRun{{X(0), top, bandWidth_, height}, band.color, kNoColor, 0});
  if (!cut.started) {
    if (band.frameTop) page.items.push_back(LineRun{X(0), top, X(bandWidth_), top, band.frameWeight, kBlack});
    for (const Item* other : cut.others) EmitOther(*other, top, page);
  }
  bool progressed = false;
  std::vector<std::size_t> counts;
  // Counted for all pieces before a line is emitted, because the loop below must know whether
  // anything fits at all.
  for (const Piece& piece : cut.pieces) {
    std::size_t count = piece.lines.size() - piece.next;
    if (cut.started && !Stretches(piece)) count = 0;  // printed whole with the band's first part
    if (!whole && Stretches(piece)) count = LinesThatFit(piece, height);
    progressed = progressed || count > 0;
    counts.push_back(count);
  }
  for (std::size_t i = 0; i < cut.pieces.size(); ++i) {
    // Not one line fits between the headers and the footer: one line a page all the same, so
    // that the report ends.
    const Piece& piece = cut.pieces[i];
    const bool forced = !whole && !progressed && Stretches(piece);
    const std::size_t count = forced ? std::min<std::size_t>(1, piece.lines.size() - piece.next) : counts[i];
    EmitLines(cut.pieces[i], top, count, page);
  }
  cut.started = true;
  return height;
}

void Layout::EmitLines(Piece& piece, double top, std::size_t count, Page& page) {
  const TextItem& item = *piece.item;
  const FontMetrics& metrics = MetricsOf(piece.font);
  const double lineHeight = metrics.LineHeight();
  const double x = X(piece.left);
  const double y = top + piece.top;
  if (item.background != kNoColor && piece.next == 0) {
    const double height = std::max(piece.height, static_cast<double>(piece.lines.size()) * lineHeight);
    page.items.push_back(RectRun{{x, y, piece.width, height}, item.background, kNoColor, 0});
  }
  for (std::size_t i = 0; i < count && piece.next < piece.lines.size(); ++i) {
    TextRun run;
    // The line is moved out and next goes past it, so a line prints once and a later part resumes
    // behind it.
    run.text = std::move(piece.lines[piece.next++]);
    run.font = piece.font;
    run.box = {x, y + static_cast<double>(i) * lineHeight, piece.width, lineHeight};
    run.baseline = run.box.y + metrics.Ascent();
    run.originX = x;
    if (item.alignment != TextAlign::Left && !item.autoSize) {
      // Width 60 with a text of 40 leaves 20: right alignment shifts by 20, centring by 10.
      const double spare = piece.width - metrics.Width(run.text);
      run.originX += item.alignment == TextAlign::Right ? spare : spare / 2;
    }
    page.items.push_back(std::move(run));
  }
}

void Layout::EmitOther(const Item& item, double top, Page& page) {
  double left = report_.ToMm(item.left), width = report_.ToMm(item.width);
  switch (item.anchor) {
    case Anchor::None: break;
    case Anchor::Left: left = 0; break;
    case Anchor::Right: left = bandWidth_ - width; break;
    case Anchor::Fill: left = 0, width = bandWidth_; break;
  }
  const Box box{X(left), top + report_.ToMm(item.top), width, report_.ToMm(item.height)};
  if (item.Kind() == ItemKind::Image) {
    const auto& image = static_cast<const ImageItem&>(item);
    if (!image.picture) return;
    Box drawn = box;
    // An unstretched picture keeps its own size from the box's top left corner, even where that
    // reaches beyond the box.
    if (!image.stretch) {
      drawn.width = PixelsToMm(image.picture->Width());
      drawn.height = PixelsToMm(image.picture->Height());
    }
    page.items.push_back(ImageRun{resources_.PictureId(image.picture), drawn});
    return;
  }
  const auto& shape = static_cast<const Shape&>(item);
  if (shape.shape == ShapeKind::HorizontalLine) {
    const double y = box.y + box.height / 2;
    page.items.push_back(LineRun{box.x, y, box.x + box.width, y, shape.weight, shape.pen});
  } else {
    page.items.push_back(RectRun{box, shape.fill, shape.pen, shape.weight});
  }
}

}  // namespace korvo::report
