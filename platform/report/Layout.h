// Layout: a report and its rows turned into pages, one page per call, so that a caller can
// write each page out and forget it. Text is measured once, here.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/FontMetrics.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvo::report {

struct LayoutOptions {
  Moment moment;        // printed by date and time items
  int totalPages = 0;   // for "page n of m"; 0 while unknown
};

class KORVO_API Layout {
 public:
  // Runs the report's before-print handler and moves its rows to the first one.
  Layout(Report& report, Resources& resources, const LayoutOptions& options);
  ~Layout();
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // Lays out the next page into page; false once every page has been given.
  bool NextPage(Page& page);

 private:
  // The lines of one text item as its band prints now.
  struct Piece {
    const TextItem* item = nullptr;
    int font = 0;
    std::vector<std::string> lines;
    std::size_t next = 0;  // the first line not printed yet
    double left = 0, top = 0, width = 0, height = 0, below = 0;  // millimetres, in the band
  };
  // A band as it prints for the current row, perhaps over several pages.
  struct Cut {
    const Band* band = nullptr;
    std::vector<Piece> pieces;
    std::vector<const Item*> others;  // images and shapes
    double height = 0;                // as designed, millimetres
    bool started = false;             // its first part is out
    bool Empty() const { return pieces.empty() && others.empty(); }
  };

  // Makes the next detail row's band, or the summary, the pending band; false when none is
  // left (and the report is done).
  bool TakeNextBand();
  // A band taller than a page begins in the room left on this page when its designed height
  // and a line of its stretching text fit there.
  bool StartsHere(const Cut& cut, double room) const;
  static bool Stretches(const Piece& piece);
  std::size_t LinesThatFit(const Piece& piece, double room) const;
  void StartPage(Page& page);
  void FinishPage(Page& page);
  // The band's items with their texts now (its before-print handler runs first).
  Cut Measure(const Band& band);
  Piece MeasureText(const TextItem& item);
  std::string TextOf(const TextItem& item);
  // What the rest of the band needs on this page.
  double Need(const Cut& cut) const;
  // Prints what is left of the band at top: all of it, or as many lines as fit above limit.
  // Returns the height used.
  double Emit(Cut& cut, double top, double limit, bool whole, Page& page);
  void EmitLines(Piece& piece, double top, std::size_t count, Page& page);
  void EmitOther(const Item& item, double top, Page& page);
  // Prints a header or footer band whole; returns its height (0 when disabled).
  double PlaceWhole(const Band* band, double top, Page& page);
  const Band* FindBand(BandKind kind) const;
  const FontMetrics& MetricsOf(int font);
  double X(double left) const;

  Report& report_;
  Resources& resources_;
  LayoutOptions options_;
  std::vector<std::unique_ptr<FontMetrics>> metrics_;  // by font id
  std::unordered_map<const Item*, int> fields_;
  const Band* header_;
  const Band* columnHeader_;
  const Band* detail_;
  const Band* summary_;
  const Band* footer_;
  double bandWidth_;  // millimetres
  int pageNumber_ = 0;
  double y_ = 0;
  double limit_ = 0;  // the footer's top
  bool hasRow_ = false;
  bool summaryDone_ = false;
  bool done_ = false;
  std::optional<Cut> pending_;
};

}  // namespace korvo::report
