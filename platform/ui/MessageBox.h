// Message boxes: a type (with its icon and title), a set of buttons, and the modal result of
// the button pressed. Titles and button captions come from a text table keyed by the platform's
// names, so a screen's language component can supply its own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/common/Export.h"
#include "platform/ui/ModalResult.h"

namespace korvo::ui {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

enum class MsgButton { Yes, No, Ok, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

// A set of buttons; shown in the order of MsgButton whatever the order given.
class KORVO_API MsgButtons {
 public:
  MsgButtons() = default;
  MsgButtons(std::initializer_list<MsgButton> buttons);
  bool Has(MsgButton button) const { return (bits_ >> static_cast<unsigned>(button)) & 1U; }
  MsgButtons& Add(MsgButton button);
  std::vector<MsgButton> InOrder() const;
  bool Empty() const { return bits_ == 0; }

  static MsgButtons YesNo() { return {MsgButton::Yes, MsgButton::No}; }
  static MsgButtons YesNoCancel() { return {MsgButton::Yes, MsgButton::No, MsgButton::Cancel}; }
  static MsgButtons OkCancel() { return {MsgButton::Ok, MsgButton::Cancel}; }
  static MsgButtons Ok() { return {MsgButton::Ok}; }

 private:
  unsigned bits_ = 0;
};

// Texts keyed "Confirm", "Information", "Warning", "Error", "Yes", "No", "OK", "Cancel",
// "Abort", "Retry", "Ignore", "All", "NoToAll", "YesToAll", "Help". A missing key takes the
// default text.
using MessageTexts = std::map<std::string, std::string>;

KORVO_API const MessageTexts& DefaultMessageTexts();
KORVO_API int ButtonResult(MsgButton button);
// The key of a button in MessageTexts ("Yes", "NoToAll", ...).
KORVO_API const char* ButtonKey(MsgButton button);
// The key of a type's title ("Confirm" for a confirmation); "" for Custom.
KORVO_API const char* TitleKey(MsgType type);
// A button by its key or its result's name, case-insensitive ("yes", "OK", "NoToAll").
KORVO_API bool ParseButton(const std::string& name, MsgButton& button);

struct MessageBoxButton {
  MsgButton button;
  std::string caption;  // from the text table, with its access-key "&"
  int result;
};

// Everything a driver needs to show one message box.
struct MessageBoxRequest {
  MsgType type = MsgType::Information;
  std::string title;
  std::string text;
  std::vector<MessageBoxButton> buttons;
  int defaultResult = mr::None;  // the button Enter presses
  int cancelResult = mr::None;   // what Esc or the close box answers
};

KORVO_API MessageBoxRequest BuildMessageBox(const std::string& text, MsgType type,
                                            MsgButtons buttons, const MessageTexts* texts);

// Shows a message box through the application's driver and returns the modal result.
KORVO_API int MessageDlg(const std::string& text, MsgType type, MsgButtons buttons,
                         const MessageTexts* texts = nullptr);
// An information box with OK.
KORVO_API void ShowMessage(const std::string& text, const MessageTexts* texts = nullptr);

}  // namespace korvo::ui
