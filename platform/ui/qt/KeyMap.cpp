/*
 * Translates a Qt key event into a key code plus modifier bits. The code comes from the key alone,
 * through ranges first and then a table, and the modifiers are added afterwards.
 */
#include "platform/ui/qt/KeyMap.h"

#include <QKeyEvent>

namespace korvo::ui::qt {

namespace {

int virtualKey(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // Qt's codes for letters and digits are their upper-case ASCII codes
    // Relies on both sets of codes running without gaps from F1 to F12: Qt::Key_F5 is 4 past
    // Key_F1 and becomes key::F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return key::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    default: return 0;
    }
}

} // namespace

KeyStroke toKeyStroke(const QKeyEvent& event)
{
    KeyStroke stroke;
    stroke.key = virtualKey(event.key());
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Qt reports Shift+Tab as Key_Backtab, which virtualKey folds into Tab; the Shift bit is what
    // still tells the two apart.
    if (mods & Qt::ShiftModifier || event.key() == Qt::Key_Backtab)
        stroke.modifiers |= Shift;
    if (mods & Qt::ControlModifier)
        stroke.modifiers |= Ctrl;
    if (mods & Qt::AltModifier)
        stroke.modifiers |= Alt;
    return stroke;
}

} // namespace korvo::ui::qt
