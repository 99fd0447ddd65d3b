#include "module/Singletons.h"

#include "errors/U_Erro.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/C_PesquisaGlobal5Report.h"
#include "session/U_Datamodule_Library.h"

namespace korvo::formulas {

namespace {

// Creation order. The lookup dialogs F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5 and
// F_PesquisaGlobal5Report come first, each entered here as its unit joins the module, then the
// message window F_Erro and the data module.
constexpr Singleton kSingletons[] = {
    singleton<TF_PesquisaGlobal, &F_PesquisaGlobal, &CreateF_PesquisaGlobal>("F_PesquisaGlobal"),
    singleton<TF_PesquisaGlobal2, &F_PesquisaGlobal2, &CreateF_PesquisaGlobal2>("F_PesquisaGlobal2"),
    singleton<TF_PesquisaGlobal5, &F_PesquisaGlobal5, &CreateF_PesquisaGlobal5>("F_PesquisaGlobal5"),
    singleton<TF_PesquisaGlobal5Report, &F_PesquisaGlobal5Report, &CreateF_PesquisaGlobal5Report>(
        "F_PesquisaGlobal5Report"),
    singleton<TF_Erro, &F_Erro, &CreateF_Erro>("F_Erro"),
    singleton<TDataModule_Library, &DataModule_Library, &CreateDataModule_Library>("DataModule_Library"),
};

} // namespace

std::span<const Singleton> moduleSingletons() { return kSingletons; }

void createSingletons(std::span<const Singleton> table, ui::Component& owner)
{
    for (const Singleton& entry : table)
        entry.create(owner);
}

void releaseSingletons(std::span<const Singleton> table)
{
    for (const Singleton& entry : table)
        entry.release();
}

} // namespace korvo::formulas
