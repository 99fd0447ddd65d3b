// TF_FiltroGlobal2: the filter dialog "Filtro" of the list screens. The user lists criteria, one
// a row (connector, field, operator, value, second value); on OK they become the filter section of
// the list query's statement, which the server tests with a condition that is never true before
// the list is reopened with it. The list screen fills Q_Criterio with its saved criteria, calls
// Filtro with its query, and keeps the criteria when OK is set afterwards.
//
// Keys: Enter is OK and Esc is Cancel anywhere in the dialog; in the criteria grid Ins opens a
// new row, Del deletes the row (Ctrl+Del from a value box, where Del edits the text), Up and Down
// in a value box move between rows. Texts are Portuguese only.
#pragma once

#include "framework/CriteriaTable.h"
#include "framework/FilterStatement.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Variant.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

#include <string>
#include <vector>

namespace korvo::formulas {

class TF_FiltroGlobal2 : public ui::Form {
public:
    explicit TF_FiltroGlobal2(ui::Component* owner);
    ~TF_FiltroGlobal2() override;

    ui::Panel* Panel_ToolBar;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::Label* Label_Criterio;
    ui::Label* Label_Campo;
    ui::Label* Label_Operador;
    ui::Label* Label_Valor;
    ui::DBNavigator* DBNavigator1;
    ui::DBCtrlGrid* DBCtrlGrid1;
    ui::DBComboBox* DBComboBox3;
    ui::DBComboBox* DBComboBox1;
    ui::DBComboBox* DBComboBox2;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;

    // The criteria being edited.
    CriteriaTable Q_Criterio;
    db::DataSource DS_Criterio{&Q_Criterio};
    // Carries the server's test of the built statement.
    db::Query QryTeste;

    // The list query's parameter values by position, kept while the dialog is shown.
    std::vector<db::Variant> ParametersValues;
    // The list query's first field: the field of a new criterion.
    std::string CampoDefault;
    // True once a filter has been applied to the list query.
    bool OK = false;

    // Shows the dialog modally and, on OK, applies the criteria to the list query. An invalid
    // date shows its message and ends in a silent abort; a statement the server refuses shows
    // "Erro no Critério de Seleção!". Either way the list query stays as it was.
    virtual void Filtro(db::Query& dataSet);

    virtual void B_OK1Click(ui::Component* sender);
    virtual void B_Cancela1Click(ui::Component* sender);
    virtual void FormKeyDown(ui::Component* sender, int& key, unsigned modifiers);
    // A new criterion: connector "E", operator "IGUAL", and the default field when the field
    // list shows none.
    virtual void Q_CriterioAfterInsert(db::Query& dataSet);
    // A value box that has the focus follows the operator of the row it moved to.
    virtual void Q_CriterioAfterScroll(db::Query& dataSet);
    // Empties the value boxes the new operator does not use.
    virtual void DBComboBox2Change(ui::Component* sender);
    // Value 1 is read-only for "NULO"; value 2 is editable only for "ENTRE".
    virtual void DBEdit1Click(ui::Component* sender);
    virtual void DBEdit2Click(ui::Component* sender);
    // Whether the server accepts the statement of the test query.
    virtual bool TestaFiltro(db::Query& teste);

private:
    void PrepareFields(db::Query& dataSet);
    std::vector<FilterCriterion> ReadCriteria();
    bool ApplyFilter(db::Query& dataSet, const FilterStatement& filter);
    void SetParameters(db::Query& query) const;
};

} // namespace korvo::formulas
