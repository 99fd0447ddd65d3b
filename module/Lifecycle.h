// The module's life between load and unload: the start-up routine, the host's hand-over of
// its connection (DBSync) and the release (LibExit). The exported functions call these.
#pragma once

#include "platform/db/Session.h"

#include <string>

namespace korvo::formulas {

// At load: the grid pack's start-up, the singletons in creation order, owned by the module's
// application object, then the short date format "dd/mm/yyyy".
void StartUpModule();

// Installs F_Erro's Translate as the application's exception handler, adopts the host's handle
// as Database1's connection, replaces Database1's parameter list with the hand-over rows and
// sets the interface language. Errors propagate to the host.
void SynchronizeSession(db::hDBIDb hostHandle);

// Frees the register screens still open, releases the singletons in creation order, then shuts
// the grid pack down.
void ReleaseModule();

// The interface language that a LANGUAGE value names: 1, 2 or 3; 1 for anything else.
int LanguageFromParameter(const std::string& value);

} // namespace korvo::formulas
