// Buttons and the toolbar that holds them.
#pragma once

#include "platform/ui/Control.h"

namespace korvo::ui {

// Keeps the base's Focusable() of false, so a user click runs the click handler without moving the
// focus, and the control being edited does not go through DoExit.
class KORVO_API SpeedButton : public Control {
 public:
  explicit SpeedButton(Component* owner) : Control(owner) {}
  std::string ClassName() const override { return "TSpeedButton"; }
  Kind GetKind() const override { return Kind::SpeedButton; }

  bool Flat() const { return flat_; }
  void SetFlat(bool flat) { flat_ = flat; }
  // An image file or resource name for the button's picture; empty for none.
  const std::string& Glyph() const { return glyph_; }
  void SetGlyph(std::string glyph);

 private:
  bool flat_ = false;
  std::string glyph_;
};

enum class ToolButtonStyle { Button, Separator, Divider };

// Separators and dividers report the same kind as real buttons, so a driver has to read Style() to
// tell them apart.
class KORVO_API ToolButton : public Control {
 public:
  explicit ToolButton(Component* owner) : Control(owner) {}
  std::string ClassName() const override { return "TToolButton"; }
  Kind GetKind() const override { return Kind::ToolButton; }

  ToolButtonStyle Style() const { return style_; }
  void SetStyle(ToolButtonStyle style);

 private:
  ToolButtonStyle style_ = ToolButtonStyle::Button;
};

// Buttons sit in the bar through SetParent, whoever owns them. The button size is only stored and
// announced to the peer; changing it leaves the bounds of the child controls as they were.
class KORVO_API ToolBar : public Control {
 public:
  explicit ToolBar(Component* owner) : Control(owner) {}
  std::string ClassName() const override { return "TToolBar"; }
  Kind GetKind() const override { return Kind::ToolBar; }

  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonSize(int width, int height);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat) { flat_ = flat; }

 private:
  int buttonWidth_ = 23;
  int buttonHeight_ = 22;
  bool flat_ = false;
};

}  // namespace korvo::ui
