// Whether Qt can open windows in this process, decided before a QApplication exists (a
// QApplication without a reachable display aborts the process).
#pragma once

#include "platform/common/Export.h"

#include <string>

namespace korvo::ui::qt {

// Empty when a display (or an explicit QT_QPA_PLATFORM) is available; otherwise a one-line
// message for the user that says how to run without one.
KORVO_API std::string displayProblem();

// For programs that never need a screen (test binaries, screenshot tools): selects Qt's
// offscreen platform when neither QT_QPA_PLATFORM nor a display is set. Leaves any explicit
// choice alone.
KORVO_API void preferOffscreenWithoutDisplay();

} // namespace korvo::ui::qt
