// The Enter key on the framework screens: it moves through the form as Tab does, except where a
// control needs it. The general and detail screens keep it for multi-line boxes; the list
// screen's variant does not.
#pragma once

#include "platform/ui/Form.h"

namespace korvo::formulas {

enum class EnterRule { General, List };

// Applied by a screen's key handler to the typed character `key` (13 is Enter):
// - any other character passes unchanged;
// - in a classic data grid (or a class derived from one), the selected column advances, from the
//   last back to the first, and the grid still receives the Enter;
// - General only: in a multi-line text box (or a class derived from one), Enter stays for the box;
// - anywhere else, Enter is swallowed and the focus moves to the next control in tab order.
void ApplyEnterRule(ui::Form& form, char32_t& key, EnterRule rule);

} // namespace korvo::formulas
