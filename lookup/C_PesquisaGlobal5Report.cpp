/*
 * Runs a lookup over the caller's statement in a grid and returns the texts of one column, for the
 * current row or for the rows the user ticks. Open works from parametrosPesquisa, filled
 * beforehand: BindColumns runs the statement and fits the grid to its fields, Search rebuilds and
 * reruns it, and ChosenTexts collects the answer. As a search replaces the rows, ticks go from
 * markedRows_, by row number, to keptMarks_, by row content, and back into the new rows. The
 * parameters are reset when a call ends and must be filled again for the next.
 */
#include "lookup/C_PesquisaGlobal5Report.h"

#include "platform/db/Errors.h"
#include "platform/db/TextUtil.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screen.h"
#include "session/StatementMarkers.h"

#include <stdexcept>

namespace korvo::formulas {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr int kClientWidth = 526;
constexpr int kClientHeight = 380;
constexpr int kToolBarHeight = 37;
constexpr int kSearchPanelHeight = 57;
constexpr int kGridColumns = 11;   // the check column, nine data columns, the active flag
constexpr int kActiveColumn = 10;
constexpr const char* kMarkField = "SEL";
constexpr const char* kDetectedActiveField = "ATIVO";
constexpr const char* kChecked = "1";
constexpr const char* kUnchecked = "0";

std::string upper(const std::string& text) { return db::toUpper(text); }

// A mark read as a whole number; a value that is none counts as no mark.
int markOf(const db::Variant& value)
{
    try {
        return static_cast<int>(value.asInteger());
    } catch (const db::EConvertError&) {
        return 0;
    }
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(ui::Component* owner) : ui::Form(owner)
{
    BuildFrame(*this, "F_PesquisaGlobal5Report", kClientWidth, kClientHeight, "&Localizar");
    SetPosition(ui::FormPosition::ScreenCenter);
    SetPopupMenu(PopupMenu1);

    B_Localiza = ToolBarButton("B_Localiza", "&Localizar");
    B_Localiza->SetHint("Localiza um registro");
    B_Localiza->SetShowHint(true);
    B_Localiza->SetEnabled(false);
    B_Localiza->OnClick.Bind(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);

    Panel1 = ui::Create<ui::Panel>(this, "Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, kToolBarHeight, kClientWidth, kSearchPanelHeight);
    Panel1->SetAlign(ui::Align::Top);
    Panel1->SetBevelOuter(ui::BevelKind::None);

    Panel3 = ui::Create<ui::Panel>(this, "Panel3");
    Panel3->SetParent(Panel1);
    Panel3->SetBounds(kClientWidth - 105, 0, 105, kSearchPanelHeight);
    Panel3->SetAlign(ui::Align::Right);
    Panel3->SetBevelOuter(ui::BevelKind::None);

    Panel5 = ui::Create<ui::Panel>(this, "Panel5");
    Panel5->SetParent(Panel1);
    Panel5->SetBounds(0, 0, kClientWidth - 105, 30);
    Panel5->SetBevelOuter(ui::BevelKind::None);

    ComboBox1 = ui::Create<ui::ComboBox>(this, "ComboBox1");
    ComboBox1->SetParent(Panel5);
    ComboBox1->SetBounds(6, 5, 130, 21);
    ComboBox1->SetStyle(ui::ComboStyle::DropDownList);

    ComboBox2 = ui::Create<ui::ComboBox>(this, "ComboBox2");
    ComboBox2->SetParent(Panel5);
    ComboBox2->SetBounds(140, 5, 80, 21);
    ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
    ComboBox2->SetItems(ComparisonsPesquisaGlobal5());

    Word_Search = ui::Create<ui::Edit>(this, "Word_Search");
    Word_Search->SetParent(Panel5);
    Word_Search->SetBounds(224, 5, 192, 21);
    Word_Search->OnChange.Bind(this, &TF_PesquisaGlobal5Report::Word_SearchChange);

    const struct {
        ui::RadioButton** radio;
        const char* name;
        const char* caption;
        int top;
    } radios[] = {
        {&RadioMaiuscula, "RadioMaiuscula", "&Maiúsculas", 2},
        {&RadioMinuscula, "RadioMinuscula", "Mi&núsculas", 20},
        {&RadioIdentico, "RadioIdentico", "&Idêntico", 38},
    };
    for (const auto& r : radios) {
        *r.radio = ui::Create<ui::RadioButton>(this, r.name);
        (*r.radio)->SetParent(Panel3);
        (*r.radio)->SetBounds(6, r.top, 95, 17);
        (*r.radio)->SetCaption(r.caption);
    }
    RadioMaiuscula->SetChecked(true);

    pnlAtivo = ui::Create<ui::Panel>(this, "pnlAtivo");
    pnlAtivo->SetParent(Panel1);
    pnlAtivo->SetBounds(0, 30, kClientWidth - 105, kSearchPanelHeight - 30);
    pnlAtivo->SetBevelOuter(ui::BevelKind::None);

    chkAtivos = ui::Create<ui::CheckBox>(this, "chkAtivos");
    chkAtivos->SetParent(pnlAtivo);
    chkAtivos->SetBounds(6, 4, 70, 17);
    chkAtivos->SetCaption("Ativos");
    // Ticked before its handler is bound, so that this cannot start a search while the dialog is
    // still being built and has no statement.
    chkAtivos->SetChecked(true);
    chkAtivos->OnClick.Bind(this, &TF_PesquisaGlobal5Report::chkAtivosClick);

    chkInativos = ui::Create<ui::CheckBox>(this, "chkInativos");
    chkInativos->SetParent(pnlAtivo);
    chkInativos->SetBounds(80, 4, 80, 17);
    chkInativos->SetCaption("Inativos");
    chkInativos->OnClick.Bind(this, &TF_PesquisaGlobal5Report::chkInativosClick);

    pnlMultiplasSelecao = ui::Create<ui::Panel>(this, "pnlMultiplasSelecao");
    pnlMultiplasSelecao->SetParent(this);
    pnlMultiplasSelecao->SetBounds(0, kClientHeight - 25, kClientWidth, 25);
    pnlMultiplasSelecao->SetAlign(ui::Align::Bottom);
    pnlMultiplasSelecao->SetBevelOuter(ui::BevelKind::None);

    const struct {
        ui::SpeedButton** button;
        const char* name;
        const char* glyph;
        const char* hint;
        void (TF_PesquisaGlobal5Report::*click)(ui::Component*);
    } selection[] = {
        {&b_SelecionarTodos, "b_SelecionarTodos", "☑", "Selecionar Todos", &TF_PesquisaGlobal5Report::b_SelecionarTodosClick},
        {&b_DesmarcarTodos, "b_DesmarcarTodos", "☐", "Desmarcar Todos", &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick},
        {&b_InverterSelecao, "b_InverterSelecao", "⇄", "Inverter Seleção", &TF_PesquisaGlobal5Report::b_InverterSelecaoClick},
    };
    int left = 4;
    for (const auto& b : selection) {
        *b.button = ui::Create<ui::SpeedButton>(this, b.name);
        (*b.button)->SetParent(pnlMultiplasSelecao);
        (*b.button)->SetBounds(left, 1, 25, 23);
        (*b.button)->SetFlat(true);
        (*b.button)->SetCaption(b.glyph);
        (*b.button)->SetHint(b.hint);
        (*b.button)->SetShowHint(true);
        (*b.button)->OnClick.Bind(this, b.click);
        // Buttons 25 wide plus a gap of 2 put the left edges at 4, 31 and 58.
        left += 27;
    }

    cxGrid1DBTableView1 = ui::Create<grid::TableView>(this, "cxGrid1DBTableView1");
    grid::TableViewOptions options = cxGrid1DBTableView1->Options();
    options.groupByBox = false;
    options.inserting = false;
    options.deleting = false;
    cxGrid1DBTableView1->SetOptions(options);
    cxGrid1DBTableView1->Controller().SetDataSource(&DataSource1);
    // The order of the pushes into columns_ is the index GridColumn uses: 0 for the check column,
    // 1 to 9 for data, 10 for the active flag. A column inserted between them would shift the
    // fields that BindColumns assigns.
    grdColunSelecionado = &cxGrid1DBTableView1->CreateColumn("grdColunSelecionado");
    grdColunSelecionado->SetCheckBox(kChecked, kUnchecked);
    grdColunSelecionado->SetWidth(41);
    grdColunSelecionado->SetHeaderAlignment(grid::Alignment::Center);
    columns_.push_back(grdColunSelecionado);
    for (int i = 2; i <= 10; ++i) {
        grid::Column& column = cxGrid1DBTableView1->CreateColumn("cxGrid1DBTableView1Column" + std::to_string(i));
        column.SetEditable(false);
        column.SetHeaderAlignment(grid::Alignment::Center);
        columns_.push_back(&column);
    }
    columns_[1]->SetMinWidth(50);
    grdAtivo = &cxGrid1DBTableView1->CreateColumn("grdAtivo");
    grdAtivo->SetEditable(false);
    grdAtivo->SetVisible(false);
    columns_.push_back(grdAtivo);
    cxGrid1DBTableView1->OnDblClick.Bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    cxGrid1DBTableView1->OnCellLook.Bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1CellLook);

    cxGrid1 = ui::Create<grid::Grid>(this, "cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->SetBounds(0, kToolBarHeight + kSearchPanelHeight, kClientWidth,
                       kClientHeight - kToolBarHeight - kSearchPanelHeight - 25);
    cxGrid1->SetAlign(ui::Align::Client);
    cxGrid1->SetView(cxGrid1DBTableView1);
    cxGrid1->SetPopupMenu(PopupMenu1);

    PopupMenu2 = ui::Create<ui::PopupMenu>(this, "PopupMenu2");
    Localizar1 = PopupMenu2->Add("Localizar1", "Localizar", "Enter");
    Localizar1->OnClick.Bind(this, &TF_PesquisaGlobal5Report::Localizar1Click);
    Word_Search->SetPopupMenu(PopupMenu2);

    // The marks live in the dialog's copy of the rows: posting one writes nothing.
    Query.setCachedUpdates(true);
    Query.setUpdateObject(&UpdateSQL1);
    // Each post notes its row, which lets KeepMarks find the changed rows without reading all of
    // them.
    Query.afterPost = [this](db::Query&) { RememberMark(); };

    OnShow.Bind(this, &TF_PesquisaGlobal5Report::FormShow);
    OnClose.Bind(this, &TF_PesquisaGlobal5Report::FormClose);

    siLang->Captions().Add({
        {"B_Localiza", "&Localizar", "&Localizar", "&Find"},
        {"Pesquisar1", "&Localizar", "&Localizar", "&Find"},
        {"Localizar1", "Localizar", "Localizar", "Find"},
        {"RadioMaiuscula", "&Maiúsculas", "&Mayúsculas", "&Upper case"},
        {"RadioMinuscula", "Mi&núsculas", "Mi&núsculas", "&Lower case"},
        {"RadioIdentico", "&Idêntico", "&Idéntico", "&Exact"},
        {"chkAtivos", "Ativos", "Activos", "Active"},
        {"chkInativos", "Inativos", "Inactivos", "Inactive"},
    });
    siLang->Hints().Add({
        {"B_Localiza", "Localiza um registro", "Localiza un registro", "Finds a record"},
        {"b_SelecionarTodos", "Selecionar Todos", "Seleccionar Todos", "Select All"},
        {"b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", "Select None"},
        {"b_InverterSelecao", "Inverter Seleção", "Invertir Selección", "Invert Selection"},
    });
    siLang->Strings().Add({{"InformeSituacao", "Informe uma das situações, \"Ativo\" ou \"Inativo\" !",
                            "¡Informe una de las situaciones, \"Activo\" o \"Inactivo\"!",
                            "Choose one of the situations, \"Active\" or \"Inactive\"!"}});

    RestaurarParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    // The callback captures this object, so it is detached before anything else is torn down.
    Query.afterPost = nullptr;
    Query.close();
    Query.setUpdateObject(nullptr);   // the update object goes before the query
}

// The grid holds columns 0 to 10. A single selection starts at column 1, so its eleventh field
// asks for 11 and ends in this exception, as does the twelfth field of a multiple selection.
grid::Column& TF_PesquisaGlobal5Report::GridColumn(int index) const
{
    if (index < 0 || index >= static_cast<int>(columns_.size()))
        throw std::out_of_range("The lookup's grid has no column " + std::to_string(index) + ": the statement returns "
                                "more columns than the grid holds");
    return *columns_[static_cast<std::size_t>(index)];
}

void TF_PesquisaGlobal5Report::RestaurarParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

// Wraps the caller's statement as a subselect T, so that conditions can name its result columns
// without touching the statement's own clauses. Each call starts again from the bare statement and
// the two markers, so the conditions of an earlier search do not pile up.
void TF_PesquisaGlobal5Report::MontarConsulta()
{
    Query.close();
    Query.sql().assign({"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ", std::string(kWhereMarker),
                        std::string(kOrderByMarker)});
    Query.open();
}

// Returns nullptr when the user cancels or an error was reported, but an empty list when OK was
// given and nothing was chosen; callers must tell the two apart.
std::unique_ptr<std::vector<std::string>> TF_PesquisaGlobal5Report::Open()
{
    FollowSessionLanguage();
    QueryCloser closeAtEnd(Query);
    // Marks belong to one call: leftovers would tick rows of the next one that happen to have the
    // same content.
    keptMarks_.clear();
    markedRows_.clear();
    try {
        BindColumns();
        if (ShowModal() != ui::mr::Ok)
            return nullptr;
        // ChosenTexts reads the parameters and the open query, so it runs before the reset. A
        // cancelled dialog resets them in FormClose instead.
        auto chosen = std::make_unique<std::vector<std::string>>(ChosenTexts());
        RestaurarParametros();
        return chosen;
    } catch (const ui::DriverStop&) {
        // DriverStop has its own clause so that the catch-all below does not swallow it and it
        // travels on to the caller.
        RestaurarParametros();
        throw;
    } catch (...) {
        // A statement the dialog cannot show, or whose choice it cannot read, gives no list; the
        // caller's fault is reported rather than passed off as a cancelled lookup.
        RestaurarParametros();
        ui::Application::Instance().HandleException(this, std::current_exception());
        return nullptr;
    }
}

// Steps 1 to 13 of the opening: panels, the statement, the lists and the grid's columns.
void TF_PesquisaGlobal5Report::BindColumns()
{
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multiple = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->SetVisible(multiple);
    grdColunSelecionado->SetVisible(multiple);
    // Without a named flag column, the text ATIVO anywhere in the statement, in either letter
    // case, turns on the active filter. The name is stored in the parameters because Search builds
    // its condition from them.
    if (p.nomeCampoAtivo.empty() && upper(p.Sql).find(kDetectedActiveField) != std::string::npos)
        p.nomeCampoAtivo = kDetectedActiveField;
    const bool active = !p.nomeCampoAtivo.empty();
    pnlAtivo->SetVisible(active);
    grdAtivo->SetFieldName(active ? p.nomeCampoAtivo : std::string());
    MontarConsulta();
    B_Localiza->Show();
    Panel1->Show();
    Pesquisar1->SetEnabled(true);

    std::vector<std::string> names = Query.fieldNames();
    int activeEntry = -1;
    markEntry_ = -1;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const std::string name = upper(names[static_cast<std::size_t>(i)]);
        if (name == upper(p.nomeCampoAtivo))
            activeEntry = i;
        if (multiple && name == kMarkField)
            markEntry_ = i;
        // Grid column 0 is the check column. In a multiple selection SEL is field 0 and falls onto
        // it; otherwise each field moves one to the right, so field 0 goes to column 1.
        grid::Column& column = GridColumn(multiple ? i : i + 1);
        column.SetFieldName(names[static_cast<std::size_t>(i)]);
        column.SetCaption(names[static_cast<std::size_t>(i)]);
    }
    // The marks are read from the check column, which is grid column 0: SEL anywhere else would
    // put another column's values under the check boxes.
    if (multiple && markEntry_ != 0)
        throw db::EDatabaseError("The statement of a multiple selection must return the column SEL first: "
                                 + p.Sql);
    if (activeEntry >= 0)
        names.erase(names.begin() + activeEntry);
    const int c = static_cast<int>(names.size());
    // For the fields A, B, ATIVO in a single selection c is 2 and firstHidden 3: columns 1 and 2
    // show, and column 3 with the flag is hidden. With SEL in front c is 3, as SEL still counts,
    // and firstHidden is again 3.
    const int firstHidden = multiple ? c : c + 1;
    for (int i = 1; i <= 9; ++i)
        GridColumn(i).SetVisible(i < firstHidden);
    // The loop over the fields gave this column the caption SEL.
    if (multiple)
        grdColunSelecionado->SetCaption("");
    grid::TableViewOptions options = cxGrid1DBTableView1->Options();
    options.columnAutoWidth = c <= 3;
    cxGrid1DBTableView1->SetOptions(options);
    if (c > 3)
        cxGrid1DBTableView1->ApplyBestFit();
    // SEL is not offered for searching, so it leaves the list as the active flag did. DefaultField
    // counts from 1 over what remains: with SEL, CODE, NAME, ATIVO a value of 2 selects NAME.
    if (markEntry_ >= 0)
        names.erase(names.begin() + (activeEntry >= 0 && activeEntry < markEntry_ ? markEntry_ - 1 : markEntry_));
    ComboBox1->SetItems(std::move(names));
    ComboBox1->SetItemIndex(p.DefaultField.asInteger() - 1);
    ComboBox2->SetItemIndex(p.DefaultOperator.asInteger() - 1);
    Tag = 1;
}

// A single selection gives the current row's value or, without rows, an empty list. A multiple
// selection gives the ticked rows of the result now open, in its order; a tick on a row that the
// last search left out is not returned.
std::vector<std::string> TF_PesquisaGlobal5Report::ChosenTexts()
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    std::vector<std::string> chosen;
    if (!Query.active())
        return chosen;
    if (!p.utilizaMultiplasSelecao) {
        if (!Query.isEmpty())
            chosen.push_back(ResultValue(Query, p.ResultField.asInteger()).asText());
        return chosen;
    }
    const int result = static_cast<int>(p.ResultField.asInteger()) + 1;   // counted after SEL
    Query.first();
    const int rows = Query.recordCount();
    // A lone row is taken whether it is ticked or not.
    if (rows == 1) {
        chosen.push_back(ResultValue(Query, result).asText());
        return chosen;
    }
    ResultValue(Query, result);   // a ResultField that names no column fails before any entry
    const int mark = markEntry_;
    chosen.reserve(static_cast<std::size_t>(rows));
    // Rows count from 1 and fields from 0, hence result - 1: for ResultField 1, result is 2 and
    // field 1 is read, the one just after SEL.
    for (int row = 1; row <= rows; ++row)
        if (markOf(Query.valueAt(row, mark)) == 1)
            chosen.push_back(Query.valueAt(row, result - 1).asText());
    return chosen;
}

// Null means there is nothing to tick: a single selection or a closed query. Callers fetch the
// field afresh rather than store it, as each search reopens the query.
db::Field* TF_PesquisaGlobal5Report::MarkField()
{
    return markEntry_ >= 0 && Query.active() ? &Query.field(markEntry_) : nullptr;
}

CaseMode TF_PesquisaGlobal5Report::CheckedCaseMode() const
{
    if (RadioMaiuscula->Checked())
        return CaseMode::Maiusculas;
    if (RadioMinuscula->Checked())
        return CaseMode::Minusculas;
    return CaseMode::Identico;
}

void TF_PesquisaGlobal5Report::FormShow(ui::Component*)
{
    showing_ = true;
    // The reset sits in a destructor so that it also happens when Search throws.
    struct ShowEnd {
        TF_PesquisaGlobal5Report& f;
        ~ShowEnd()
        {
            f.showing_ = false;
            // A single hit of the searches run while showing confirms nothing: the dialog opens.
            f.SetModalResult(ui::mr::None);
        }
    } end{*this};
    if (Tag == 1) {
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else {
        cxGrid1->SetFocus();
    }
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    Search();
}

void TF_PesquisaGlobal5Report::FormClose(ui::Component*, ui::CloseAction&)
{
    if (ModalResult() != ui::mr::Ok)
        RestaurarParametros();
}

void TF_PesquisaGlobal5Report::Search()
{
    // With both boxes off there is no situation to ask for; the query is not touched, so the
    // present rows and marks stay.
    if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
        siLang->MessageDlg(siLang->String("InformeSituacao"), ui::MsgType::Information, ui::MsgButtons::Ok());
        return;
    }
    // The order matters: KeepMarks needs the old rows still open, MontarConsulta replaces them,
    // and ApplyKeptMarks needs the rows of the final statement.
    KeepMarks();
    MontarConsulta();
    ui::CursorGuard wait(ui::Cursor::HourGlass);
    // One case mode serves both the typed value and the column expression, so that the two sides
    // of the comparison match.
    const CaseMode mode = CheckedCaseMode();
    const Predicate predicate = Predicado(ComboBox2->Text(), CasedValue(mode, Word_Search->Text()));
    PutSearchLine(Query.sql(), SearchLine(ColumnExpression(mode, ComboBox1->Text()), predicate.comparison));
    if (pnlAtivo->Visible()) {
        const std::string& flag = parametrosPesquisa.nomeCampoAtivo;
        const bool ativos = chkAtivos->Checked(), inativos = chkInativos->Checked();
        // Both boxes ticked add no condition; Ativos alone asks for the flag = 1 and Inativos
        // alone for 0. The line opens with AND because it continues the search condition.
        Query.sql().add(ativos && inativos ? std::string() : " AND " + flag + (ativos ? " = 1 " : " = 0 "));
    }
    Query.paramByName(kWordSearchParam).setAsText(predicate.value);
    Query.close();
    Query.open();
    ApplyKeptMarks();
    if (Query.isEmpty())
        return;
    // One step past the first row tells a single hit from several without counting. The cursor
    // goes back to the first row in either case, so that a row is current when the dialog is
    // confirmed or the user goes on.
    Query.first();
    Query.next();
    if (Query.eof()) {
        Query.first();
        B_OK->Click();
        return;
    }
    Query.first();
}

// The button is disabled while the box is empty, but the check boxes call Search directly and so
// filter without any text.
void TF_PesquisaGlobal5Report::B_LocalizaClick(ui::Component*) { Search(); }
void TF_PesquisaGlobal5Report::chkAtivosClick(ui::Component*) { Search(); }
void TF_PesquisaGlobal5Report::chkInativosClick(ui::Component*) { Search(); }
void TF_PesquisaGlobal5Report::Pesquisar1Click(ui::Component*) { B_Localiza->Click(); }

void TF_PesquisaGlobal5Report::Word_SearchChange(ui::Component*)
{
    B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5Report::Localizar1Click(ui::Component*)
{
    B_Localiza->Click();
    if (cxGrid1->CanFocus())
        cxGrid1->SetFocus();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(ui::Component*)
{
    if (!Query.active() || Query.isEmpty())
        return;
    // Ticked rows make up the answer of a multiple selection, so the double-clicked row is ticked
    // before confirming. A single selection has no mark field and returns the current row.
    if (db::Field* mark = MarkField()) {
        Query.edit();
        mark->setAsInteger(1);
        Query.post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::Mark(MarkAction action)
{
    db::Field* mark = MarkField();
    if (!mark || Query.isEmpty())
        return;
    const db::Bookmark current = Query.bookmark();
    // The controls are detached while the cursor runs through the rows, and the destructor
    // reattaches them even if a post fails. The bookmark is restored before that, so they see only
    // the final position.
    Query.disableControls();
    struct ControlsBack {
        db::Query& query;
        ~ControlsBack() { query.enableControls(); }
    } back{Query};
    for (Query.first(); !Query.eof(); Query.next()) {
        const int now = markOf(mark->value());
        // Invert turns 0 into 1 and anything else into 0. Rows already in the wanted state are
        // posted too, so RememberMark notes them and a Clear also holds against a SEL of 1 that
        // the statement delivers again.
        const int wanted = action == MarkAction::Select ? 1 : action == MarkAction::Clear ? 0 : (now == 0 ? 1 : 0);
        Query.edit();
        mark->setAsInteger(wanted);
        Query.post();
    }
    Query.gotoBookmark(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(ui::Component*) { Mark(MarkAction::Select); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(ui::Component*) { Mark(MarkAction::Clear); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(ui::Component*) { Mark(MarkAction::Invert); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CellLook(ui::Component*, int row, grid::Column*, grid::CellLook& look)
{
    if (row == cxGrid1DBTableView1->Controller().FocusedRowIndex()) {
        look.text = grid::Color::White();
        look.background = grid::Color::Rgb(0x0A246A);
        return;
    }
    // The flag is read from the hidden grdAtivo column, and anything but 1, an empty cell
    // included, counts as inactive. Without the active panel no row does.
    const bool inactive = pnlAtivo->Visible() && cxGrid1DBTableView1->Controller().CellText(row, *grdAtivo) != "1";
    look.text = inactive ? grid::Color::Rgb(0xFF0000) : grid::Color::Black();
}

// --- the user's marks, kept through the searches of one call ---

std::string TF_PesquisaGlobal5Report::RowKey()
{
    // A row is identified by its content, since its number can change from search to search. The
    // mark is left out, or ticking a row would change its key. A Null is written differently from
    // an empty text, and the separator keeps the values ab, c apart from a, bc. Rows equal in all
    // other columns share one key and so one mark.
    std::string key;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        if (i == markEntry_)
            continue;
        const db::Variant& value = Query.field(i).value();
        key += value.isNull() ? std::string("\x01") : value.asText();
        key += '\x1f';
    }
    return key;
}

void TF_PesquisaGlobal5Report::RememberMark()
{
    if (markEntry_ < 0)
        return;
    // Row numbers count from 1, so entry 0 stays unused. The list at least doubles when it grows:
    // row 5 on an empty list makes 6 entries, row 6 then makes 12. An entry says only that the row
    // was posted; its value is read later.
    const auto row = static_cast<std::size_t>(Query.recNo());
    if (row >= markedRows_.size())
        markedRows_.resize(std::max(row + 1, markedRows_.size() * 2), 0);
    markedRows_[row] = 1;
}

void TF_PesquisaGlobal5Report::KeepMarks()
{
    db::Field* mark = MarkField();
    if (!mark || markedRows_.empty())
        return;
    for (std::size_t row = 1; row < markedRows_.size(); ++row) {
        if (!markedRows_[row])
            continue;
        // The cursor is moved and not put back, which suits Search because it reopens the query
        // next. Unticked rows are kept too, with 0, so that a removed tick also survives.
        Query.setRecNo(static_cast<int>(row));
        keptMarks_[RowKey()] = markOf(mark->value());
    }
    // Row numbers mean nothing in the next result, so they end with this one.
    markedRows_.clear();
}

void TF_PesquisaGlobal5Report::ApplyKeptMarks()
{
    db::Field* mark = MarkField();
    if (!mark || keptMarks_.empty())
        return;
    Query.disableControls();
    struct ControlsBack {
        db::Query& query;
        ~ControlsBack() { query.enableControls(); }
    } back{Query};
    // keptMarks_ is not emptied, so a tick lost from view in a narrower search returns when a
    // later one finds the row again. A mark that already agrees is not posted. The cursor ends
    // behind the last row, and Search moves it back.
    for (Query.first(); !Query.eof(); Query.next()) {
        const auto kept = keptMarks_.find(RowKey());
        if (kept == keptMarks_.end() || markOf(mark->value()) == kept->second)
            continue;
        Query.edit();
        mark->setAsInteger(kept->second);
        Query.post();
    }
}

TF_PesquisaGlobal5Report* CreateF_PesquisaGlobal5Report(ui::Component* owner)
{
    return ui::CreateForm<TF_PesquisaGlobal5Report>(owner);
}

} // namespace korvo::formulas
