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

class DBControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        states.setSql("select distinct uf from formula order by uf");
        states.open();
        form->Show();
        QWidget* window = QtDriver::windowOf(*form);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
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

} // namespace
} // namespace korvo::ui::qt::test
