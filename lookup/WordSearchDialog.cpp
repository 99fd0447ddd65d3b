/*
 * Builds the search form in code and runs a lookup by rewriting one statement held in Query.
 * OpenLookup wraps the caller's SQL, opens it and shows the form modally; Search and a title click
 * then each replace their own marked section and open Query again, so a new search keeps the sort
 * and a new sort keeps the search. Derived dialogs supply the search button and decide what the
 * search panel offers.
 */
#include "lookup/WordSearchDialog.h"

#include "platform/ui/Screen.h"

namespace korvo::formulas {

namespace {

constexpr int kToolBarHeight = 37;
constexpr int kSearchPanelHeight = 54;

} // namespace

TWordSearchDialog::TWordSearchDialog(ui::Component* owner, const std::string& formName, int clientWidth,
                                     int clientHeight, const std::string& searchItem,
                                     const std::vector<std::string>& comparisons)
    : ui::Form(owner)
{
    BuildFrame(*this, formName, clientWidth, clientHeight, searchItem);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetPopupMenu(PopupMenu1);

    Panel1 = ui::Create<ui::Panel>(this, "Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, kToolBarHeight, clientWidth, kSearchPanelHeight);
    Panel1->SetAlign(ui::Align::Top);
    Panel1->SetBevelOuter(ui::BevelKind::None);

    ComboBox1 = ui::Create<ui::ComboBox>(this, "ComboBox1");
    ComboBox1->SetParent(Panel1);
    ComboBox1->SetBounds(8, 6, 150, 21);
    ComboBox1->SetStyle(ui::ComboStyle::DropDownList);

    ComboBox2 = ui::Create<ui::ComboBox>(this, "ComboBox2");
    ComboBox2->SetParent(Panel1);
    ComboBox2->SetBounds(164, 6, 90, 21);
    ComboBox2->SetStyle(ui::ComboStyle::DropDownList);
    ComboBox2->SetItems(comparisons);

    Word_Search = ui::Create<ui::Edit>(this, "Word_Search");
    Word_Search->SetParent(Panel1);
    Word_Search->SetBounds(260, 6, 250, 21);

    // Each row points at the member that receives its button, so the loop both creates the control
    // and fills the field. With a width of 98, the lefts 8, 110 and 212 leave gaps of 4.
    const struct {
        ui::RadioButton** radio;
        const char* name;
        const char* caption;
        int left;
    } radios[] = {
        {&RadioMaiuscula, "RadioMaiuscula", "&Maiúsculas", 8},
        {&RadioMinuscula, "RadioMinuscula", "Mi&núsculas", 110},
        {&RadioIdentico, "RadioIdentico", "&Idêntico", 212},
    };
    for (const auto& r : radios) {
        *r.radio = ui::Create<ui::RadioButton>(this, r.name);
        (*r.radio)->SetParent(Panel1);
        (*r.radio)->SetBounds(r.left, 32, 98, 17);
        (*r.radio)->SetCaption(r.caption);
    }
    // Has to follow the loop, because the member is null until then.
    RadioMaiuscula->SetChecked(true);

    DBGrid1 = ui::Create<ui::DBGrid>(this, "DBGrid1");
    DBGrid1->SetParent(this);
    // The grid takes what the two bars leave: it starts at 37 + 54 = 91, and a client height of
    // 400 gives it 309.
    DBGrid1->SetBounds(0, kToolBarHeight + kSearchPanelHeight, clientWidth,
                       clientHeight - kToolBarHeight - kSearchPanelHeight);
    DBGrid1->SetAlign(ui::Align::Client);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DataSource1);
    DBGrid1->SetPopupMenu(PopupMenu1);
    DBGrid1->OnTitleClick.Bind(this, &TWordSearchDialog::DBGrid1TitleClick);
    DBGrid1->OnDblClick.Bind(this, &TWordSearchDialog::DBGrid1DblClick);

    PopupMenu2 = ui::Create<ui::PopupMenu>(this, "PopupMenu2");
    Localizar1 = PopupMenu2->Add("Localizar1", "Localizar", "Enter");
    Localizar1->OnClick.Bind(this, &TWordSearchDialog::Localizar1Click);

    // FormShow is pure virtual here; a pointer to a virtual member is resolved at the call, so the
    // derived dialog's version runs although the binding is made in this constructor.
    OnShow.Bind(this, &TWordSearchDialog::FormShow);
    // The data source hears of an open after the grid has rebuilt its columns.
    DataSource1.onStateChange = [this](db::DataSource&) {
        // The state change is also reported when the dataset closes; the test keeps the hook from
        // running then.
        if (Query.active())
            QueryAfterOpen();
    };
    AddSearchTexts();
}

void TWordSearchDialog::AddSearchTexts()
{
    siLang->Captions().Add({
        {"RadioMaiuscula", "&Maiúsculas", "&Mayúsculas", "&Upper case"},
        {"RadioMinuscula", "Mi&núsculas", "Mi&núsculas", "&Lower case"},
        {"RadioIdentico", "&Idêntico", "&Idéntico", "&Exact"},
    });
}

CaseMode TWordSearchDialog::CheckedCaseMode() const
{
    if (RadioMaiuscula->Checked())
        return CaseMode::Maiusculas;
    if (RadioMinuscula->Checked())
        return CaseMode::Minusculas;
    // Also the answer when no radio is checked.
    return CaseMode::Identico;
}

std::vector<std::string> TWordSearchDialog::ColumnNames() const { return Query.fieldNames(); }

db::Variant TWordSearchDialog::OpenLookup(const std::string& sql, int resultField, int defaultField,
                                          int defaultOperator, pgStyle style, const std::string& orderField)
{
    FollowSessionLanguage();
    // Declared before the open, so an exception from any later step closes Query too. On success
    // the return value is built before this guard is destroyed, so the confirmed row is still
    // there to be read.
    QueryCloser closeAtEnd(Query);
    Query.close();
    // Assigning the whole statement also drops the search and sort lines left by an earlier
    // lookup.
    Query.sql().assign(WrappedStatement(sql, orderField));
    Query.open();
    OfferSearch(style, defaultField, defaultOperator);
    if (ShowModal() != ui::mr::Ok)
        return {};
    return ResultValue(Query, resultField);
}

void TWordSearchDialog::Search()
{
    ui::CursorGuard wait(ui::Cursor::HourGlass);
    const CaseMode mode = CheckedCaseMode();
    // The same mode must shape both the value and the column expression, or the two sides would
    // differ in case. With Maiusculas and the column NAME, the text is compared in upper case
    // against Upper("NAME").
    const Predicate predicate = Predicado(ComboBox2->Text(), CasedValue(mode, Word_Search->Text()));
    PutSearchLine(Query.sql(), SearchLine(ColumnExpression(mode, ComboBox1->Text()), predicate.comparison));
    // The parameter is looked up after the search line is in place, since that line is what brings
    // :WordSearch into the statement.
    Query.paramByName(kWordSearchParam).setAsText(predicate.value);
    Query.open();
    AfterSearch();
}

void TWordSearchDialog::DBGrid1TitleClick(ui::GridColumn* column)
{
    ui::CursorGuard wait(ui::Cursor::HourGlass);
    // No direction is written, so a second click on the same title gives the same order, not the
    // reverse.
    PutSortLine(Query.sql(), column->fieldName);
    Query.open();
}

void TWordSearchDialog::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }

void TWordSearchDialog::Pesquisar1Click(ui::Component*) { SearchButton()->Click(); }

void TWordSearchDialog::Localizar1Click(ui::Component*)
{
    SearchButton()->Click();
    if (DBGrid1->CanFocus())
        DBGrid1->SetFocus();
}

// Empty rather than pure, so a derived dialog overrides it only when it has work to do after an
// open.
void TWordSearchDialog::QueryAfterOpen() {}

} // namespace korvo::formulas
