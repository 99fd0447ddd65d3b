// The library's boundary: the start-up routine that runs at load and the exported functions.
// Only these two functions are visible outside the library; errors are not caught here.
#include "module/Exports.h"
#include "module/Lifecycle.h"

#define KORVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

__attribute__((constructor)) void startUpAtLoad() { korvo::formulas::StartUpModule(); }

} // namespace

KORVO_EXPORT void DBSync(void*, korvo::db::hDBIDb handle, void*) { korvo::formulas::SynchronizeSession(handle); }

KORVO_EXPORT void LibExit() { korvo::formulas::ReleaseModule(); }
