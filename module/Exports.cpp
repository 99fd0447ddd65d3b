// The library's boundary: the start-up routine that runs at load and the exported functions.
// Only the exports are visible outside the library; errors are not caught here.
#include "fiscal/ExFormulasBeneficioFiscal.h"
#include "module/Exports.h"
#include "module/Lifecycle.h"
#include "platform/ui/Application.h"

#include <exception>

#define KORVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Nothing may leave a load-time routine: a failure goes to the application's exception handling
// (an error box), and the exports then report what is missing.
__attribute__((constructor)) void startUpAtLoad()
{
    try {
        korvo::formulas::StartUpModule();
    } catch (...) {
        try {
            korvo::ui::Application::Instance().HandleException(nullptr, std::current_exception());
        } catch (...) {
            // Not even a box could be shown: the exports still report the missing module.
        }
    }
}

} // namespace

KORVO_EXPORT void DBSync(void*, korvo::db::hDBIDb handle, void*) { korvo::formulas::SynchronizeSession(handle); }

// Only the lowest byte of the modal flag counts.
KORVO_EXPORT void Ex_F_FormulasBeneficioFiscal(void*, unsigned char modal)
{
    korvo::formulas::AbreFormulasBeneficioFiscal(modal != 0);
}

KORVO_EXPORT void LibExit() { korvo::formulas::ReleaseModule(); }
