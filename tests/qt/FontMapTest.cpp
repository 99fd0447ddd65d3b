/*
 * Checks that the font names and point sizes used by the forms end up as installed fonts of the
 * right pixel size. substituteFamily maps a name, formFont builds a font from the mapped name and
 * size, and installFontSubstitutions gives Qt the mapping for widgets that ask by the form's name.
 * The tests query the real font database, so they need a running Qt GUI application and the listed
 * fonts installed.
 */
#include "platform/ui/qt/FontMap.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace korvo::ui::qt {
namespace {

struct FontCase {
    const char* formFamily;
    const char* installedFamily;
};

// Each stand-in must be installed (scripts/install-deps.sh), otherwise fontconfig silently
// picks some other font and captions overflow the buttons the forms sized for them.
const FontCase fontCases[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Courier New", "Liberation Mono"},
};

TEST(FontMap, FormFamiliesResolveToInstalledStandIns)
{
    for (const FontCase& c : fontCases) {
        SCOPED_TRACE(c.formFamily);
        EXPECT_EQ(substituteFamily(c.formFamily).toStdString(), c.installedFamily);
        const QFontInfo info(formFont({c.formFamily, 8, false, false, false}));
        EXPECT_EQ(info.family().toStdString(), c.installedFamily);
    }
}

TEST(FontMap, UnknownFamilyPassesThrough)
{
    EXPECT_EQ(substituteFamily(" Fira Sans ").toStdString(), "Fira Sans");
}

TEST(FontMap, PointsAreSetAsPixelsAt96Dpi)
{
    // A point is 1/72 inch, so 8 points are 8 * 96 / 72 = 10.67, rounded to 11, and 10 points are
    // 13.33, rounded to 13.
    EXPECT_EQ(pointsToPixels(8), 11);
    EXPECT_EQ(pointsToPixels(10), 13);
    const QFont font = formFont({"Tahoma", 10, true, false, false});
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.bold());
}

TEST(FontMap, PortugueseAccentsHaveGlyphs)
{
    const QString accents = QString::fromUtf8("áàâãéêíóôõúçÁÀÂÃÉÊÍÓÔÕÚÇ");
    for (const FontCase& c : fontCases) {
        SCOPED_TRACE(c.formFamily);
        const QFontMetrics metrics(formFont({c.formFamily, 8, false, false, false}));
        for (QChar ch : accents)
            EXPECT_TRUE(metrics.inFont(ch)) << QString(ch).toStdString();
    }
}

TEST(FontMap, SubstitutionTableServesWidgetsThatAskByFormName)
{
    installFontSubstitutions();
    // Called twice on purpose: the single match below shows that repeating it adds no duplicate.
    installFontSubstitutions();
    EXPECT_EQ(QFont::substitutes("Verdana").filter("DejaVu Sans", Qt::CaseInsensitive).size(), 1);
    QFont asked("Arial");
    asked.setPixelSize(11);
    EXPECT_EQ(QFontInfo(asked).family().toStdString(), "Liberation Sans");
}

} // namespace
} // namespace korvo::ui::qt
