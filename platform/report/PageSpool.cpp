/*
 * Stores pages one after another in a temporary file and reads any of them back by its offset.
 * AddPage notes where a page begins and puts its fields through Writer; ReadPage seeks there and
 * takes the same fields through Reader. The file has no field names or padding, so both sides must
 * keep the same order and types. Values are written as they lie in memory, which is enough for a
 * file read only by the process that made it. Fonts and pictures are not written: resources_ keeps
 * them, and pages refer to them by index.
 */
#include "platform/report/PageSpool.h"

#include "platform/report/ReportError.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace korvo::report {

namespace {

// One byte ahead of each primitive, telling ReadPage which fields follow.
enum Tag : std::uint8_t { kText, kLine, kRect, kImage };

class Writer {
 public:
  explicit Writer(std::FILE* file) : file_(file) {}
  template <class T>
  void Put(const T& value) {
    Write(&value, sizeof value);
  }
  // Text and boxes need their own overloads: the template would write a string object's internal
  // bytes, not its characters. "Total" takes 4 bytes of length and 5 of text; an empty text is its
  // length alone.
  void Put(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    Write(text.data(), text.size());
  }
  void Put(const Box& box) {
    Put(box.x), Put(box.y), Put(box.width), Put(box.height);
  }

 private:
  void Write(const void* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) throw ReportError("O arquivo temporário das páginas está cheio.");
  }
  std::FILE* file_;
};

class Reader {
 public:
  explicit Reader(std::FILE* file) : file_(file) {}
  template <class T>
  T Get() {
    T value{};
    Read(&value, sizeof value);
    return value;
  }
  std::string Text() {
    std::string text(Get<std::uint32_t>(), '\0');
    Read(text.data(), text.size());
    return text;
  }
  Box GetBox() {
    Box box;
    box.x = Get<double>(), box.y = Get<double>(), box.width = Get<double>(), box.height = Get<double>();
    return box;
  }

 private:
  void Read(void* data, std::size_t size) {
    if (size > 0 && std::fread(data, 1, size, file_) != size) throw ReportError("O arquivo temporário das páginas não pôde ser lido.");
  }
  std::FILE* file_;
};

}  // namespace

PageSpool::PageSpool() : file_(std::tmpfile()) {
  // Throwing here means the destructor never runs, so it can close file_ without a check.
  if (file_ == nullptr) throw ReportError("Não foi possível criar o arquivo temporário das páginas.");
}

PageSpool::~PageSpool() { std::fclose(file_); }

void PageSpool::AddPage(const Page& page, const Resources& resources) {
  // Copies the lists only when they have grown. This relies on every call passing the same
  // document's resources, where entries are appended and never replaced.
  if (resources.fonts.size() != resources_.fonts.size()) resources_.fonts = resources.fonts;
  if (resources.pictures.size() != resources_.pictures.size()) resources_.pictures = resources.pictures;
  // ReadPage may have left the position in the middle of the file, and a stream needs a seek
  // between reading and writing.
  std::fseek(file_, 0, SEEK_END);
  offsets_.push_back(std::ftell(file_));
  Writer out(file_);
  out.Put(page.number), out.Put(page.width), out.Put(page.height), out.Put(page.orientation);
  // The count tells the reader where the page ends. With 4-byte int and 8-byte double the fields
  // up to here take 28 bytes and an image 37, so a page of one image puts the next page's offset
  // 65 further on.
  out.Put(static_cast<std::uint32_t>(page.items.size()));
  for (const Primitive& item : page.items) {
    if (const auto* text = std::get_if<TextRun>(&item)) {
      out.Put(kText), out.Put(text->text), out.Put(text->font), out.Put(text->box), out.Put(text->originX),
          out.Put(text->baseline);
    } else if (const auto* line = std::get_if<LineRun>(&item)) {
      out.Put(kLine), out.Put(line->x1), out.Put(line->y1), out.Put(line->x2), out.Put(line->y2),
          out.Put(line->weight), out.Put(line->color);
    } else if (const auto* rect = std::get_if<RectRun>(&item)) {
      out.Put(kRect), out.Put(rect->box), out.Put(rect->fill), out.Put(rect->pen), out.Put(rect->weight);
    } else if (const auto* image = std::get_if<ImageRun>(&item)) {
      out.Put(kImage), out.Put(image->picture), out.Put(image->box);
    }
  }
}

Page PageSpool::ReadPage(int index) const {
  if (index < 0 || index >= PageCount()) throw std::out_of_range("no page " + std::to_string(index + 1));
  std::fflush(file_);
  std::fseek(file_, offsets_[static_cast<std::size_t>(index)], SEEK_SET);
  Reader in(file_);
  Page page;
  page.number = in.Get<int>();
  page.width = in.Get<double>();
  page.height = in.Get<double>();
  page.orientation = in.Get<Orientation>();
  const auto count = in.Get<std::uint32_t>();
  page.items.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    switch (in.Get<Tag>()) {
      case kText: {
        TextRun text;
        text.text = in.Text();
        text.font = in.Get<int>();
        text.box = in.GetBox();
        text.originX = in.Get<double>();
        text.baseline = in.Get<double>();
        page.items.emplace_back(std::move(text));
        break;
      }
      case kLine: {
        LineRun line;
        line.x1 = in.Get<double>(), line.y1 = in.Get<double>(), line.x2 = in.Get<double>(), line.y2 = in.Get<double>();
        line.weight = in.Get<double>();
        line.color = in.Get<Color>();
        page.items.emplace_back(line);
        break;
      }
      case kRect: {
        RectRun rect;
        rect.box = in.GetBox();
        rect.fill = in.Get<Color>();
        rect.pen = in.Get<Color>();
        rect.weight = in.Get<double>();
        page.items.emplace_back(rect);
        break;
      }
      case kImage: {
        ImageRun image;
        image.picture = in.Get<int>();
        image.box = in.GetBox();
        page.items.emplace_back(image);
        break;
      }
      // Tag can hold any byte value, so one outside the four kinds lands here.
      default:
        throw ReportError("O arquivo temporário das páginas está danificado.");
    }
  }
  return page;
}

void PageSpool::Replay(PageSink& sink) const {
  // The sink gets the final resources even for the first page; the indices still match because
  // later entries only follow earlier ones. If the sink throws, Finish is not called.
  for (int i = 0; i < PageCount(); ++i) sink.AddPage(ReadPage(i), resources_);
  sink.Finish();
}

}  // namespace korvo::report
