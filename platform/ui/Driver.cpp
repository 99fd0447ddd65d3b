/*
 * Supplies screenless defaults for the driver operations: no peers, a modal loop that returns at
 * once and a clipboard kept in a string.
 */
#include "platform/ui/Driver.h"

#include "platform/ui/Component.h"
#include "platform/ui/Form.h"
#include "platform/ui/Printable.h"

namespace korvo::ui {

Driver::~Driver() = default;
Printable::~Printable() = default;

std::unique_ptr<ComponentPeer> Driver::CreatePeer(Component&) { return nullptr; }
void Driver::RunModal(Form&) {}

// An explicit default result wins; otherwise the first button answers, and a box without buttons
// gives Ok.
int Driver::ShowMessageBox(const MessageBoxRequest& request) {
  if (request.defaultResult != mr::None) return request.defaultResult;
  return request.buttons.empty() ? mr::Ok : request.buttons.front().result;
}

void Driver::SetClipboardText(const std::string& text) { clipboard_ = text; }
std::string Driver::ClipboardText() { return clipboard_; }
void Driver::CursorChanged(Cursor) {}
void Driver::ProcessEvents() {}
void Driver::PreviewReport(const Printable&) {}
void Driver::PrintReport(const Printable&) {}

}  // namespace korvo::ui
