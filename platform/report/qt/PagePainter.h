// Draws laid-out pages with a QPainter: the one drawing path of the PDF output, the preview and
// the printer. Fonts come from the same files layout measured with, kerning and hinting off,
// and each picture becomes one QImage for the painter's whole life, so a PDF holds it once.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/Page.h"

#include <QFont>
#include <QImage>

#include <vector>

class QPainter;

namespace korvo::report::qt {

class KORVO_API PagePainter {
public:
    explicit PagePainter(QPainter& painter);

    // Draws the page with its top-left corner at the painter's origin, `unitsPerMm` painter
    // units to the millimetre.
    void draw(const Page& page, const Resources& resources, double unitsPerMm);

private:
    const QFont& fontOf(const Resources& resources, int font, double unitsPerMm);
    const QImage& imageOf(const Resources& resources, int picture);

    QPainter& painter_;
    std::vector<QFont> fonts_;
    double fontsUnitsPerMm_ = 0;
    std::vector<QImage> images_;
};

// The family Qt knows the font file under (the file is added to Qt's fonts once); empty when
// the file cannot be loaded.
KORVO_API QString familyOfFile(const QString& path);

} // namespace korvo::report::qt
