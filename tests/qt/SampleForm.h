// A sample form laid out like the register's list screen: a white toolbar strip with flat bold
// navy buttons, a pop-up menu whose items click the buttons, a grid of the grid pack over a
// query filling the window, and an edit strip at the bottom. Handlers write to `log`.
#pragma once

#include "platform/grid/Grid.h"
#include "platform/grid/StyleRepository.h"
#include "platform/grid/TableView.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StdControls.h"

#include <string>

namespace korvo::ui::qt::test {

// The constructor builds the whole form: controls first, then the view and its grid, then the
// menu, and last the handlers, which need the buttons and items to exist. The form owns what it
// creates, while a control's parent decides where it sits. Handlers append entries ending in a
// semicolon to one string, so a test can compare a whole sequence of events at once.
class SampleForm : public Form {
public:
    SampleForm(Component* owner, db::DataSource* rows) : Form(owner)
    {
        SetName("F_Sample");
        SetCaption("Fórmulas Benefício Fiscal");
        SetClientSize(597, 312);
        SetColor(color::BtnFace);
        SetPosition(FormPosition::ScreenCenter);
        // The standard sheets have to be in the repository before the view asks for "Default"
        // further down.
        styles.AddStandardSheets();

        Panel_ToolBar = place<Panel>("Panel_ToolBar", this, {0, 0, 597, 37});
        Panel_ToolBar->SetAlign(Align::Top);
        Panel_ToolBar->SetBevelOuter(BevelKind::None);
        Panel_ToolBar->SetColor(color::White);
        ToolBar1 = place<ToolBar>("ToolBar1", Panel_ToolBar, {0, 5, 597, 30});
        ToolBar1->SetColor(color::White);
        ToolBar1->SetButtonSize(70, 26);
        // The toolbar children lie edge to edge: separator 0 to 5, B_Novo 5 to 70, B_Altera 70 to
        // 135, divider 135 to 143, B_Sair from 143. Changing one width means shifting those after
        // it.
        auto* separator = place<ToolButton>("Template_Separator1", ToolBar1, {0, 0, 5, 26});
        separator->SetStyle(ToolButtonStyle::Separator);
        B_Novo = button("B_Novo", 5, "&Novo", "Cria um novo registro");
        B_Altera = button("B_Altera", 70, "&Altera", "Altera o registro corrente");
        auto* divider = place<ToolButton>("Template_Separator2", ToolBar1, {135, 0, 8, 26});
        divider->SetStyle(ToolButtonStyle::Divider);
        B_Sair = button("B_Sair", 143, "&Sair", "Fechar a janela");
        auto* bevel = place<Bevel>("Bevel_Panel", Panel_ToolBar, {0, 34, 597, 3});
        bevel->SetAlign(Align::Bottom);
        bevel->SetShape(BevelShape::BottomLine);

        // The three strips add up to the client height: toolbar 37, grid 235, edits 40, together
        // 312. The strip therefore starts at 272, where the grid ends.
        Panel_Edits = place<Panel>("Panel_Edits", this, {0, 272, 597, 40});
        Panel_Edits->SetAlign(Align::Bottom);
        Label1 = place<Label>("Label1", Panel_Edits, {8, 12, 30, 13});
        Label1->SetCaption("&UF");
        Edit1 = place<Edit>("Edit1", Panel_Edits, {40, 8, 120, 21});
        // The ampersand in the caption marks U as the access key, and this link sends the focus to
        // the edit. Edit1 must already exist here.
        Label1->SetFocusControl(Edit1);
        Memo1 = place<Memo>("Memo1", Panel_Edits, {170, 4, 250, 32});
        Memo1->SetText("Fórmula: (A + B) * 2");
        Check1 = place<CheckBox>("Check1", Panel_Edits, {430, 10, 90, 17});
        Check1->SetCaption("Ativo");

        // The view is owned by the form but has no parent or bounds of its own; the grid shows it.
        // It must be assigned before column() is called, which adds to View1.
        View1 = Create<grid::TableView>(this, "View1");
        View1->Controller().SetDataSource(rows);
        column("DESCRICAO", "Benefício", 358, grid::Alignment::Center);
        column("UF", "UF", 72, grid::Alignment::Center);
        View1->SetStyleSheet(styles.FindSheet("Default"));
        // The entry carries the field name, so a click on the second header logs "HeaderClick
        // UF;".
        View1->OnHeaderClick = [this](Component*, grid::Column* c) { log += "HeaderClick " + c->FieldName() + ";"; };
        View1->OnDblClick = [this](Component*) { log += "DblClick;"; };
        Grid1 = place<grid::Grid>("Grid1", this, {0, 37, 597, 235});
        Grid1->SetAlign(Align::Client);
        Grid1->SetView(View1);
        Grid1->SetTabOrder(0);

        PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
        Novo1 = PopupMenu1->Add("Novo1", "&Novo", "Ins");
        Filtro1 = PopupMenu1->Add("Filtro1", "&Filtro", "Ctrl+F");
        // A lone dash as caption makes a separator line, so no pointer to it is kept.
        PopupMenu1->Add("N1", "-");
        Sair1 = PopupMenu1->Add("Sair1", "&Sair", "Esc");
        SetPopupMenu(PopupMenu1);

        B_Novo->OnClick = [this](Component*) { log += "B_NovoClick;"; };
        B_Altera->OnClick = [this](Component*) { log += "B_AlteraClick;"; };
        // Closing writes nothing to the log; a test sees this button's effect in the form's state
        // instead.
        B_Sair->OnClick = [this](Component*) { Close(); };
        // The item clicks the button instead of repeating its work, so menu and button both leave
        // "B_NovoClick;" in the log.
        Novo1->OnClick = [this](Component*) { B_Novo->Click(); };
        Filtro1->OnClick = [this](Component*) { log += "Filtro1Click;"; };
        Sair1->OnClick = [this](Component*) { B_Sair->Click(); };
        // Reads the state when the handler runs, so the entry tells the state at that moment.
        Check1->OnClick = [this](Component*) { log += Check1->Checked() ? "Checked;" : "Unchecked;"; };
    }

    // Creates a control owned by the form, puts it into the parent and then sets its bounds, which
    // count from the parent: Label1 has top 12 inside a strip that itself starts at 272.
    template <class T>
    T* place(const std::string& name, Control* parent, Bounds bounds)
    {
        T* control = Create<T>(this, name);
        control->SetParent(parent);
        control->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
        return control;
    }

    // Toolbar buttons share top 0 and size 65 by 26, so callers give just the left edge. ToolBar1
    // must be set before the first call.
    SpeedButton* button(const std::string& name, int left, const std::string& caption, const std::string& hint)
    {
        auto* b = place<SpeedButton>(name, ToolBar1, {left, 0, 65, 26});
        b->SetCaption(caption);
        b->SetHint(hint);
        b->SetShowHint(true);
        b->SetFlat(true);
        // Starts from a default font and sets the whole of it on the button; just weight and
        // colour differ from the defaults.
        Font font;
        font.bold = true;
        font.color = color::Navy;
        b->SetFont(font);
        return b;
    }

    void column(const std::string& field, const std::string& caption, int width, grid::Alignment header)
    {
        // The column's component name joins the view's name and the field, as in "View1UF", so a
        // field can be added once without a repeated name.
        grid::Column& c = View1->CreateColumn("View1" + field);
        c.SetFieldName(field);
        c.SetCaption(caption);
        c.SetWidth(width);
        c.SetHeaderAlignment(header);
    }

    std::string log;
    grid::StyleRepository styles;
    // Set in the constructor and owned through the component tree, so nothing here deletes them.
    Panel* Panel_ToolBar;
    ToolBar* ToolBar1;
    SpeedButton* B_Novo;
    SpeedButton* B_Altera;
    SpeedButton* B_Sair;
    Panel* Panel_Edits;
    Label* Label1;
    Edit* Edit1;
    Memo* Memo1;
    CheckBox* Check1;
    grid::TableView* View1;
    grid::Grid* Grid1;
    PopupMenu* PopupMenu1;
    MenuItem* Novo1;
    MenuItem* Filtro1;
    MenuItem* Sair1;
};

} // namespace korvo::ui::qt::test
