#include "platform/lang/MessageTexts.h"

#include "platform/ui/MessageBox.h"

namespace korvo::lang {

const std::array<std::string_view, 15>& MessageKeys() {
  using namespace message_key;
  static const std::array<std::string_view, 15> keys = {
      kConfirm, kInformation, kWarning, kError,  kYes,      kNo,       kOK,   kCancel,
      kAbort,   kRetry,       kIgnore,  kAll,    kNoToAll,  kYesToAll, kHelp,
  };
  return keys;
}

// The message box's own table, so a screen without a text shows exactly what the box would.
std::string DefaultMessageText(std::string_view key) {
  const ui::MessageTexts& defaults = ui::DefaultMessageTexts();
  auto found = defaults.find(std::string(key));
  return found != defaults.end() ? found->second : std::string();
}

}  // namespace korvo::lang
