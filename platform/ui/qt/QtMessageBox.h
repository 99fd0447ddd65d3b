// Message boxes in the platform's style: the type's icon, the caller's title, text and button
// captions (with access keys), Enter on the default button, Esc and the close box answering
// the request's cancel result.
#pragma once

#include "platform/ui/MessageBox.h"

namespace korvo::ui::qt {

// Shows the box modally over the active window and returns the result of the button pressed.
int execMessageBox(const MessageBoxRequest& request);

} // namespace korvo::ui::qt
