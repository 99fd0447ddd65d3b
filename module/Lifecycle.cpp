/*
 * Takes the module from load through the host's hand-over to release. StartUpModule has to succeed
 * first, because SynchronizeSession works on the data module and message window it creates and
 * throws std::logic_error when either is missing. ReleaseModule ends their life, after which a
 * further hand-over throws as well.
 */
#include "module/Lifecycle.h"

#include "errors/U_Erro.h"
#include "fiscal/ExFormulasBeneficioFiscal.h"
#include "module/Singletons.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/grid/PackLifecycle.h"
#include "platform/lang/Language.h"
#include "platform/ui/Application.h"
#include "session/DatabaseRoutines.h"
#include "session/TextRules.h"
#include "session/U_Datamodule_Library.h"

#include <stdexcept>

namespace korvo::formulas {

namespace {

TDataModule_Library& dataModule()
{
    if (!DataModule_Library)
        throw std::logic_error("The module is not loaded: DataModule_Library does not exist");
    return *DataModule_Library;
}

TF_Erro& messageWindow()
{
    if (!F_Erro)
        throw std::logic_error("The module is not loaded: F_Erro does not exist");
    return *F_Erro;
}

// The parameter list of a connected database cannot change: let the handle go for the change.
void replaceParameters(db::Database& database, db::hDBIDb handle, const std::string& parameters)
{
    database.setHandle(nullptr);
    database.params().setText(parameters);
    database.setHandle(handle);
}

} // namespace

void StartUpModule()
{
    grid::StartUpPack();
    createSingletons(moduleSingletons(), ui::Application::Instance());
    db::setShortDateFormat("dd/mm/yyyy");
}

void SynchronizeSession(db::hDBIDb hostHandle)
{
    TDataModule_Library& module = dataModule();
    messageWindow().InstallExceptionHandler();
    db::Session::defaultSession().connection(hostHandle);   // a foreign handle changes nothing
    db::Database& database = module.Database1;
    database.close();   // every dataset first; an adopted handle is let go, never closed
    database.setHandle(hostHandle);
    // Read after the host's handle is adopted and before replaceParameters lets it go for a
    // moment; the language comes last because it is taken from the new list.
    const std::string parameters = LerParametrosSessao();
    replaceParameters(database, hostHandle, parameters);
    module.siLangDispatcher_Main.SetActiveLanguage(LanguageFromParameter(database.paramValue("LANGUAGE")));
}

void ReleaseModule()
{
    // Open screens go first, while the singleton variables are still set.
    FechaFormulasBeneficioFiscal();
    releaseSingletons(moduleSingletons());
    grid::ShutDownPack();
}

int LanguageFromParameter(const std::string& value)
{
    const auto number = parseWholeNumber(value);
    // "3" gives 3; "7" is a number but no language and gives 1; text that is no number gives 1
    // without being dereferenced.
    return number && lang::IsLanguage(*number) ? *number : lang::kPortuguese;
}

} // namespace korvo::formulas
