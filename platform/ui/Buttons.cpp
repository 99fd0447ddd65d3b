/*
 * Stores each new value first and then notifies the peer, even when the value equals the old one.
 */
#include "platform/ui/Buttons.h"

namespace korvo::ui {

void SpeedButton::SetGlyph(std::string glyph) {
  glyph_ = std::move(glyph);
  Notify(Aspect::Picture);
}

void ToolButton::SetStyle(ToolButtonStyle style) {
  style_ = style;
  Notify(Aspect::Other);
}

void ToolBar::SetButtonSize(int width, int height) {
  buttonWidth_ = width;
  buttonHeight_ = height;
  Notify(Aspect::Bounds);
}

}  // namespace korvo::ui
