// The forms name the fonts of the desktop they were designed on ("MS Sans Serif", "Arial",
// "Verdana", "Tahoma"). On our machines these become free fonts with the same or close metrics,
// installed by scripts/install-deps.sh, so that captions keep the width the forms laid out.
#pragma once

#include "platform/common/Export.h"

#include <QFont>
#include <QString>

#include <string>

namespace korvo::ui::qt {

// The installed family that stands in for `formFamily` (case-insensitive); a family without a
// stand-in is returned unchanged and left to fontconfig.
KORVO_API QString substituteFamily(const std::string& formFamily);

// A form font: the family mapped, the size given in points at the forms' 96 dots per inch and
// set in pixels, so that text fits the pixel positions of the form whatever the screen's dpi.
struct FormFont {
    std::string family = "MS Sans Serif";
    int points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
KORVO_API QFont formFont(const FormFont& font);

// Pixels that `points` take at 96 dpi (8 pt -> 11 px, as on the forms' desktop).
KORVO_API int pointsToPixels(int points);

// Registers the stand-ins with Qt's font substitution table, so that any widget or style sheet
// asking for a form family gets its stand-in too. Idempotent.
KORVO_API void installFontSubstitutions();

} // namespace korvo::ui::qt
