// Data-aware peers: what the user types or picks reaches the record through the model's data
// link, and the record's values reach the widgets.
#include "platform/ui/Application.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtDriver.h"
#include "tests/qt/GridFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace korvo::ui::qt::test {
namespace {

class DetailForm : public Form {
public:
    DetailForm(Component* owner, db::DataSource* record, db::DataSource* states) : Form(owner)
    {
        SetName("F_Detail");
        SetCaption("Detalhes");
        SetClientSize(420, 260);
        Edit_Descricao = Create<DBEdit>(this, "Edit_Descricao");
        Edit_Descricao->SetParent(this);
        Edit_Descricao->SetBounds(10, 10, 200, 21);
        Edit_Descricao->SetDataSource(record);
        Edit_Descricao->SetDataField("DESCRICAO");
        Lkp_Estado = Create<DBLookupComboBox>(this, "Lkp_Estado");
        Lkp_Estado->SetParent(this);
        Lkp_Estado->SetBounds(10, 40, 57, 21);
        Lkp_Estado->SetDataSource(record);
        Lkp_Estado->SetDataField("UF");
        Lkp_Estado->SetListSource(states);
        Lkp_Estado->SetKeyField("UF");
        Lkp_Estado->OnCloseUp = [this](Component*) { log += "CloseUp;"; };
        Grid = Create<DBGrid>(this, "Grid");
        Grid->SetParent(this);
        Grid->SetBounds(10, 70, 400, 180);
        Grid->SetDataSource(record);
        Grid->AddColumn("DESCRICAO", "Benefício", 250);
        Grid->AddColumn("UF", "UF", 40);
    }
    DBEdit* Edit_Descricao;
    DBLookupComboBox* Lkp_Estado;
    DBGrid* Grid;
    std::string log;
};

// Shows the form in the active window, where the keys go.
bool ShowActive(Form& form)
{
    form.Show();
    QWidget* window = QtDriver::windowOf(form);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

class DBControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        states.setSql("select distinct uf from formula order by uf");
        states.open();
        ASSERT_TRUE(ShowActive(*form));
    }
    void TearDown() override
    {
        form.reset();
        Application::Instance().FreeOwned();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* widget(const Control* control) { return QtDriver::widgetOf(*control); }

    QtDriver driver;
    DriverScope scope{driver};
    GridFixture rows{40};
    db::Query states{rows.database()};
    db::DataSource statesSource{&states};
    FormPtr<DetailForm> form = MakeForm<DetailForm>(&rows.source(), &statesSource);
};

TEST_F(DBControlsTest, TypedTextReachesTheRecordWhenTheFocusMovesOn)
{
    auto* edit = qobject_cast<QLineEdit*>(widget(form->Edit_Descricao));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "Benefício 001");
    form->Edit_Descricao->SetFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Credito");
    EXPECT_EQ(rows.query().state(), db::DataSetState::Edit);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(rows.query().fieldByName("DESCRICAO").asText(), "Credito");
    // Typing inside the text keeps the text cursor where it is, also when the first key puts
    // the record into edit state.
    rows.query().setRecNo(2);
    form->Edit_Descricao->SetFocus();
    edit->setCursorPosition(3);
    QTest::keyClicks(edit, "XY");
    EXPECT_EQ(edit->text().toStdString(), "BenXYefício 002");
    EXPECT_EQ(edit->cursorPosition(), 5);
    QTest::keyClick(edit, Qt::Key_Tab);
    rows.query().setRecNo(1);
    // The grid shows the record as typed.
    auto* grid = qobject_cast<QTableView*>(widget(form->Grid));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString().toStdString(), "Credito");
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), 250);
}

TEST_F(DBControlsTest, ThePickedListRowStoresItsKey)
{
    auto* combo = qobject_cast<QComboBox*>(widget(form->Lkp_Estado));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->currentText().toStdString(), "RJ");
    const int sp = combo->findText("SP");
    combo->activated(sp);
    EXPECT_EQ(rows.query().fieldByName("UF").asText(), "SP");
    EXPECT_EQ(combo->currentText().toStdString(), "SP");
    EXPECT_EQ(form->log, "CloseUp;");
}

// The peer reloads its items whenever the list tells it they changed; reading them tells it
// nothing, so this ends.
TEST_F(DBControlsTest, ReopeningTheListReloadsTheItems)
{
    auto* combo = qobject_cast<QComboBox*>(widget(form->Lkp_Estado));
    ASSERT_NE(combo, nullptr);
    states.setSql("select distinct uf from formula where uf <> 'RJ' order by uf");
    states.open();
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->currentIndex(), -1);  // the record's RJ is gone from the list
}

TEST_F(DBControlsTest, MovingTheRecordUpdatesTheControls)
{
    rows.query().setRecNo(3);
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(form->Edit_Descricao))->text().toStdString(), "Benefício 003");
    EXPECT_EQ(qobject_cast<QComboBox*>(widget(form->Lkp_Estado))->currentText().toStdString(), "BA");
    auto* grid = qobject_cast<QTableView*>(widget(form->Grid));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    // The grid's selected column and the view's current column are one.
    const QModelIndex cell = grid->model()->index(4, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(form->Grid->SelectedIndex(), 1);
    EXPECT_EQ(rows.query().recNo(), 5);
    form->Grid->SetSelectedIndex(0);
    EXPECT_EQ(grid->currentIndex().column(), 0);
}

// Four panels of 30 pixels over the 40 formulas: the description in a text box, the state in a
// pick-only list.
class PanelsForm : public Form {
public:
    PanelsForm(Component* owner, db::DataSource* rows) : Form(owner)
    {
        SetName("F_Panels");
        SetClientSize(300, 140);
        Panels = Create<DBCtrlGrid>(this, "Panels");
        Panels->SetParent(this);
        Panels->SetBounds(0, 10, 300, 120);
        Panels->SetRowsShown(4);
        Panels->SetDataSource(rows);
        Edit_Descricao = Create<DBEdit>(this, "Edit_Descricao");
        Edit_Descricao->SetParent(Panels);
        Edit_Descricao->SetBounds(4, 5, 180, 21);
        Edit_Descricao->SetDataSource(rows);
        Edit_Descricao->SetDataField("DESCRICAO");
        Cmb_Uf = Create<DBComboBox>(this, "Cmb_Uf");
        Cmb_Uf->SetParent(Panels);
        Cmb_Uf->SetBounds(190, 5, 60, 21);
        Cmb_Uf->SetStyle(ComboStyle::DropDownList);
        Cmb_Uf->SetItems({"BA", "MG", "PR", "RJ", "SC", "SP"});
        Cmb_Uf->SetDataSource(rows);
        Cmb_Uf->SetDataField("UF");
    }
    DBCtrlGrid* Panels;
    DBEdit* Edit_Descricao;
    DBComboBox* Cmb_Uf;
};

class ControlGridTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ShowActive(*form)); }
    void TearDown() override
    {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* widget(const Control* control) { return QtDriver::widgetOf(*control); }
    // The panel the controls sit on, from the text box's place.
    int panelOfTheControls() { return (widget(form->Edit_Descricao)->y() - 5) / 30; }

    QtDriver driver;
    DriverScope scope{driver};
    GridFixture rows{40};
    FormPtr<PanelsForm> form = MakeForm<PanelsForm>(&rows.source());
};

// The controls sit on the current record's panel, which stays in view; the scroll bar follows.
TEST_F(ControlGridTest, TheControlsFollowTheCurrentRecord)
{
    auto* scrollBar = widget(form->Panels)->findChild<QScrollBar*>();
    ASSERT_NE(scrollBar, nullptr);
    struct Case {
        int recNo;
        int panel;
    } cases[] = {{1, 0}, {3, 2}, {10, 3}, {8, 1}, {7, 0}, {40, 3}};
    for (const Case& c : cases) {
        rows.query().setRecNo(c.recNo);
        EXPECT_EQ(panelOfTheControls(), c.panel) << c.recNo;
        EXPECT_EQ(widget(form->Cmb_Uf)->y(), widget(form->Edit_Descricao)->y()) << c.recNo;
        EXPECT_EQ(scrollBar->value(), c.recNo - 1) << c.recNo;
    }
    scrollBar->setValue(20);
    EXPECT_EQ(rows.query().recNo(), 21);
    EXPECT_EQ(panelOfTheControls(), 0);
}

// A click on another record's panel makes that record current and lands on the control there.
TEST_F(ControlGridTest, ClickingAPanelMakesItsRecordCurrent)
{
    rows.query().setRecNo(5);   // panels show records 2 to 5
    ASSERT_EQ(panelOfTheControls(), 3);
    QTest::mouseClick(widget(form->Panels), Qt::LeftButton, {}, QPoint(20, 30 + 15));
    EXPECT_EQ(rows.query().recNo(), 3);
    EXPECT_EQ(panelOfTheControls(), 1);
    EXPECT_EQ(form->ActiveControl(), form->Edit_Descricao);
    EXPECT_TRUE(widget(form->Edit_Descricao)->hasFocus());
    EXPECT_EQ(qobject_cast<QLineEdit*>(widget(form->Edit_Descricao))->text().toStdString(), "Benefício 003");
}

// The grid's keys from the controls in a window: Ins, Del outside a text box, Ctrl+Del in one,
// Del in a text box editing its text, Up and Down moving between records.
TEST_F(ControlGridTest, KeysInItsControls)
{
    rows.query().setRecNo(2);
    auto* edit = qobject_cast<QLineEdit*>(widget(form->Edit_Descricao));
    form->Edit_Descricao->SetFocus();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(rows.query().recNo(), 3);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(rows.query().recNo(), 2);
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_EQ(rows.query().state(), db::DataSetState::Insert);
    EXPECT_EQ(edit->text().toStdString(), "");
    QTest::keyClicks(edit, "Novo");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(rows.query().recordCount(), 41);
    rows.query().setRecNo(2);
    EXPECT_EQ(rows.query().fieldByName("DESCRICAO").asText(), "Novo");

    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text().toStdString(), "ovo");
    EXPECT_EQ(rows.query().recordCount(), 41);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows.query().recordCount(), 40);
    EXPECT_EQ(rows.query().fieldByName("DESCRICAO").asText(), "Benefício 002");
    form->Cmb_Uf->SetFocus();
    QTest::keyClick(widget(form->Cmb_Uf), Qt::Key_Delete);
    EXPECT_EQ(rows.query().recordCount(), 39);
    EXPECT_EQ(rows.query().fieldByName("DESCRICAO").asText(), "Benefício 003");
}

} // namespace
} // namespace korvo::ui::qt::test
