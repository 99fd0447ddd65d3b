#include "platform/ui/qt/FontMap.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace korvo::ui::qt {

namespace {

struct Substitute {
    const char* formFamily;
    const char* freeFamily;
};

// Liberation fonts are metric-compatible with the Windows core fonts; DejaVu Sans is the
// Bitstream Vera lineage, whose widths are close to Verdana's and serve for Tahoma.
// "MS Sans Serif" was a bitmap font of Arial-like widths.
constexpr std::array substitutes{
    Substitute{"MS Sans Serif", "Liberation Sans"},
    Substitute{"Microsoft Sans Serif", "Liberation Sans"},
    Substitute{"Arial", "Liberation Sans"},
    Substitute{"Helvetica", "Liberation Sans"},
    Substitute{"Times New Roman", "Liberation Serif"},
    Substitute{"Courier New", "Liberation Mono"},
    Substitute{"Courier", "Liberation Mono"},
    Substitute{"Verdana", "DejaVu Sans"},
    Substitute{"Tahoma", "DejaVu Sans"},
};

} // namespace

QString substituteFamily(const std::string& formFamily)
{
    const QString wanted = QString::fromStdString(formFamily).trimmed();
    for (const Substitute& s : substitutes) {
        if (wanted.compare(QLatin1String(s.formFamily), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.freeFamily);
    }
    return wanted;
}

int pointsToPixels(int points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont formFont(const FormFont& wanted)
{
    QFont font(substituteFamily(wanted.family));
    font.setPixelSize(pointsToPixels(wanted.points > 0 ? wanted.points : 8));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void installFontSubstitutions()
{
    for (const Substitute& s : substitutes) {
        const QString family = QString::fromLatin1(s.formFamily);
        if (!QFont::substitutes(family).contains(QLatin1String(s.freeFamily), Qt::CaseInsensitive))
            QFont::insertSubstitution(family, QString::fromLatin1(s.freeFamily));
    }
}

} // namespace korvo::ui::qt
