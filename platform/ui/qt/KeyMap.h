// Qt key events as the model's key strokes (virtual-key codes, see platform/ui/Keys.h).
#pragma once

#include "platform/ui/Keys.h"

class QKeyEvent;

namespace korvo::ui::qt {

// The key stroke of a Qt key event; key 0 for a key the model has no code for (a modifier
// alone, an accented letter: those arrive as text).
KeyStroke toKeyStroke(const QKeyEvent& event);

} // namespace korvo::ui::qt
