// The standard message-box texts: the titles of the four box types and the button captions,
// keyed by the platform's names. A language component carries them per language; a message
// box of a screen shows the texts of that screen's component for the active language.
#pragma once

#include "platform/common/Export.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace korvo::lang {

namespace message_key {
inline constexpr std::string_view kConfirm = "Confirm";
inline constexpr std::string_view kInformation = "Information";
inline constexpr std::string_view kWarning = "Warning";
inline constexpr std::string_view kError = "Error";
inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";
inline constexpr std::string_view kOK = "OK";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kAbort = "Abort";
inline constexpr std::string_view kRetry = "Retry";
inline constexpr std::string_view kIgnore = "Ignore";
inline constexpr std::string_view kAll = "All";
inline constexpr std::string_view kNoToAll = "NoToAll";
inline constexpr std::string_view kYesToAll = "YesToAll";
inline constexpr std::string_view kHelp = "Help";
}  // namespace message_key

// Every key above, titles first, then buttons.
KORVO_API const std::array<std::string_view, 15>& MessageKeys();

// The platform's own text for a key ("Confirm", "&Yes", "N&o to All", ...): what a message box
// shows when no language component gives one. Empty for an unknown key.
KORVO_API std::string DefaultMessageText(std::string_view key);

// The resolved texts of every key, ready for a message box.
using MessageTextMap = std::map<std::string, std::string, std::less<>>;

}  // namespace korvo::lang
