// TF_FiltroGlobal2: the filter dialog "Filtro" of the list screens. The list screen fills
// Q_Criterio with its saved criteria, calls Filtro with its query, and keeps the criteria when OK
// is set afterwards.
#pragma once

#include "framework/CriteriaTable.h"
#include "platform/ui/Form.h"

namespace korvo::formulas {

class TF_FiltroGlobal2 : public ui::Form {
public:
    explicit TF_FiltroGlobal2(ui::Component* owner);

    // The criteria being edited.
    CriteriaTable Q_Criterio;
    // True once a filter has been applied to the list query.
    bool OK = false;

    // Shows the dialog modally and, on OK, applies the criteria to the list query. For now it
    // applies nothing and leaves OK false.
    virtual void Filtro(db::Query& dataSet);
};

} // namespace korvo::formulas
