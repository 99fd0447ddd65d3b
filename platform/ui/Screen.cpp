/*
 * Holds one cursor for the whole process and passes cursor changes and clipboard text to the
 * application's driver. Setting the current cursor again does not reach the driver.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Driver.h"

namespace korvo::ui {
namespace {
Cursor g_cursor = Cursor::Default;
}  // namespace

Cursor Screen::GetCursor() { return g_cursor; }

void Screen::SetCursor(Cursor cursor) {
  if (cursor == g_cursor) return;
  g_cursor = cursor;
  Application::Instance().GetDriver().CursorChanged(cursor);
}

CursorGuard::CursorGuard(Cursor cursor) { Screen::SetCursor(cursor); }
// Restores Default, not the earlier cursor, so an inner guard's end also ends an outer guard's
// cursor.
CursorGuard::~CursorGuard() { Screen::SetCursor(Cursor::Default); }

std::string Clipboard::AsText() { return Application::Instance().GetDriver().ClipboardText(); }

void Clipboard::SetAsText(const std::string& text) {
  Application::Instance().GetDriver().SetClipboardText(text);
}

}  // namespace korvo::ui
