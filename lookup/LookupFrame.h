// The frame every lookup dialog shares: the toolbar band with B_OK and B_Cancela, the query on
// Data_Base with its data source, the context menu PopupMenu1 (Pesquisar1, N1, OK1, Cancela1)
// and the dialog's language component. The dialogs are plain forms that also derive from this
// frame; it comes first among their bases so that the query outlives the grid bound to it.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/lang/LangComponent.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdControls.h"

#include <string>

namespace korvo::formulas {

class LookupFrame {
public:
    virtual ~LookupFrame();

    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    db::Query Query;
    db::DataSource DataSource1{&Query};
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* N1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    lang::LangComponent* siLang = nullptr;

    // OK and Cancela end the modal showing with their result; the menu items press them.
    virtual void B_OKClick(ui::Component* sender);
    virtual void B_CancelaClick(ui::Component* sender);
    virtual void OK1Click(ui::Component* sender);
    virtual void Cancela1Click(ui::Component* sender);
    // Presses the dialog's search button.
    virtual void Pesquisar1Click(ui::Component* sender) = 0;

protected:
    // Builds the frame on `form`, named `formName`, with the caption "Pesquisa " and the client
    // size given; `searchItem` is the caption of Pesquisar1.
    void BuildFrame(ui::Form& form, const std::string& formName, int clientWidth, int clientHeight,
                    const std::string& searchItem);
    // A flat toolbar button in the frame's style (bold navy), placed after the ones there are.
    ui::SpeedButton* ToolBarButton(const std::string& name, const std::string& caption);
    // Attaches the language component to the session's dispatcher once the session data module
    // exists (the lookups are created before it).
    void FollowSessionLanguage();
    // The frame's texts in the three languages: the caption, OK and Cancela with their items.
    // Each dialog adds the texts of its own controls (Pesquisar1 among them).
    void AddFrameTexts(const std::string& formName);

    ui::Form& FrameForm() const { return *form_; }

private:
    ui::Form* form_ = nullptr;
    int nextButtonLeft_ = 4;
};

// The value of result column `position` (1-based) of the current row; Null when the query is not
// open or has no current row. A position that names no column raises EDatabaseError.
db::Variant ResultValue(db::Query& query, int position);

// Closes the query when the scope ends, however it ends.
class QueryCloser {
public:
    explicit QueryCloser(db::Query& query) : query_(query) {}
    ~QueryCloser() { query_.close(); }
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

private:
    db::Query& query_;
};

} // namespace korvo::formulas
