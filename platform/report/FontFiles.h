// Where the font files of the report fonts are. Reports name the fonts of the desktop they were
// designed on ("Arial", "MS Sans Serif"); each becomes an installed free font of the same
// metrics (scripts/install-deps.sh installs them). Layout measures text with the file found
// here and every output draws with that same file, so a line that fits when laid out fits
// when drawn.
#pragma once

#include "platform/common/Export.h"
#include "platform/report/ReportFont.h"

#include <string>

namespace korvo::report {

// The font file for the family and style; empty when none is installed (text is then
// measured with rough widths and drawn with whatever the output finds).
KORVO_API std::string FontFileFor(const ReportFont& font);

}  // namespace korvo::report
