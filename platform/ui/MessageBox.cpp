/*
 * Turns a text, a type and a set of buttons into a complete request, which the application's
 * driver shows and answers with a modal result. One table ties each button to its text key and
 * result, and its order is also the display order. Captions and titles are looked up by key in the
 * caller's table first, then in the built-in one.
 */
#include "platform/ui/MessageBox.h"

#include <array>
#include <strings.h>

#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"

namespace korvo::ui {
namespace {

struct ButtonInfo {
  MsgButton button;
  const char* key;
  int result;
};

// Info indexes this table by the enumerator's value, so the rows must stay in the order of
// MsgButton and a new button needs its row at the same position.
constexpr std::array<ButtonInfo, 11> kButtons{{
    {MsgButton::Yes, "Yes", mr::Yes},
    {MsgButton::No, "No", mr::No},
    {MsgButton::Ok, "OK", mr::Ok},
    {MsgButton::Cancel, "Cancel", mr::Cancel},
    {MsgButton::Abort, "Abort", mr::Abort},
    {MsgButton::Retry, "Retry", mr::Retry},
    {MsgButton::Ignore, "Ignore", mr::Ignore},
    {MsgButton::All, "All", mr::All},
    {MsgButton::NoToAll, "NoToAll", mr::NoToAll},
    {MsgButton::YesToAll, "YesToAll", mr::YesToAll},
    {MsgButton::Help, "Help", mr::Help},
}};

const ButtonInfo& Info(MsgButton button) { return kButtons[static_cast<std::size_t>(button)]; }

// An empty entry in the caller's table counts as missing. A key that neither table holds is
// returned as its own text.
std::string Text(const MessageTexts* texts, const std::string& key) {
  if (texts) {
    if (auto it = texts->find(key); it != texts->end() && !it->second.empty()) return it->second;
  }
  const auto& defaults = DefaultMessageTexts();
  auto it = defaults.find(key);
  return it == defaults.end() ? key : it->second;
}

}  // namespace

MsgButtons::MsgButtons(std::initializer_list<MsgButton> buttons) {
  for (MsgButton button : buttons) Add(button);
}

MsgButtons& MsgButtons::Add(MsgButton button) {
  // One bit per enumerator: Yes is bit 0 and No is bit 1, so YesNo gives 3. Adding a button twice
  // changes nothing.
  bits_ |= 1U << static_cast<unsigned>(button);
  return *this;
}

std::vector<MsgButton> MsgButtons::InOrder() const {
  std::vector<MsgButton> order;
  for (const auto& info : kButtons) {
    if (Has(info.button)) order.push_back(info.button);
  }
  return order;
}

const MessageTexts& DefaultMessageTexts() {
  static const MessageTexts texts{
      {"Confirm", "Confirm"},   {"Information", "Information"},
      {"Warning", "Warning"},   {"Error", "Error"},
      {"Yes", "&Yes"},          {"No", "&No"},
      {"OK", "OK"},             {"Cancel", "Cancel"},
      {"Abort", "&Abort"},      {"Retry", "&Retry"},
      {"Ignore", "&Ignore"},    {"All", "&All"},
      {"NoToAll", "N&o to All"}, {"YesToAll", "Yes to &All"},
      {"Help", "&Help"},
  };
  return texts;
}

int ButtonResult(MsgButton button) { return Info(button).result; }
const char* ButtonKey(MsgButton button) { return Info(button).key; }

const char* TitleKey(MsgType type) {
  switch (type) {
    case MsgType::Warning: return "Warning";
    case MsgType::Error: return "Error";
    case MsgType::Information: return "Information";
    case MsgType::Confirmation: return "Confirm";
    case MsgType::Custom: return "";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

// Leaves button untouched when no key matches.
bool ParseButton(const std::string& name, MsgButton& button) {
  for (const auto& info : kButtons) {
    if (strcasecmp(info.key, name.c_str()) == 0) {
      button = info.button;
      return true;
    }
  }
  return false;
}

MessageBoxRequest BuildMessageBox(const std::string& text, MsgType type, MsgButtons buttons,
                                  const MessageTexts* texts) {
  // At least one button is needed, as front() below takes the first one.
  if (buttons.Empty()) buttons = MsgButtons::Ok();
  MessageBoxRequest request;
  request.type = type;
  request.text = text;
  if (type != MsgType::Custom) request.title = Text(texts, TitleKey(type));
  for (MsgButton button : buttons.InOrder()) {
    request.buttons.push_back({button, Text(texts, ButtonKey(button)), ButtonResult(button)});
  }
  // Enter presses OK, else Yes, else the first button; Esc answers Cancel, else No, else OK.
  if (buttons.Has(MsgButton::Ok)) request.defaultResult = mr::Ok;
  else if (buttons.Has(MsgButton::Yes)) request.defaultResult = mr::Yes;
  else request.defaultResult = request.buttons.front().result;
  // With none of these three, cancelResult stays None. Abort, Retry and Ignore give default 3
  // (Abort) and cancel 0; YesNoCancel gives 6 and 2.
  if (buttons.Has(MsgButton::Cancel)) request.cancelResult = mr::Cancel;
  else if (buttons.Has(MsgButton::No)) request.cancelResult = mr::No;
  else if (buttons.Has(MsgButton::Ok)) request.cancelResult = mr::Ok;
  return request;
}

int MessageDlg(const std::string& text, MsgType type, MsgButtons buttons,
               const MessageTexts* texts) {
  return Application::Instance().GetDriver().ShowMessageBox(
      BuildMessageBox(text, type, buttons, texts));
}

void ShowMessage(const std::string& text, const MessageTexts* texts) {
  MessageDlg(text, MsgType::Information, MsgButtons::Ok(), texts);
}

}  // namespace korvo::ui
