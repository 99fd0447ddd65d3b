/*
 * Builds the toolbar, query, context menu and language texts that a lookup dialog places on its
 * own form, and turns its buttons into a modal result. BuildFrame has to run first: it stores the
 * form and creates the controls that the other members use without a null check. ResultValue
 * stands apart from the frame and reads one column of whatever query it is given.
 */
#include "lookup/LookupFrame.h"

#include "platform/db/Errors.h"
#include "session/DatabaseRoutines.h"
#include "session/U_Datamodule_Library.h"

namespace korvo::formulas {

namespace {

constexpr int kToolBarHeight = 37;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 25;

ui::Font toolBarFont()
{
    ui::Font font;
    font.bold = true;
    font.color = ui::color::Navy;
    return font;
}

} // namespace

LookupFrame::~LookupFrame() = default;

void LookupFrame::BuildFrame(ui::Form& form, const std::string& formName, int clientWidth, int clientHeight,
                             const std::string& searchItem)
{
    // Stored before any control is built, because ToolBarButton creates its buttons on form_.
    form_ = &form;
    form.SetName(formName);
    form.SetCaption("Pesquisa ");
    form.SetClientSize(clientWidth, clientHeight);
    form.SetBorderIcons(ui::border_icon::SystemMenu);

    Panel_ToolBar = ui::Create<ui::Panel>(&form, "Panel_ToolBar");
    Panel_ToolBar->SetParent(&form);
    Panel_ToolBar->SetBounds(0, 0, clientWidth, kToolBarHeight);
    Panel_ToolBar->SetAlign(ui::Align::Top);
    Panel_ToolBar->SetBevelOuter(ui::BevelKind::None);
    Panel_ToolBar->SetColor(ui::color::White);

    Panel_TopToolBar = ui::Create<ui::Panel>(&form, "Panel_TopToolBar");
    Panel_TopToolBar->SetParent(Panel_ToolBar);
    Panel_TopToolBar->SetBounds(0, 0, clientWidth, 5);
    Panel_TopToolBar->SetAlign(ui::Align::Top);
    Panel_TopToolBar->SetBevelOuter(ui::BevelKind::None);
    Panel_TopToolBar->SetColor(ui::color::White);

    Bevel_Panel = ui::Create<ui::Bevel>(&form, "Bevel_Panel");
    Bevel_Panel->SetParent(Panel_ToolBar);
    Bevel_Panel->SetBounds(0, kToolBarHeight - 2, clientWidth, 2);
    Bevel_Panel->SetAlign(ui::Align::Bottom);
    Bevel_Panel->SetShape(ui::BevelShape::BottomLine);

    B_OK = ToolBarButton("B_OK", "&OK");
    // The bound members are virtual, so a click runs the dialog's own override where it has one.
    B_OK->OnClick.Bind(this, &LookupFrame::B_OKClick);
    B_Cancela = ToolBarButton("B_Cancela", "&Cancela");
    B_Cancela->OnClick.Bind(this, &LookupFrame::B_CancelaClick);

    Query.setName("Query");
    Query.setDatabaseName(kDataBase);
    DataSource1.setAutoEdit(false);

    PopupMenu1 = ui::Create<ui::PopupMenu>(&form, "PopupMenu1");
    Pesquisar1 = PopupMenu1->Add("Pesquisar1", searchItem, "F3");
    Pesquisar1->OnClick.Bind(this, &LookupFrame::Pesquisar1Click);
    N1 = PopupMenu1->Add("N1", "-");
    OK1 = PopupMenu1->Add("OK1", "OK", "Enter");
    OK1->OnClick.Bind(this, &LookupFrame::OK1Click);
    Cancela1 = PopupMenu1->Add("Cancela1", "Cancela", "Esc");
    Cancela1->OnClick.Bind(this, &LookupFrame::Cancela1Click);

    siLang = ui::Create<lang::LangComponent>(&form, "siLang_" + formName);
    // Needs siLang to exist already, since it adds to its captions.
    AddFrameTexts(formName);
}

ui::SpeedButton* LookupFrame::ToolBarButton(const std::string& name, const std::string& caption)
{
    auto* button = ui::Create<ui::SpeedButton>(form_, name);
    button->SetParent(Panel_ToolBar);
    button->SetBounds(nextButtonLeft_, 8, kButtonWidth, kButtonHeight);
    button->SetCaption(caption);
    button->SetFlat(true);
    button->SetFont(toolBarFont());
    // Buttons stand 2 apart in creation order: B_OK starts at 4, B_Cancela at 4 + 70 + 2 = 76, and
    // the first button a dialog adds at 148.
    nextButtonLeft_ += kButtonWidth + 2;
    return button;
}

void LookupFrame::AddFrameTexts(const std::string& formName)
{
    siLang->Captions().Add({
        {formName.c_str(), "Pesquisa ", "Búsqueda ", "Search "},
        {"B_OK", "&OK", "&OK", "&OK"},
        {"B_Cancela", "&Cancela", "&Cancelar", "&Cancel"},
        {"OK1", "OK", "OK", "OK"},
        {"Cancela1", "Cancela", "Cancelar", "Cancel"},
    });
}

void LookupFrame::FollowSessionLanguage()
{
    // Without the data module this does nothing and can be called again later; the comparison
    // keeps a repeated call from setting the same dispatcher twice.
    if (DataModule_Library && siLang->GetDispatcher() != &DataModule_Library->siLangDispatcher_Main)
        siLang->SetDispatcher(&DataModule_Library->siLangDispatcher_Main);
}

void LookupFrame::B_OKClick(ui::Component*) { form_->SetModalResult(ui::mr::Ok); }
void LookupFrame::B_CancelaClick(ui::Component*) { form_->SetModalResult(ui::mr::Cancel); }
void LookupFrame::OK1Click(ui::Component*) { B_OK->Click(); }
void LookupFrame::Cancela1Click(ui::Component*) { B_Cancela->Click(); }

db::Variant ResultValue(db::Query& query, int position)
{
    // Tested before the position, so a closed query gives Null even for a position out of range.
    if (!query.active())
        return {};
    // With 3 columns, positions 1 to 3 pass and read fields 0 to 2; 0 and 4 raise the error.
    if (position < 1 || position > query.fieldCount())
        throw db::EDatabaseError("ResultField " + std::to_string(position) + " names no column of the lookup (it has "
                                 + std::to_string(query.fieldCount()) + ")");
    return query.field(position - 1).value();
}

} // namespace korvo::formulas
