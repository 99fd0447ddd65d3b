// TF_DetailGrid5: the detail screen every edit screen derives from. It has no dataset of its
// own: a list screen hands it its MainTable through one of the four protocol operations
// (NovoRegistro, AlteraRegistro, ConsultaRegistro, ExcluiRegistro), and the derived screen binds
// its data-aware controls to the list's data source.
//
// Saving posts the record and writes the cached updates inside a transaction on MainTable's
// database; a failure rolls back and leaves the record in edit state with the user's values.
// Closing with unsaved changes asks whether to save them. A user whom the server forbids
// updating gets the screen read-only: every toolbar button and menu item but the exit ones
// disabled, classic data grids read-only, until the next NovoRegistro puts them back.
#pragma once

#include "framework/ToolBarStyle.h"
#include "platform/db/Query.h"
#include "platform/lang/LangComponent.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

#include <array>
#include <functional>
#include <string>

namespace korvo::formulas {

// A control whose state the read-only mode changed, with the state to give back. Entry 0 keeps
// the window's show handler instead.
struct TSavedObject {
    ui::Component* SavedObject = nullptr;
    std::string SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    ui::NotifyEvent::Handler OnShow;
};

class TF_DetailGrid5 : public ui::Form {
public:
    explicit TF_DetailGrid5(ui::Component* owner);
    ~TF_DetailGrid5() override;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    ui::ToolButton* Template_Separator1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::ToolButton* Template_Separator2;
    ui::SpeedButton* B_Sair;

    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;
    // Attached to nothing here; a derived screen may attach it to one of its controls.
    ui::PopupMenu* PopupMenu2;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;

    lang::LangComponent* siLang_F_DetailGrid5;

    // The list screen's query, set by each protocol operation; every operation works on it.
    db::Query* MainTable = nullptr;
    // The control focused when the screen shows: the designed active control, taken at creation.
    ui::Control* FirstTabField = nullptr;
    // Runs inside the transaction of a save (false) or a deletion (true), after the cached
    // updates are written and before the commit; its work belongs to that transaction.
    std::function<void(bool)> OnCommit;
    // The server forbids inserting, updating, deleting (read by NovoRegistro and AlteraRegistro).
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // --- the protocol: each shows the screen modally (ExcluiRegistro never does) ---
    // A new record; an unsaved one is cancelled when the screen closes.
    virtual void NovoRegistro(db::Query& MTable);
    // The current record in edit state, read-only when the server forbids updating; an unsaved
    // edit is cancelled when the screen closes.
    virtual void AlteraRegistro(db::Query& MTable);
    // The current record shown; saving is impossible, also by closing.
    virtual void ConsultaRegistro(db::Query& MTable);
    // Deletes the current record (asking first when Pergunta; otherwise Retorno is the answer,
    // 6 for Yes) and writes the deletion in a transaction. A failure rolls back, brings the row
    // back and propagates.
    virtual void ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno);

    virtual void Novo();
    virtual void Altera();
    // Posts MainTable, writes its cached updates and commits, all in one transaction (also one
    // that was open before: it is committed with the save). A failure rolls back, leaves the
    // record in edit state with the user's values, and propagates.
    virtual void Grava();
    // Discards every pending cached update of MainTable.
    virtual void Cancela();
    // Makes the focused field's entry and its exit check happen before a save; a failing check
    // propagates and the focus stays on that field.
    virtual void ExecutaOnExit();

    virtual void FormCreate(ui::Component* sender);
    virtual void FormShow(ui::Component* sender);
    // Applies a pending read-only mode.
    virtual void FormActivate(ui::Component* sender);
    // The question about unsaved changes.
    virtual void FormClose(ui::Component* sender, ui::CloseAction& action);
    virtual void FormKeyPress(ui::Component* sender, char32_t& key);
    // Saves and starts another record.
    virtual void B_NovoClick(ui::Component* sender);
    // Saves and closes.
    virtual void B_GravaClick(ui::Component* sender);
    virtual void B_SairClick(ui::Component* sender);
    virtual void Novo1Click(ui::Component* sender);
    virtual void Grava1Click(ui::Component* sender);
    virtual void Sair1Click(ui::Component* sender);
    // Title click on a classic data grid of the screen: sorts its query by the column, ascending.
    virtual void CliqueTitulo(ui::GridColumn* Column);

    // Entries of the saved-state table, entry 0 (the show handler) included.
    static constexpr int kSavedObjectsSize = 513;

private:
    db::Query& Table() const;
    void ReadPermissions();
    void RestoreSavedObjects();
    void ApplyReadOnlyMode();
    bool Save(ui::Component* component, bool enabled, bool readOnly);
    void CancelEditing();
    int ShowProtocolModal();

    std::array<TSavedObject, kSavedObjectsSize> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    bool consulting_ = false;
};

} // namespace korvo::formulas
