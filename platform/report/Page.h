// A laid-out page: immutable primitives in millimetres from the page's top-left corner, drawn
// in order. Outputs only draw these; they never lay out.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/Color.h"
#include "platform/report/ReportFont.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace korvo::report {

class Picture;

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

// One line of text. It fits its box: layout broke or shortened it. originX and baseline are
// where drawing starts, the alignment already applied with the layout's own measures.
struct TextRun {
  std::string text;
  int font = 0;  // index into Resources::fonts
  Box box;
  double originX = 0;
  double baseline = 0;
};

struct LineRun {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double weight = 0.25;  // millimetres
  Color color = kBlack;
};

struct RectRun {
  Box box;
  Color fill = kNoColor;
  Color pen = kNoColor;
  double weight = 0.25;
};

struct ImageRun {
  int picture = 0;  // index into Resources::pictures
  Box box;
};

using Primitive = std::variant<TextRun, LineRun, RectRun, ImageRun>;

enum class Orientation { Portrait, Landscape };

struct Page {
  int number = 0;  // from 1
  double width = 0, height = 0;
  Orientation orientation = Orientation::Portrait;
  std::vector<Primitive> items;
};

// What pages refer to by index: the fonts and pictures of one document. Entries are only ever
// added, so a page laid out earlier still finds its own; a picture is kept once however many
// pages show it.
struct KORVO_API Resources {
  std::vector<ReportFont> fonts;
  std::vector<std::shared_ptr<const Picture>> pictures;

  int FontId(const ReportFont& font);
  int PictureId(const std::shared_ptr<const Picture>& picture);
};

// Where laid-out pages go, one at a time and in order: a PDF file, the preview's spool, a
// text dump. A page handed over is not kept by the caller.
class KORVO_API PageSink {
 public:
  virtual ~PageSink();
  virtual void AddPage(const Page& page, const Resources& resources) = 0;
  // After the last page; a sink that writes a file completes it here.
  virtual void Finish() {}
};

}  // namespace korvo::report
