// A banded report: page setup and bands of items, filled from a report's rows.
//
// Bands print in this order on each page: the page header (on the first page only when
// headerOnFirstPage), the column header, as many detail bands as fit (one per row), the
// summary after the last row, and the page footer pinned to the bottom margin (its room is
// kept free on every page). Positions and sizes of bands and items are in the report's units;
// an item's place is relative to its band.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/Color.h"
#include "platform/report/ReportFont.h"
#include "platform/report/Page.h"
#include "platform/report/Units.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvo::report {

class Band;
class Picture;
class Report;
class ReportData;

enum class ItemKind { Label, DataText, SystemText, Image, Shape };

// Where an item sits across its band: at its own left, stuck to the band's left or right edge,
// or spanning the band (the band widens with the page, and so do these).
enum class Anchor { None, Left, Right, Fill };
enum class TextAlign { Left, Center, Right };

class KORVO_API Item {
 public:
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  virtual ~Item();

  ItemKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Band& Parent() const { return band_; }

  double left = 0, top = 0, width = 0, height = 0;
  bool enabled = true;
  Anchor anchor = Anchor::None;
  int tag = 0;  // free for the report's handlers

 protected:
  Item(Band& band, ItemKind kind, std::string name);

 private:
  Band& band_;
  ItemKind kind_;
  std::string name_;
};

class KORVO_API TextItem : public Item {
 public:
  ReportFont font;
  TextAlign alignment = TextAlign::Left;
  bool autoSize = false;  // the box takes the width of its text
  // Off: one line, cut at the box's right edge. On: lines broken at words (a word wider than
  // the box at characters), line breaks and empty lines kept, as many lines as the box holds.
  bool wordWrap = false;
  bool stretch = false;   // with wordWrap: the box grows downwards until every line is in
  Color background = kNoColor;

 protected:
  TextItem(Band& band, ItemKind kind, std::string name);
};

class KORVO_API Label : public TextItem {
 public:
  Label(Band& band, std::string name);
  std::string caption;
};

// A field of the current row.
class KORVO_API DataText : public TextItem {
 public:
  DataText(Band& band, std::string name);
  std::string field;
};

enum class SystemValue { DateTime, Date, Time, PageNumber, PageOfPages };

// What the printing knows: when it runs and which page it is on.
class KORVO_API SystemText : public TextItem {
 public:
  SystemText(Band& band, std::string name);
  SystemValue value = SystemValue::DateTime;
  std::string text;  // printed before the value
  // PageOfPages: "{page}" and "{pages}" become the numbers.
  std::string pageOfPages = "{page} de {pages}";
};

class KORVO_API ImageItem : public Item {
 public:
  ImageItem(Band& band, std::string name);
  std::shared_ptr<const Picture> picture;  // nullptr: the area prints empty
  bool stretch = true;                     // fills its box; else its own size at the top-left
};

enum class ShapeKind { HorizontalLine, Rectangle };

class KORVO_API Shape : public Item {
 public:
  Shape(Band& band, std::string name);
  ShapeKind shape = ShapeKind::HorizontalLine;  // a line across the middle of its box
  double weight = 0.26;                         // pen width, millimetres
  Color pen = kBlack;
  Color fill = kNoColor;
};

enum class BandKind { PageHeader, ColumnHeader, Detail, Summary, PageFooter };

class KORVO_API Band {
 public:
  Band(Report& report, BandKind kind, std::string name);
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;
  ~Band();

  BandKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Report& Owner() const { return report_; }

  double height = 0;
  bool enabled = true;
  Color color = kNoColor;  // background
  bool frameTop = false;   // a line along the band's top edge
  double frameWeight = 0.26;
  // Runs each time the band is about to print.
  std::function<void(Band&)> OnBeforePrint;

  // A new item of kind T (Label, DataText, ...) at the band's end; text items take the
  // report's font.
  template <class T>
  T& Add(std::string name) {
    auto item = std::make_unique<T>(*this, std::move(name));
    T& added = *item;
    Adopt(std::move(item));
    return added;
  }
  // Deletes the item; an item of another band is left alone.
  void Remove(const Item& item);
  Item* Find(const std::string& name) const;
  const std::vector<std::unique_ptr<Item>>& Items() const { return items_; }

 private:
  void Adopt(std::unique_ptr<Item> item);

  Report& report_;
  BandKind kind_;
  std::string name_;
  std::vector<std::unique_ptr<Item>> items_;
};

// A moment of the wall clock.
struct Moment {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
KORVO_API Moment Now();

class KORVO_API Report {
 public:
  explicit Report(Units units = Units::Millimetres);
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  ~Report();

  Units GetUnits() const { return units_; }

  // Paper in millimetres as it stands in portrait; the orientation turns it.
  double paperWidth = 210, paperHeight = 297;
  Orientation orientation = Orientation::Portrait;
  double marginTop = 10, marginBottom = 10, marginLeft = 10, marginRight = 10;  // millimetres

  std::string title;          // of the document and its preview
  std::string creator = "KORVO";
  ReportFont font;              // the font new text items take
  bool headerOnFirstPage = true;
  bool footerOnLastPage = true;

  // The rows; none prints no detail band (the rest of the report still prints).
  std::shared_ptr<ReportData> data;
  // The moment printed by date and time items; the wall clock unless replaced (tests).
  std::function<Moment()> clock = Now;
  // Runs when a printing starts, before any band.
  std::function<void(Report&)> OnBeforePrint;

  Band& AddBand(BandKind kind, std::string name);
  Band* FindBand(const std::string& name) const;
  const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }
  // An item of any band by name, or nullptr.
  Item* FindItem(const std::string& name) const;

  double PageWidth() const;   // millimetres, as oriented
  double PageHeight() const;
  // The width of every band in the report's units, between the side margins; in pixels the
  // whole pixels that fit.
  double BandWidth() const;
  double ToMm(double length) const { return report::ToMm(units_, length); }

 private:
  Units units_;
  std::vector<std::unique_ptr<Band>> bands_;
};

}  // namespace korvo::report
