/*
 * Counts nested starts; the shut-down that returns the count to zero deactivates the current
 * localizer.
 */
#include "platform/grid/PackLifecycle.h"

#include "platform/grid/Localizer.h"

namespace korvo::grid {
namespace {
int g_starts = 0;
}  // namespace

void StartUpPack() { ++g_starts; }

void ShutDownPack() {
  // A surplus shut-down is ignored, so the count cannot go negative.
  if (g_starts == 0) return;
  if (--g_starts > 0) return;
  if (const Localizer* active = Localizer::Current()) const_cast<Localizer*>(active)->SetActive(false);
}

bool PackStarted() { return g_starts > 0; }

}  // namespace korvo::grid
