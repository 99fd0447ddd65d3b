/*
 * Turns the primitives of a page into QPainter calls, scaling millimetres by a factor the caller
 * gives. Fonts and pictures are named by index into Resources and converted on first use, then
 * kept in vectors under the same index. One painter must therefore be given resources whose
 * existing entries keep their places from page to page, though new ones may be added at the end.
 */
#include "platform/report/qt/PagePainter.h"

#include "platform/report/FontFiles.h"
#include "platform/report/Picture.h"

#include <QFontDatabase>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cstring>

namespace korvo::report::qt {

namespace {

QColor colorOf(Color color)
{
    // The alpha byte is dropped, so colours are painted opaque.
    return QColor::fromRgb(static_cast<QRgb>(color & 0xFFFFFF));
}

QImage imageOfPicture(const Picture& picture)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    const auto& pixels = picture.Pixels();
    // Pixels are already 0xAARRGGBB as Format_ARGB32 wants them, so rows are copied whole, each to
    // the start of its own scan line. The picture must hold Width() * Height() pixels.
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(image.scanLine(y), pixels.data() + static_cast<std::size_t>(y) * picture.Width(),
                    static_cast<std::size_t>(picture.Width()) * sizeof(std::uint32_t));
    return image;
}

} // namespace

QString familyOfFile(const QString& path)
{
    static QHash<QString, QString> families;
    const auto found = families.constFind(path);
    if (found != families.constEnd())
        return *found;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList names = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    const QString family = names.isEmpty() ? QString() : names.front();
    // A failure is remembered too, as an empty family, so a file that did not load is not tried
    // again.
    families.insert(path, family);
    return family;
}

PagePainter::PagePainter(QPainter& painter) : painter_(painter) {}

const QFont& PagePainter::fontOf(const Resources& resources, int id, double unitsPerMm)
{
    // The point size below depends on the scale, so a new scale makes every kept font stale.
    if (unitsPerMm != fontsUnitsPerMm_) {
        fonts_.clear();
        fontsUnitsPerMm_ = unitsPerMm;
    }
    // Fonts are made in index order up to the one asked for, which keeps fonts_[i] matching
    // resources.fonts[i]. The returned reference lasts only until the vector next grows or is
    // cleared.
    while (fonts_.size() <= static_cast<std::size_t>(id)) {
        const ReportFont& wanted = resources.fonts[fonts_.size()];
        const QString file = QString::fromStdString(FontFileFor(wanted));
        QString family = file.isEmpty() ? QString() : familyOfFile(file);
        // Without a usable file, the family name is left for Qt to match.
        if (family.isEmpty())
            family = QString::fromStdString(wanted.family);
        QFont font(family);
        font.setBold(wanted.bold);
        font.setItalic(wanted.italic);
        // Kerning or hinting would change the advances, and the text would no longer have the
        // width it was laid out with.
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::PreferOutline);
        // Points on paper whatever the device: a point is 25.4 / 72 mm, and the device turns
        // point sizes into its own units at its own dots per inch.
        const double dpi = painter_.device()->logicalDpiY();
        // At 1200 dots per inch and 1200 / 25.4 units to the millimetre, 10 points stay 10; a 96
        // dpi screen at double size has 7.56 units and gets 20.
        font.setPointSizeF(wanted.points * 25.4 * unitsPerMm / dpi);
        fonts_.push_back(font);
    }
    return fonts_[static_cast<std::size_t>(id)];
}

const QImage& PagePainter::imageOf(const Resources& resources, int id)
{
    while (images_.size() <= static_cast<std::size_t>(id))
        images_.push_back(imageOfPicture(*resources.pictures[images_.size()]));
    return images_[static_cast<std::size_t>(id)];
}

void PagePainter::draw(const Page& page, const Resources& resources, double k)
{
    const auto at = [k](double mm) { return mm * k; };
    const auto rect = [&at](const Box& box) { return QRectF(at(box.x), at(box.y), at(box.width), at(box.height)); };
    int font = -1;
    // The font and colour last set are remembered to skip needless changes. The starting values
    // stand for nothing set yet.
    Color textColor = kNoColor;
    for (const Primitive& item : page.items) {
        if (const auto* text = std::get_if<TextRun>(&item)) {
            if (text->font != font) {
                font = text->font;
                painter_.setFont(fontOf(resources, font, k));
            }
            const Color color = resources.fonts[static_cast<std::size_t>(font)].color;
            if (color != textColor) {
                textColor = color;
                painter_.setPen(colorOf(color));
            }
            painter_.drawText(QPointF(at(text->originX), at(text->baseline)), QString::fromUtf8(text->text));
        } else if (const auto* line = std::get_if<LineRun>(&item)) {
            QPen pen(colorOf(line->color), at(line->weight));
            // A flat cap ends the line exactly at its end points; Qt's default square cap would
            // lengthen it by half the weight at each end.
            pen.setCapStyle(Qt::FlatCap);
            painter_.setPen(pen);
            // The pen is no longer the text's, so the next text has to set its colour again.
            textColor = kNoColor;
            painter_.drawLine(QPointF(at(line->x1), at(line->y1)), QPointF(at(line->x2), at(line->y2)));
        } else if (const auto* box = std::get_if<RectRun>(&item)) {
            // The fill goes first, so that the outline lies on top of it.
            if (box->fill != kNoColor)
                painter_.fillRect(rect(box->box), colorOf(box->fill));
            if (box->pen != kNoColor) {
                painter_.setPen(QPen(colorOf(box->pen), at(box->weight)));
                painter_.setBrush(Qt::NoBrush);
                painter_.drawRect(rect(box->box));
                textColor = kNoColor;
            }
        } else if (const auto* image = std::get_if<ImageRun>(&item)) {
            painter_.drawImage(rect(image->box), imageOf(resources, image->picture));
        }
    }
}

} // namespace korvo::report::qt
