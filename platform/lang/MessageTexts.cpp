#include "platform/lang/MessageTexts.h"

#include <utility>

namespace korvo::lang {

namespace {
using namespace message_key;

const std::array<std::pair<std::string_view, std::string_view>, 15> kDefaults = {{
    {kConfirm, "Confirm"},   {kInformation, "Information"}, {kWarning, "Warning"},
    {kError, "Error"},       {kYes, "&Yes"},                {kNo, "&No"},
    {kOK, "OK"},             {kCancel, "Cancel"},           {kAbort, "&Abort"},
    {kRetry, "&Retry"},      {kIgnore, "&Ignore"},          {kAll, "&All"},
    {kNoToAll, "N&o to All"}, {kYesToAll, "Yes to &All"},   {kHelp, "&Help"},
}};
}  // namespace

const std::array<std::string_view, 15>& MessageKeys() {
  static const std::array<std::string_view, 15> keys = [] {
    std::array<std::string_view, 15> k{};
    for (std::size_t i = 0; i < kDefaults.size(); ++i) k[i] = kDefaults[i].first;
    return k;
  }();
  return keys;
}

std::string DefaultMessageText(std::string_view key) {
  for (const auto& [name, text] : kDefaults) {
    if (name == key) return std::string(text);
  }
  return {};
}

}  // namespace korvo::lang
