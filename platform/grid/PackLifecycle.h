// The grid pack's deferred start-up and shut-down. A library that uses grids starts the pack
// before it creates its first grid, style sheet or localizer, and shuts it down after it has
// destroyed the last one. Calls nest: the pack stays started until every start-up has had its
// shut-down.
#pragma once

#include "platform/common/Export.h"

namespace korvo::grid {

KORVO_API void StartUpPack();
// On the last shut-down any localizer still active is deactivated, so that no grid asks a
// translation that belongs to a library about to go away.
KORVO_API void ShutDownPack();
KORVO_API bool PackStarted();

}  // namespace korvo::grid
