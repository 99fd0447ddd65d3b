/*
 * Carries one record of a list's query through a modal session and ends it by saving, cancelling
 * or deleting. Opening for insert or edit stores the query in MainTable, reads the permissions,
 * puts the record in insert or edit state and then shows the window. Saving and deleting share one
 * order: change the dataset, apply the cached updates, run OnCommit, commit the database, and only
 * then clear the update cache. The read-only mode is requested when a record is opened for
 * editing, applied when the window activates, and undone from the SavedObjects table.
 */
#include "framework/C_DetailGrid5.h"

#include "framework/EnterKey.h"
#include "framework/Permissions.h"
#include "framework/ScreenLanguage.h"
#include "framework/SortSection.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/ModalResult.h"
#include "session/DatabaseRoutines.h"

#include <stdexcept>

namespace korvo::formulas {

namespace {

using ui::ToolButtonStyle;

// These names are compared with ClassName() by exact equality, both when the read-only mode is
// applied and when it is undone. A control whose class name differs is left as it is.
constexpr const char* kSpeedButtonClass = "TSpeedButton";
constexpr const char* kMenuItemClass = "TMenuItem";
constexpr const char* kDBGridClass = "TDBGrid";

// A row with two names gives the button and its menu item the same caption. The texts run
// Portuguese, Spanish, English, and some rows supply only the first. IDS_0 and IDS_1 are the keys
// that the deletion and closing questions look up.
void DeclareTexts(lang::LangComponent& texts)
{
    texts.Captions().Add({
        {{"B_Novo", "Novo1"}, "&Novo", "&Nuevo", "&New"},
        {{"B_Grava", "Grava1"}, "&Grava"},
        {{"B_Sair", "Sair1"}, "&Sair", "&Salir", "E&xit"},
        {"Adiciona1", "&Adiciona", "&Añade", "&Adds"},
        {"Modifica1", "&Modifica"},
        {"Exclui1", "&Exclui", "&Borra", "&Delete"},
    });
    texts.Strings().Add({
        {"IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"},
        {"IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"},
    });
    AddEnglishMessageTexts(texts.MessageTexts());
}

// An inserted record counts as being edited, so a new row left unsaved is cancelled just like a
// changed one.
bool Editing(const db::Query& query)
{
    return query.state() == db::DataSetState::Edit || query.state() == db::DataSetState::Insert;
}

// The enabled state of a button or a menu item, whichever the component is.
bool EnabledOf(const ui::Component& component)
{
    if (auto* item = dynamic_cast<const ui::MenuItem*>(&component))
        return item->Enabled();
    // The cast is unchecked: anything that is not a menu item must be a ui::Control, so callers
    // may pass only those two kinds.
    return static_cast<const ui::Control&>(component).Enabled();
}

void SetEnabledOf(ui::Component& component, bool enabled)
{
    if (auto* item = dynamic_cast<ui::MenuItem*>(&component))
        item->SetEnabled(enabled);
    else
        static_cast<ui::Control&>(component).SetEnabled(enabled);
}

void DoNothingOnCommit(bool) {}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(ui::Component* owner) : ui::Form(owner)
{
    SetName("F_DetailGrid5");
    SetCaption("F_DetailGrid5");
    SetClientSize(525, 347);
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons(ui::border_icon::SystemMenu | ui::border_icon::Minimize);
    SetColor(ui::color::BtnFace);
    SetFont(ui::Font{"MS Sans Serif", 8, ui::color::Black});
    // The form must see keys before the focused control does, or FormKeyPress could not apply its
    // Enter rule.
    SetKeyPreview(true);
    SetPosition(ui::FormPosition::ScreenCenter);

    const ToolBarParts parts = BuildToolBar(*this, *this);
    Panel_ToolBar = parts.Panel_ToolBar;
    Panel_TopToolBar = parts.Panel_TopToolBar;
    ToolBar1 = parts.ToolBar1;
    Bevel_Panel = parts.Bevel_Panel;

    ui::ToolBar& bar = *ToolBar1;
    Template_Separator1 = ToolBarGap(*this, bar, "Template_Separator1", 0, ToolButtonStyle::Separator);
    B_Novo = ToolBarButton(*this, bar, "B_Novo", 5, "&Novo", "Gravar e inserir um registro");
    B_Grava = ToolBarButton(*this, bar, "B_Grava", 70, "&Grava", "Gravar e fechar a tela");
    Template_Separator2 = ToolBarGap(*this, bar, "Template_Separator2", 135, ToolButtonStyle::Divider);
    B_Sair = ToolBarButton(*this, bar, "B_Sair", 143, "&Sair", "Fechar a janela");

    PopupMenu1 = ui::Create<ui::PopupMenu>(this, "PopupMenu1");
    Novo1 = PopupMenu1->Add("Novo1", "&Novo", "Ins");
    Grava1 = PopupMenu1->Add("Grava1", "&Grava", "Ctrl+S");
    N1 = PopupMenu1->Add("N1", "-");
    Sair1 = PopupMenu1->Add("Sair1", "&Sair", "Esc");
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = ui::Create<ui::PopupMenu>(this, "PopupMenu2");
    Adiciona1 = PopupMenu2->Add("Adiciona1", "&Adiciona", "Ins");
    Modifica1 = PopupMenu2->Add("Modifica1", "&Modifica", "Enter");
    Exclui1 = PopupMenu2->Add("Exclui1", "&Exclui", "Ctrl+Del");

    siLang_F_DetailGrid5 = ui::Create<lang::LangComponent>(this, "siLang_F_DetailGrid5");
    DeclareTexts(*siLang_F_DetailGrid5);
    AttachToMainDispatcher(*siLang_F_DetailGrid5);

    // The handlers are virtual members, so an override in a derived screen, such as its own
    // FormShow, is reached through these same bindings without binding again.
    OnCreate.Bind(this, &TF_DetailGrid5::FormCreate);
    OnShow.Bind(this, &TF_DetailGrid5::FormShow);
    OnActivate.Bind(this, &TF_DetailGrid5::FormActivate);
    OnClose.Bind(this, &TF_DetailGrid5::FormClose);
    OnKeyPress.Bind(this, &TF_DetailGrid5::FormKeyPress);
    B_Novo->OnClick.Bind(this, &TF_DetailGrid5::B_NovoClick);
    B_Grava->OnClick.Bind(this, &TF_DetailGrid5::B_GravaClick);
    B_Sair->OnClick.Bind(this, &TF_DetailGrid5::B_SairClick);
    Novo1->OnClick.Bind(this, &TF_DetailGrid5::Novo1Click);
    Grava1->OnClick.Bind(this, &TF_DetailGrid5::Grava1Click);
    Sair1->OnClick.Bind(this, &TF_DetailGrid5::Sair1Click);
}

// The derived screen's controls, bound to the list's data source, go while this part of the
// screen still exists.
TF_DetailGrid5::~TF_DetailGrid5() { DestroyComponents(); }

// Turns a missing MainTable into an exception naming the screen, instead of a null dereference.
// Novo, Altera, Grava and Cancela all go through it, so a protocol operation has to come first.
db::Query& TF_DetailGrid5::Table() const
{
    if (!MainTable)
        throw std::logic_error(Name() + ": no MainTable handed over");
    return *MainTable;
}

// --- the protocol ---------------------------------------------------------------------------

void TF_DetailGrid5::ReadPermissions()
{
    const Permissions permissions = LerPermissoes();
    NO_Insert = permissions.NO_Insert;
    NO_Update = permissions.NO_Update;
    NO_Delete = permissions.NO_Delete;
}

// Ends only an edit or insert still open on the current row. The null and inactive checks let it
// run after any session, including one whose query was closed meanwhile.
void TF_DetailGrid5::CancelEditing()
{
    if (MainTable && MainTable->active() && Editing(*MainTable))
        MainTable->cancel();
}

// Shows the screen modally; whatever the user left unsaved is cancelled when it closes.
int TF_DetailGrid5::ShowProtocolModal()
{
    int result = ui::mr::None;
    try {
        result = ShowModal();
    } catch (...) {
        // An exception leaving the modal loop must not leave the list's query in edit state, so
        // the edit is cancelled on this path too before the exception continues.
        CancelEditing();
        throw;
    }
    CancelEditing();
    return result;
}

void TF_DetailGrid5::NovoRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    ReadPermissions();
    // Undoing the read-only mode comes before the NO_Insert check, because it may enable B_Novo
    // and Novo1 again. Setting the count to zero keeps the same entries from being put back twice,
    // and clearing SaveObjectsNow drops a request that was never applied.
    RestoreSavedObjects();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    if (NO_Insert) {
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
    }
    Novo();
    ShowProtocolModal();
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    ReadPermissions();
    // The read-only mode takes the show handler off and keeps it in entry 0. Without this line, a
    // screen reopened for editing after that mode would show without running its FormShow.
    if (!OnShow)
        OnShow.Set(SavedObjects[0].OnShow);
    // Only a request: the controls are disabled later, in FormActivate, once the window is on its
    // way to the user.
    SaveObjectsNow = NO_Update;
    if (NO_Insert) {
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
    }
    Altera();
    ShowProtocolModal();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    // The previous states are recorded instead of simply enabling everything afterwards: a B_Novo
    // already disabled by NO_Insert comes back disabled.
    const std::array<ui::Component*, 4> saving{B_Grava, B_Novo, Grava1, Novo1};
    std::array<bool, 4> enabled{};
    for (std::size_t i = 0; i < saving.size(); ++i) {
        enabled[i] = EnabledOf(*saving[i]);
        SetEnabledOf(*saving[i], false);
    }
    // Restoring in a destructor covers an exception from the modal loop as well. It holds
    // references to the two arrays, which are declared earlier and therefore outlive it. The
    // consulting_ flag stays set until the window has closed, since FormClose reads it to skip the
    // save question.
    struct Restore {
        TF_DetailGrid5& screen;
        const std::array<ui::Component*, 4>& saving;
        const std::array<bool, 4>& enabled;
        ~Restore()
        {
            screen.consulting_ = false;
            for (std::size_t i = 0; i < saving.size(); ++i)
                SetEnabledOf(*saving[i], enabled[i]);
        }
    } restore{*this, saving, enabled};
    consulting_ = true;
    ShowProtocolModal();
}

// With Pergunta the dialog's answer replaces Retorno; without it, the caller's value decides, and
// anything but Yes returns before MainTable or the database is touched.
void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = siLang_F_DetailGrid5->MessageDlg(siLang_F_DetailGrid5->String("IDS_0"), ui::MsgType::Confirmation,
                                                   ui::MsgButtons::YesNo());
    if (Retorno != ui::mr::Yes)
        return;
    // Set before the work starts because Cancela, on the failure path, reaches the query through
    // MainTable.
    MainTable = &MTable;
    db::Database& database = MTable.database();
    if (!database.inTransaction())
        database.startTransaction();
    try {
        MTable.deleteRecord();
        MTable.applyUpdates();
        if (OnCommit)
            OnCommit(true);
        // Checked again because the OnCommit hook may have ended the transaction itself.
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        if (database.inTransaction())
            database.rollback();
        Cancela();
        throw;
    }
    // Clearing the cache waits for a successful commit; done earlier, Cancela would have no
    // pending deletion left to undo.
    MTable.commitUpdates();
}

// --- saving ---------------------------------------------------------------------------------

void TF_DetailGrid5::Novo() { Table().insert(); }

void TF_DetailGrid5::Altera() { Table().edit(); }

// A transaction that is already open is joined, not nested, so a failure here also rolls back
// whatever the caller had done in it.
void TF_DetailGrid5::Grava()
{
    db::Query& table = Table();
    db::Database& database = table.database();
    if (!database.inTransaction())
        database.startTransaction();
    try {
        table.post();
        table.applyUpdates();
        if (OnCommit)
            OnCommit(false);
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        if (database.inTransaction())
            database.rollback();
        // If post() succeeded and a later step failed, the row has already left edit state. Altera
        // reopens it so the user can correct the values and save again, and the original exception
        // still reaches the caller.
        Altera();
        throw;
    }
    table.commitUpdates();
}

// The open edit is cancelled first, then the cached changes, so neither the current row nor rows
// posted earlier keep unsaved values.
void TF_DetailGrid5::Cancela()
{
    db::Query& table = Table();
    if (Editing(table))
        table.cancel();
    table.cancelUpdates();
}

// Dropping the focus makes the field hand its typed text to the record. For a DBEdit the exit
// handler is detached during that step and then called by hand, so it runs once, after the entry
// is taken, and its exception passes straight to the save that asked for it. Other controls simply
// lose and regain the focus.
void TF_DetailGrid5::ExecutaOnExit()
{
    ui::Control* focused = ActiveControl();
    auto* edit = dynamic_cast<ui::DBEdit*>(focused);
    ui::NotifyEvent::Handler exitHandler;
    if (edit) {
        exitHandler = edit->OnExit.Get();
        edit->OnExit.Clear();
    }
    // Puts back both the handler and the focus, on success and on failure alike. A non-empty
    // exitHandler implies that edit is not null, since it is filled only for a DBEdit.
    auto restore = [&] {
        if (exitHandler)
            edit->OnExit.Set(exitHandler);
        if (focused && focused->CanFocus())
            SetActiveControl(focused);
    };
    try {
        SetActiveControl(nullptr);
        if (exitHandler)
            exitHandler(focused);
    } catch (...) {
        try {
            restore();
        } catch (...) {
            // The failure that stopped the entry is the one to report.
        }
        throw;
    }
    restore();
}

// --- the read-only mode ---------------------------------------------------------------------

void TF_DetailGrid5::RestoreSavedObjects()
{
    // With a count of 0 nothing happens. With a count of 3, entry 0 returns the show handler and
    // entries 1 and 2 return controls. The saved pointers are used directly, so those components
    // must still exist.
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject& entry = SavedObjects[static_cast<std::size_t>(i)];
        if (i == 0) {
            OnShow.Set(entry.OnShow);
            continue;
        }
        if (entry.SavedClass == kSpeedButtonClass || entry.SavedClass == kMenuItemClass)
            SetEnabledOf(*entry.SavedObject, entry.Enabled);
        else if (entry.SavedClass == kDBGridClass)
            static_cast<ui::DBGrid*>(entry.SavedObject)->SetReadOnly(entry.ReadOnly);
    }
}

// Takes the next free entry for the component; false, with nothing saved, when the table is full
// (the component then keeps its state).
bool TF_DetailGrid5::Save(ui::Component* component, bool enabled, bool readOnly)
{
    // Entry 0 takes one of the 513 places, which leaves 512 for controls. Callers change a control
    // only when this returns true, so nothing is disabled without a record of how to restore it.
    if (SavedObjectsCount >= kSavedObjectsSize)
        return false;
    TSavedObject& entry = SavedObjects[static_cast<std::size_t>(SavedObjectsCount++)];
    entry.SavedObject = component;
    entry.SavedClass = component->ClassName();
    entry.Enabled = enabled;
    entry.ReadOnly = readOnly;
    return true;
}

// Entry 0 is filled before the loop and the count starts at 1, so the controls take entries from 1
// on. B_Sair and Sair1 are skipped to leave the user a way out.
void TF_DetailGrid5::ApplyReadOnlyMode()
{
    ui::Application::Instance().FormShown(*this);  // to the front
    SavedObjects[0] = TSavedObject{};
    SavedObjects[0].OnShow = OnShow.Get();
    OnShow.Clear();
    SavedObjectsCount = 1;
    for (ui::Component* component : Components()) {
        const std::string className = component->ClassName();
        if (className == kSpeedButtonClass && component != B_Sair) {
            auto* button = static_cast<ui::SpeedButton*>(component);
            if (Save(button, button->Enabled(), false))
                button->SetEnabled(false);
        } else if (className == kMenuItemClass && component != Sair1) {
            auto* item = static_cast<ui::MenuItem*>(component);
            if (Save(item, item->Enabled(), false))
                item->SetEnabled(false);
        } else if (className == kDBGridClass) {
            auto* grid = static_cast<ui::DBGrid*>(component);
            if (Save(grid, false, grid->ReadOnly()))
                grid->SetReadOnly(true);
        }
    }
    // Cleared so that a later activation does not save the already disabled states over the
    // original ones.
    SaveObjectsNow = false;
}

// --- handlers -------------------------------------------------------------------------------

void TF_DetailGrid5::FormCreate(ui::Component*)
{
    // Gives the hook a harmless default; a screen with work to add to the transaction must assign
    // its own after this handler has run.
    OnCommit = DoNothingOnCommit;
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(ui::Component*)
{
    if (FirstTabField && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(ui::Component*)
{
    if (SaveObjectsNow)
        ApplyReadOnlyMode();
}

// Closes without asking while consulting, when no table was handed over, or when updating is
// forbidden. Otherwise the focused field is entered first, so text still being typed counts as a
// change. The question appears only for a query with cached updates that has pending changes or an
// altered record. Yes saves, and a failing save propagates; No discards; any other answer keeps
// the window open.
void TF_DetailGrid5::FormClose(ui::Component*, ui::CloseAction& action)
{
    if (consulting_ || !MainTable || NO_Update)
        return;
    if (Editing(*MainTable))
        ExecutaOnExit();
    if (!MainTable->cachedUpdates() || !(MainTable->updatesPending() || RegistroAlterado(MainTable)))
        return;
    const int answer = siLang_F_DetailGrid5->MessageDlg(siLang_F_DetailGrid5->String("IDS_1"),
                                                        ui::MsgType::Confirmation, ui::MsgButtons::YesNoCancel());
    if (answer == ui::mr::Yes)
        Grava();
    else if (answer == ui::mr::No)
        Cancela();
    else
        action = ui::CloseAction::None;
}

void TF_DetailGrid5::FormKeyPress(ui::Component*, char32_t& key) { ApplyEnterRule(*this, key, EnterRule::General); }

// Each step relies on the one before: a failed field check or save throws, so no new record is
// started over unsaved values. The show handler is then run again for the new record, with B_Novo
// as sender instead of the form. It may be empty after the read-only mode, hence the check.
void TF_DetailGrid5::B_NovoClick(ui::Component*)
{
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(B_Novo);
}

// Close() comes last, so a failed save leaves the window open with the record still editable.
// After a successful save the record is no longer in edit state when FormClose looks at it.
void TF_DetailGrid5::B_GravaClick(ui::Component*)
{
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(ui::Component*) { Close(); }

// The menu items act through their buttons, so a handler changed on a button also serves its menu
// item and shortcut.
void TF_DetailGrid5::Novo1Click(ui::Component*) { B_Novo->Click(); }
void TF_DetailGrid5::Grava1Click(ui::Component*) { B_Grava->Click(); }
void TF_DetailGrid5::Sair1Click(ui::Component*) { B_Sair->Click(); }

// A null column, or a grid without a source or dataset, is ignored.
void TF_DetailGrid5::CliqueTitulo(ui::GridColumn* Column)
{
    db::DataSource* source = Column ? Column->Grid().DataSource() : nullptr;
    if (!source || !source->dataSet())
        return;
    SortByTitle(*source->dataSet(), Column->fieldName, "", WhereMarkerRule::WhenNoOrderByMarker);
}

} // namespace korvo::formulas
