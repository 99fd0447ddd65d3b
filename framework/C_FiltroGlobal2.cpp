/*
 * Runs a modal dialog in which the user writes selection criteria as rows of a small table, then
 * turns them into a new statement for the caller's query. Filtro leads the way: it saves the
 * query's parameters and statement, shows the dialog, reads the rows, has the statement built,
 * tries it on QryTeste and only then applies it to the list. OK tells the caller whether the
 * filter took effect. Separate handlers keep the value boxes in step with the operator of the
 * current row, so that values it does not use are emptied and locked.
 */
#include "framework/C_FiltroGlobal2.h"

#include "framework/ToolBarStyle.h"
#include "platform/db/Errors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"
#include "session/DatabaseRoutines.h"
#include "session/TextRules.h"

#include <algorithm>

namespace korvo::formulas {

namespace {

// The criteria grid: 8 rows of 29 pixels, the controls 21 high, 4 pixels below the row's top.
constexpr int kGridTop = 76;
// The grid is 8 * 29 = 232 pixels high and starts at 76, so it ends at 308, just inside the client
// height of 309. More rows or taller ones need a taller window.
constexpr int kRowsShown = 8;
constexpr int kRowHeight = 29;
constexpr int kControlTop = 4;
constexpr int kControlHeight = 21;
// Columns of the grid's controls; the captions above share them.
constexpr int kConectorLeft = 3;
// Each column starts 2 pixels after the one before ends: the connector covers 3 to 51, the field
// 53 to 245, the operator 247 to 352 and the first value 354 to 468. Changing a width in the
// constructor means moving the columns to its right.
constexpr int kCampoLeft = 53;
constexpr int kOperadorLeft = 247;
constexpr int kValor1Left = 354;
constexpr int kValor2Left = 470;

ui::Label* LabelAt(ui::Form& form, const char* name, const char* text, int left, int top)
{
    auto* label = ui::Create<ui::Label>(&form, name);
    label->SetParent(&form);
    label->SetBounds(left, top, 120, 13);
    label->SetCaption(text);
    return label;
}

ui::SpeedButton* DialogButton(ui::Form& form, ui::Panel& bar, const char* name, const char* caption, int left)
{
    auto* button = ui::Create<ui::SpeedButton>(&form, name);
    button->SetParent(&bar);
    button->SetBounds(left, 4, 76, 25);
    button->SetFlat(true);
    button->SetFont(ToolBarButtonFont());
    button->SetCaption(caption);
    return button;
}

// The form owns the control while the grid is its parent, so DestroyComponents on the form removes
// it. T must be a data-bound control offering the setters used here.
template <class T>
T* InGrid(ui::Form& form, ui::DBCtrlGrid& grid, const char* name, const char* field, int left, int width)
{
    auto* control = ui::Create<T>(&form, name);
    control->SetParent(&grid);
    control->SetBounds(left, kControlTop, width, kControlHeight);
    control->SetFont(ToolBarButtonFont());   // bold navy, as the dialog's buttons
    control->SetDataSource(grid.DataSource());
    control->SetDataField(field);
    return control;
}

ui::DBComboBox* PickList(ui::Form& form, ui::DBCtrlGrid& grid, const char* name, const char* field, int left,
                         int width)
{
    auto* combo = InGrid<ui::DBComboBox>(form, grid, name, field, left, width);
    // A value can only be picked, not typed, so the operator comparisons below meet words from the
    // list.
    combo->SetStyle(ui::ComboStyle::DropDownList);
    return combo;
}

// The value boxes hold at most what the criteria table keeps.
constexpr int kValueLength = 40;

// Trims the text before comparison, so that "ENTRE" followed by blanks still counts as ENTRE.
std::string Operator(const std::string& shown) { return trimBlanks(shown); }

// An editable value box shows the text cursor, a read-only one the no-entry cursor.
void SetEditable(ui::DBEdit& box, bool editable)
{
    box.SetReadOnly(!editable);
    box.SetCursor(editable ? ui::Cursor::IBeam : ui::Cursor::No);
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(ui::Component* owner) : ui::Form(owner)
{
    SetName("F_FiltroGlobal2");
    SetCaption("Filtro");
    SetClientSize(602, 309);
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons(ui::border_icon::SystemMenu);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetFont(ui::Font{"MS Sans Serif", 8, ui::color::WindowText});
    // Lets the form see keys before the focused control, which FormKeyDown needs to catch Enter
    // and Escape.
    SetKeyPreview(true);

    Panel_ToolBar = ui::Create<ui::Panel>(this, "Panel_ToolBar");
    Panel_ToolBar->SetParent(this);
    Panel_ToolBar->SetColor(ui::color::White);
    Panel_ToolBar->SetBevelOuter(ui::BevelKind::None);
    Panel_ToolBar->SetHeight(33);
    Panel_ToolBar->SetAlign(ui::Align::Top);
    B_OK = DialogButton(*this, *Panel_ToolBar, "B_OK", "&OK", 4);
    B_Cancela = DialogButton(*this, *Panel_ToolBar, "B_Cancela", "&Cancela", 82);

    Label_Criterio = LabelAt(*this, "Label_Criterio", "Critério de Seleção", 8, 39);
    Label_Criterio->SetFont(ui::Font{"MS Sans Serif", 10, ui::color::WindowText, true});
    Label_Criterio->SetWidth(200);
    Label_Criterio->SetHeight(16);
    Label_Campo = LabelAt(*this, "Label_Campo", "Campo", kCampoLeft, 60);
    Label_Operador = LabelAt(*this, "Label_Operador", "Operador", kOperadorLeft, 60);
    Label_Valor = LabelAt(*this, "Label_Valor", "Valor", kValor1Left, 60);

    DBNavigator1 = ui::Create<ui::DBNavigator>(this, "DBNavigator1");
    DBNavigator1->SetParent(this);
    DBNavigator1->SetBounds(540, 50, 56, 22);
    DBNavigator1->SetDataSource(&DS_Criterio);
    DBNavigator1->SetVisibleButtons({ui::NavButton::Insert, ui::NavButton::Delete});
    DBNavigator1->SetFlat(true);
    // The navigator removes a criteria row at once, without asking.
    DBNavigator1->SetConfirmDelete(false);

    DBCtrlGrid1 = ui::Create<ui::DBCtrlGrid>(this, "DBCtrlGrid1");
    DBCtrlGrid1->SetParent(this);
    DBCtrlGrid1->SetBounds(0, kGridTop, 602, kRowsShown * kRowHeight);
    DBCtrlGrid1->SetRowsShown(kRowsShown);
    DBCtrlGrid1->SetDataSource(&DS_Criterio);
    DBComboBox3 = PickList(*this, *DBCtrlGrid1, "DBComboBox3", "CONECTOR", kConectorLeft, 48);
    DBComboBox3->SetItems({"E", "OU"});
    DBComboBox1 = PickList(*this, *DBCtrlGrid1, "DBComboBox1", "CAMPO", kCampoLeft, 192);
    DBComboBox2 = PickList(*this, *DBCtrlGrid1, "DBComboBox2", "OPERADOR", kOperadorLeft, 105);
    DBComboBox2->SetSorted(true);
    DBComboBox2->SetItems(OperatorWords());
    DBEdit1 = InGrid<ui::DBEdit>(*this, *DBCtrlGrid1, "DBEdit1", "VALOR1", kValor1Left, 114);
    DBEdit1->SetMaxLength(kValueLength);
    DBEdit1->SetCursor(ui::Cursor::IBeam);
    DBEdit2 = InGrid<ui::DBEdit>(*this, *DBCtrlGrid1, "DBEdit2", "VALOR2", kValor2Left, 114);
    DBEdit2->SetMaxLength(kValueLength);
    // A new row starts with IGUAL, which takes one value, so the second box begins with the
    // no-entry cursor. DBEdit2Click sets the real state on entry.
    DBEdit2->SetCursor(ui::Cursor::No);
    SetActiveControl(DBComboBox1);

    Q_Criterio.setName("Q_Criterio");
    // Both hooks read controls, so they are set only after those exist.
    Q_Criterio.afterInsert = [this](db::Query& q) { Q_CriterioAfterInsert(q); };
    Q_Criterio.afterScroll = [this](db::Query& q) { Q_CriterioAfterScroll(q); };
    QryTeste.setName("QryTeste");
    QryTeste.setDatabaseName(kDataBase);

    OnKeyDown.Bind(this, &TF_FiltroGlobal2::FormKeyDown);
    B_OK->OnClick.Bind(this, &TF_FiltroGlobal2::B_OK1Click);
    B_Cancela->OnClick.Bind(this, &TF_FiltroGlobal2::B_Cancela1Click);
    DBComboBox2->OnChange.Bind(this, &TF_FiltroGlobal2::DBComboBox2Change);
    DBEdit1->OnClick.Bind(this, &TF_FiltroGlobal2::DBEdit1Click);
    // Reaching value 1 by Tab follows the operator too, so that the row can be typed in order.
    DBEdit1->OnEnter.Bind(this, &TF_FiltroGlobal2::DBEdit1Click);
    DBEdit2->OnClick.Bind(this, &TF_FiltroGlobal2::DBEdit2Click);
    DBEdit2->OnDblClick.Bind(this, &TF_FiltroGlobal2::DBEdit2Click);
    DBEdit2->OnEnter.Bind(this, &TF_FiltroGlobal2::DBEdit2Click);

    // Opened last, when the hooks and bound controls are ready for it; the caller can then fill
    // the table before calling Filtro.
    Q_Criterio.open();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // The hooks use the combo and the value boxes, so they are cleared before these are destroyed.
    Q_Criterio.afterInsert = nullptr;
    Q_Criterio.afterScroll = nullptr;
    // The controls bound to DS_Criterio go while it still exists.
    DestroyComponents();
}

void TF_FiltroGlobal2::Filtro(db::Query& dataSet)
{
    PrepareFields(dataSet);
    // Empties the saved values on each way out, exceptions included, so one call's parameters
    // cannot reach the next.
    struct ForgetParameters {
        std::vector<db::Variant>& values;
        ~ForgetParameters() { values.clear(); }
    } forget{ParametersValues};
    ParametersValues.clear();
    // Taken by position before the statement changes; SetParameters later puts them into both the
    // trial query and the list.
    for (int i = 0; i < dataSet.params().count(); ++i)
        ParametersValues.push_back(dataSet.params()[i].value());
    const std::vector<std::string> statement = dataSet.sql().lines();
    Q_Criterio.first();
    // Set before the dialog is shown, so that cancelling, a refused filter or an exception leaves
    // it false.
    OK = false;

    if (ShowModal() != ui::mr::Ok)
        return;
    Q_Criterio.first();   // posts a row still being edited

    // Each field's name goes with its class, so that the builder knows the type of the value it
    // has to write.
    std::vector<FilterField> fields;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        fields.push_back({dataSet.field(i).name(), dataSet.field(i).fieldClass()});
    const FilterStatement filter = BuildFilterStatement(statement, ReadCriteria(), fields);
    if (filter.fault == FilterFault::InvalidDate) {
        // A date that cannot be read gets its own message with the expected form, apart from the
        // general one below.
        ui::MessageDlg("Data Inválida!\n\rFormato válido : DD/MM/AAAA", ui::MsgType::Error, ui::MsgButtons::Ok());
        db::abortSilently();
    }
    bool accepted = false;
    // A statement with any other fault is not tried on the server; accepted stays false and the
    // general message follows.
    if (filter.fault == FilterFault::None) {
        // The wait cursor ends with this block, before a message can appear.
        ui::CursorGuard waiting(ui::Cursor::SQLWait);
        // The trial runs on a query of its own, so a refusal leaves the caller's list and its
        // statement untouched.
        QryTeste.sql().assign(filter.TestLines());
        SetParameters(QryTeste);
        accepted = TestaFiltro(QryTeste);
    }
    if (!accepted) {
        ui::MessageDlg("Erro no Critério de Seleção!", ui::MsgType::Error, ui::MsgButtons::Ok());
        return;
    }
    // ApplyFilter returns true or throws, so OK becomes true only once the list has opened with
    // the filter.
    OK = ApplyFilter(dataSet, filter);
}

void TF_FiltroGlobal2::PrepareFields(db::Query& dataSet)
{
    // A closed query offers no fields: the list and the default are then empty.
    DBComboBox1->SetItems(dataSet.active() ? dataSet.fieldNames() : std::vector<std::string>{});
    CampoDefault = dataSet.active() && dataSet.fieldCount() > 0 ? dataSet.field(0).name() : std::string();
}

std::vector<FilterCriterion> TF_FiltroGlobal2::ReadCriteria()
{
    std::vector<FilterCriterion> criteria;
    // Keeps the bound controls from following the walk through the rows. The guard returns to the
    // first row before enabling them again, even if reading a field throws.
    Q_Criterio.disableControls();
    struct Restore {
        db::Query& table;
        ~Restore()
        {
            table.first();
            table.enableControls();
        }
    } restore{Q_Criterio};
    auto text = [this](const char* field) { return Q_Criterio.fieldByName(field).asText(); };
    // The texts must stand in the order of FilterCriterion's members. A table without rows gives
    // an empty list.
    for (Q_Criterio.first(); !Q_Criterio.eof(); Q_Criterio.next())
        criteria.push_back({text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"), text("VALOR2")});
    return criteria;
}

// The list opens with the new statement and its parameters as they were. Should it fail to
// open, it gets its previous statement back before the error goes on, so the list is not left
// closed on a statement nobody applied.
bool TF_FiltroGlobal2::ApplyFilter(db::Query& dataSet, const FilterStatement& filter)
{
    ui::CursorGuard waiting(ui::Cursor::SQLWait);
    // Both are recorded before the statement is replaced, because the way back needs the old text
    // and whether the list was open.
    const std::vector<std::string> previous = dataSet.sql().lines();
    const bool wasOpen = dataSet.active();
    dataSet.sql().assign(filter.AppliedLines());
    SetParameters(dataSet);
    try {
        dataSet.open();
    } catch (...) {
        try {
            dataSet.sql().assign(previous);
            SetParameters(dataSet);
            // A list that was closed before stays closed; only its statement and parameters are
            // restored.
            if (wasOpen)
                dataSet.open();
        } catch (...) {
            // The first failure is the one to report.
        }
        // The inner handler has finished by now, so this passes on the error of the first open,
        // even when restoring failed too.
        throw;
    }
    return true;
}

void TF_FiltroGlobal2::SetParameters(db::Query& query) const
{
    // The smaller count bounds the loop: with 2 saved values and 3 parameters, the first two are
    // set and the third is left alone. Matching by position needs the built statement to keep the
    // original parameters first and in order.
    const int count = std::min(query.params().count(), static_cast<int>(ParametersValues.size()));
    for (int i = 0; i < count; ++i)
        query.params()[i].setValue(ParametersValues[static_cast<std::size_t>(i)]);
}

bool TF_FiltroGlobal2::TestaFiltro(db::Query& teste)
{
    try {
        teste.open();
    } catch (...) {
        // The server's refusal is the answer.
    }
    // An open that failed leaves the query inactive, which counts as refused; one that returns no
    // rows is still active and so accepted.
    const bool accepted = teste.active();
    teste.close();
    return accepted;
}

void TF_FiltroGlobal2::B_OK1Click(ui::Component*) { SetModalResult(ui::mr::Ok); }

void TF_FiltroGlobal2::B_Cancela1Click(ui::Component*) { SetModalResult(ui::mr::Cancel); }

void TF_FiltroGlobal2::FormKeyDown(ui::Component*, int& key, unsigned modifiers)
{
    // Combinations such as Ctrl+Enter are left to the focused control.
    if (modifiers != ui::NoModifier)
        return;
    if (key == ui::key::Enter) {
        // Clearing the key marks it as used, so the focused control does not act on it as well.
        key = 0;
        B_OK->Click();
    } else if (key == ui::key::Escape) {
        key = 0;
        B_Cancela->Click();
    }
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::Query& dataSet)
{
    dataSet.fieldByName("CONECTOR").setAsText("E");
    dataSet.fieldByName("OPERADOR").setAsText("IGUAL");
    // The first field of the query is proposed only while the combo shows no selection.
    if (DBComboBox1->ItemIndex() < 0)
        dataSet.fieldByName("CAMPO").setAsText(CampoDefault);
}

// The controls still show the row left behind here, so the row's own operator decides.
void TF_FiltroGlobal2::Q_CriterioAfterScroll(db::Query& dataSet)
{
    if (!dataSet.active() || dataSet.isEmpty())
        return;
    const std::string operador = Operator(dataSet.fieldByName("OPERADOR").asText());
    // Only the focused box needs setting here; the other gets its state from its own handler when
    // it is entered.
    if (ActiveControl() == DBEdit1)
        SetEditable(*DBEdit1, operador != "NULO");
    else if (ActiveControl() == DBEdit2)
        SetEditable(*DBEdit2, operador == "ENTRE");
}

void TF_FiltroGlobal2::DBComboBox2Change(ui::Component*)
{
    const std::string operador = Operator(DBComboBox2->Text());
    // Lists the values the chosen operator has no use for. With values 10 and 20 under ENTRE,
    // changing to IGUAL keeps 10 and clears 20, while NULO clears both.
    std::vector<const char*> unused;
    if (operador == "NULO")
        unused = {"VALOR1", "VALOR2"};
    else if (operador != "ENTRE")
        unused = {"VALOR2"};
    for (const char* name : unused) {
        db::Field& field = Q_Criterio.fieldByName(name);
        // An empty value is passed over, so the row is not put into edit mode for nothing.
        if (field.asText().empty())
            continue;
        Q_Criterio.edit();
        field.setAsText("");
    }
}

void TF_FiltroGlobal2::DBEdit1Click(ui::Component*)
{
    // Reads the combo and not the table, so that a choice just made counts even before it has
    // reached the row.
    SetEditable(*DBEdit1, Operator(DBComboBox2->Text()) != "NULO");
}

void TF_FiltroGlobal2::DBEdit2Click(ui::Component*)
{
    // Only ENTRE takes a second value; under another operator the box is read-only.
    SetEditable(*DBEdit2, Operator(DBComboBox2->Text()) == "ENTRE");
}

} // namespace korvo::formulas
