/*
 * Opens the register screen on request and frees those still open at exit. The modal path owns the
 * screen through a scoped pointer; the other path hands it to its own close handler, which frees
 * it.
 */
#include "fiscal/ExFormulasBeneficioFiscal.h"

#include "fiscal/ServerClock.h"
#include "fiscal/U_FormulasBeneficioFiscal.h"
#include "fiscal/U_FormulasBeneficioFiscalDetalhes.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "session/DatabaseRoutines.h"

#include <vector>

namespace korvo::formulas {

void AbreFormulasBeneficioFiscal(bool modal)
{
    F_FormulasBeneficioFiscal = ui::CreateForm<TF_FormulasBeneficioFiscal>(nullptr);
    TF_FormulasBeneficioFiscal* tela = F_FormulasBeneficioFiscal;
    const db::DateTime servidor = DataHoraServidor();
    const db::DateTime local = HoraLocal();
    if (!modal) {
        tela->Show();
        return;
    }
    // Taken only on the modal path, so both the refusal and the normal close destroy the screen.
    const ui::FormPtr<TF_FormulasBeneficioFiscal> destroy(tela);
    if (RelogiosDivergem(servidor, local)) {
        tela->siLang_F_EntryGrid5->MessageDlg("Data/hora do servidor é muito diferente do computador local.",
                                              ui::MsgType::Warning, ui::MsgButtons::Ok());
        return;
    }
    tela->ShowModal();
}

void FechaFormulasBeneficioFiscal()
{
    // Collected first, so that nothing is freed while the application's component list is being
    // walked.
    std::vector<ui::Form*> abertas;
    for (ui::Component* component : ui::Application::Instance().Components())
        if (dynamic_cast<TF_FormulasBeneficioFiscal*>(component) ||
            dynamic_cast<TF_FormulasBeneficioFiscalDetalhes*>(component))
            abertas.push_back(static_cast<ui::Form*>(component));
    // Backwards, so a detail listed after its register goes before the register it refers to.
    for (auto it = abertas.rbegin(); it != abertas.rend(); ++it)
        ui::FormFree{}(*it);
}

} // namespace korvo::formulas
