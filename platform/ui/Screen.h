// The screen-wide cursor. Long database work shows the wait cursor through a guard, which puts
// the default cursor back however the work ends.
#pragma once

#include "platform/common/Export.h"
#include "platform/ui/Graphics.h"

namespace korvo::ui {

class KORVO_API Screen {
 public:
  static Cursor GetCursor();
  static void SetCursor(Cursor cursor);
};

class KORVO_API CursorGuard {
 public:
  explicit CursorGuard(Cursor cursor = Cursor::SQLWait);
  ~CursorGuard();
  CursorGuard(const CursorGuard&) = delete;
  CursorGuard& operator=(const CursorGuard&) = delete;
};

}  // namespace korvo::ui
