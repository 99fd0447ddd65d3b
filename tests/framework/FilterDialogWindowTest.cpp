// The filter dialog in a real window, used from the keyboard only: Ins opens a criterion, Tab
// walks its row, a letter picks in a list, Enter applies, Esc cancels, Del deletes a row. The list
// is a table of an in-memory database under the alias the dialog tests on.
#include "framework/C_FiltroGlobal2.h"
#include "platform/db/Database.h"
#include "platform/ui/qt/QtDriver.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace korvo::formulas::test {
namespace {

class FilterDialogWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dataBase.setDriverName("SQLITE");
        dataBase.params().assign({"DATABASE NAME=:memory:"});
        dataBase.afterConnect = [](db::Database& database) {
            db::Query create(database);
            create.setSql("CREATE TABLE produto (codigo NUMBER, descricao VARCHAR2(40))");
            create.execSql();
            for (const char* row : {"1, 'Porca M4'", "2, 'Parafuso M4'", "3, 'Porca M5'"}) {
                db::Query insert(database);
                insert.setSql(std::string("INSERT INTO produto VALUES (") + row + ")");
                insert.execSql();
            }
        };
        list.sql().assign({"SELECT codigo, descricao FROM produto", "/* Clausula WHERE */"});
        list.open();
    }

    // Shows the dialog on the list and presses keys in it once its window is active.
    void filterWithKeys(const std::function<void()>& keys)
    {
        QTimer::singleShot(0, [this, keys] {
            QWidget* window = ui::qt::QtDriver::windowOf(*dialog);
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window)) {
                ADD_FAILURE() << "the dialog's window is not active";
                dialog->Close();
                return;
            }
            keys();
            if (dialog->ModalResult() == ui::mr::None) {
                ADD_FAILURE() << "the keys left the dialog open";
                dialog->Close();
            }
        });
        dialog->Filtro(list);
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QWidget* widget(const ui::Control* control) const { return ui::qt::QtDriver::widgetOf(*control); }

    ui::qt::QtDriver driver;
    ui::DriverScope scope{driver};
    db::Database dataBase{"Data_Base"};
    db::Query list{dataBase};
    ui::FormPtr<TF_FiltroGlobal2> dialog = ui::MakeForm<TF_FiltroGlobal2>();
};

TEST_F(FilterDialogWindow, ACriterionTypedFromTheKeyboardIsAppliedWithEnter)
{
    filterWithKeys([this] {
        EXPECT_EQ(focused(), widget(dialog->DBComboBox1));
        press(Qt::Key_Insert);
        press(Qt::Key_Down);   // the field after CODIGO
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), widget(dialog->DBComboBox2));
        press(Qt::Key_C);      // CONTENDO
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), widget(dialog->DBEdit1));
        QTest::keyClicks(focused(), "Porca");
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), widget(dialog->DBEdit2));
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), widget(dialog->DBComboBox3));
        press(Qt::Key_Return);
    });
    EXPECT_TRUE(dialog->OK);
    EXPECT_EQ(list.sql().lines(), (std::vector<std::string>{"SELECT codigo, descricao FROM produto",
                                                            "/* Clausula WHERE */", "WHERE ",
                                                            "  \"DESCRICAO\" LIKE '%Porca%'"}));
    EXPECT_EQ(list.recordCount(), 2);
}

TEST_F(FilterDialogWindow, DelDeletesARowAndEscCancels)
{
    filterWithKeys([this] {
        press(Qt::Key_Insert);
        press(Qt::Key_Insert);
        EXPECT_EQ(dialog->Q_Criterio.recordCount(), 1);   // the second row is still being inserted
        press(Qt::Key_Delete);
        EXPECT_EQ(dialog->Q_Criterio.recordCount(), 1);
        EXPECT_EQ(dialog->Q_Criterio.state(), db::DataSetState::Browse);
        press(Qt::Key_Delete);
        EXPECT_EQ(dialog->Q_Criterio.recordCount(), 0);
        press(Qt::Key_Insert);
        press(Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog->OK);
    EXPECT_EQ(list.sql().lines(),
              (std::vector<std::string>{"SELECT codigo, descricao FROM produto", "/* Clausula WHERE */"}));
    EXPECT_EQ(list.recordCount(), 3);
}

} // namespace
} // namespace korvo::formulas::test
