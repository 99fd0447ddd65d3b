/*
 * Builds the tree a report is made of and answers questions about its page. A report owns its
 * bands and a band owns its items, both through unique_ptr, while each child keeps a reference
 * back to its parent. References handed out by AddBand and Add therefore stay good as more are
 * added. Lookups by name are linear and give the first match in the order of adding.
 */
#include "platform/report/Report.h"

#include "platform/report/ReportData.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace korvo::report {

Item::Item(Band& band, ItemKind kind, std::string name) : band_(band), kind_(kind), name_(std::move(name)) {}
Item::~Item() = default;

// The report's font is copied here, so changing it later affects only text items added afterwards.
TextItem::TextItem(Band& band, ItemKind kind, std::string name)
    : Item(band, kind, std::move(name)), font(band.Owner().font) {}

Label::Label(Band& band, std::string name) : TextItem(band, ItemKind::Label, std::move(name)) {}
DataText::DataText(Band& band, std::string name) : TextItem(band, ItemKind::DataText, std::move(name)) {}
SystemText::SystemText(Band& band, std::string name) : TextItem(band, ItemKind::SystemText, std::move(name)) {}
ImageItem::ImageItem(Band& band, std::string name) : Item(band, ItemKind::Image, std::move(name)) {}
Shape::Shape(Band& band, std::string name) : Item(band, ItemKind::Shape, std::move(name)) {}

Band::Band(Report& report, BandKind kind, std::string name) : report_(report), kind_(kind), name_(std::move(name)) {}
Band::~Band() = default;

void Band::Adopt(std::unique_ptr<Item> item) { items_.push_back(std::move(item)); }

void Band::Remove(const Item& item) {
  // Items are matched by address, not by name. The erased item is destroyed here, so the caller's
  // reference to it is dead afterwards.
  std::erase_if(items_, [&item](const std::unique_ptr<Item>& owned) { return owned.get() == &item; });
}

Item* Band::Find(const std::string& name) const {
  for (const auto& item : items_) {
    if (item->Name() == name) return item.get();
  }
  return nullptr;
}

Moment Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0: 125 and 0 become 2025 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

Report::Report(Units units) : units_(units) {}
Report::~Report() = default;

Band& Report::AddBand(BandKind kind, std::string name) {
  bands_.push_back(std::make_unique<Band>(*this, kind, std::move(name)));
  return *bands_.back();
}

Band* Report::FindBand(const std::string& name) const {
  for (const auto& band : bands_) {
    if (band->Name() == name) return band.get();
  }
  return nullptr;
}

Item* Report::FindItem(const std::string& name) const {
  for (const auto& band : bands_) {
    if (Item* item = band->Find(name)) return item;
  }
  return nullptr;
}

// Landscape swaps the sides, 210 x 297 becoming 297 x 210; the margins do not turn with the paper.
double Report::PageWidth() const { return orientation == Orientation::Portrait ? paperWidth : paperHeight; }
double Report::PageHeight() const { return orientation == Orientation::Portrait ? paperHeight : paperWidth; }

double Report::BandWidth() const {
  const double width = FromMm(units_, PageWidth() - marginLeft - marginRight);
  // A hair of tolerance, so that a width that is whole in millimetres stays whole in pixels.
  return units_ == Units::Pixels ? std::floor(width + 1e-9) : width;
}

}  // namespace korvo::report
