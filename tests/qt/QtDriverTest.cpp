// The Qt driver under Qt's offscreen platform: a sample form rendered at the model's places,
// input reaching the model (clicks, typing, shortcuts, close box), model changes reaching the
// widgets, modal showing nested with a message box, a grid over a query, and a screenshot.
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/qt/FooterTableView.h"
#include "platform/ui/qt/QtDriver.h"
#include "platform/ui/qt/QtSession.h"
#include "tests/qt/GridFixture.h"
#include "tests/qt/SampleForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace korvo::ui::qt::test {
namespace {

// Runs `action` on the next modal widget that comes up (a message box, a modal form).
void whenModalShows(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    // The lambda holds its own copy of the action, since it runs after this function has returned.
    // Whatever the action captures by reference must still be alive when the modal widget appears.
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        // Returning leaves the timer running, so the question is asked again at the next 10 ms
        // tick until a modal widget is really on screen.
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action runs, because the action may enter an event loop of its own,
        // where a live timer would fire a second time. The timer is inside its own timeout signal
        // here, so it is deleted later and not on the spot.
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start(10);
}

// Searches the whole tree of children by object name, not by caption, so translated button texts
// do not matter. The result is null when there is no such button, and callers use it unchecked.
QAbstractButton* buttonNamed(QWidget* box, const char* name)
{
    return box->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// The object names of a box's push buttons as they stand on screen, left to right.
std::string buttonsLeftToRight(QWidget* box)
{
    QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    // A button's x() is relative to its own parent, so both corners are mapped to the box before
    // they are compared.
    std::sort(buttons.begin(), buttons.end(), [box](QPushButton* a, QPushButton* b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    QStringList names;
    for (QPushButton* button : buttons)
        names << button->objectName();
    return names.join('|').toStdString();
}

// The order of the members matters. The driver is in place before the form is made, and the rows
// exist before their source is handed to the form. Destruction runs the other way round, so the
// form goes before the rows and the driver it uses.
class QtDriverTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The form goes first, then what the application owns. No event loop runs between tests,
        // so the deletions that were put off by deleteLater are carried out here by hand;
        // otherwise widgets of one test could live on into the next.
        form.reset();
        Application::Instance().FreeOwned();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SampleForm& shown()
    {
        form->ShowForm();
        QWidget* window = QtDriver::windowOf(*form);
        // Focus and shortcuts depend on the window being active, so tests that type or check focus
        // must come through here before sending keys.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *form;
    }
    QWidget* widget(const Control* control) { return QtDriver::widgetOf(*control); }
    QWidget* window() { return QtDriver::windowOf(*form); }

    QtDriver driver;
    DriverScope scope{driver};
    GridFixture rows{300};
    FormPtr<SampleForm> form = MakeForm<SampleForm>(&rows.source());
};

TEST_F(QtDriverTest, TheSampleFormIsRenderedAtTheModelsPlaces)
{
    shown();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->windowTitle().toStdString(), "Fórmulas Benefício Fiscal");
    EXPECT_EQ(window()->size(), QSize(597, 312));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring in whole pixels can round either way, so the horizontal and vertical distances
    // together may come to 4 pixels.
    const QPoint offCentre = window()->geometry().center() - screen.center();
    EXPECT_LE(offCentre.manhattanLength(), 4) << "centred on the screen";
    EXPECT_TRUE(window()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(window()->minimumSize(), window()->maximumSize()) << "a sizeable border";
    // Docked panels fill the width; the toolbar lines its buttons up after the separator.
    EXPECT_EQ(widget(form->Panel_ToolBar)->geometry(), QRect(0, 0, 597, 37));
    EXPECT_EQ(widget(form->Panel_Edits)->geometry(), QRect(0, 272, 597, 40));
    // The grid takes what the docked panels leave: 312 high, less 37 for the toolbar and 40 for
    // the edits, gives 235, starting at 37.
    EXPECT_EQ(widget(form->Grid1)->geometry(), QRect(0, 37, 597, 235));
    EXPECT_EQ(widget(form->B_Novo)->geometry(), QRect(5, 0, 65, 26));
    EXPECT_EQ(widget(form->B_Sair)->geometry(), QRect(143, 0, 65, 26));
    EXPECT_EQ(widget(form->Edit1)->geometry(), QRect(40, 8, 120, 21));

    auto* novo = qobject_cast<QToolButton*>(widget(form->B_Novo));
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(novo->text().toStdString(), "&Novo");
    EXPECT_TRUE(novo->autoRaise());
    EXPECT_EQ(novo->toolTip().toStdString(), "Cria um novo registro");
    EXPECT_TRUE(novo->font().bold());
    // QFontInfo names the font that was really matched, while the QFont would only repeat the
    // family asked for. The check therefore needs this font to be installed.
    EXPECT_EQ(QFontInfo(novo->font()).family().toStdString(), "Liberation Sans");
    EXPECT_EQ(novo->palette().color(QPalette::ButtonText), QColor(0, 0, 0x80));
    EXPECT_EQ(qobject_cast<QLabel*>(widget(form->Label1))->buddy(), widget(form->Edit1));
    // The form's button face shows around the controls, not inside the edit boxes.
    EXPECT_EQ(window()->palette().color(QPalette::Window), QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(widget(form->Edit1)->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(widget(form->Panel_ToolBar)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(widget(form->Memo1))->toPlainText().toStdString(),
              "Fórmula: (A + B) * 2");
}

TEST_F(QtDriverTest, ModelChangesReachTheWidgets)
{
    shown();
    form->B_Altera->SetEnabled(false);
    form->B_Sair->SetVisible(false);
    form->B_Novo->SetCaption("&Nuevo");
    form->B_Novo->SetShowHint(false);
    form->Edit1->SetText("SP");
    form->Edit1->SetReadOnly(true);
    form->Check1->SetChecked(true);
    form->SetCaption("Outra");
    // Focus is set last and checked below on the widget itself, which has it only while its window
    // is active.
    form->Memo1->SetFocus();

    EXPECT_FALSE(widget(form->B_Altera)->isEnabled());
    EXPECT_FALSE(widget(form->B_Sair)->isVisible());
    EXPECT_EQ(qobject_cast<QToolButton*>(widget(form->B_Novo))->text().toStdString(), "&Nuevo");
    EXPECT_TRUE(widget(form->B_Novo)->toolTip().isEmpty());
    auto* edit = qobject_cast<QLineEdit*>(widget(form->Edit1));
    EXPECT_EQ(edit->text().toStdString(), "SP");
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(widget(form->Check1))->isChecked());
    EXPECT_EQ(window()->windowTitle().toStdString(), "Outra");
    EXPECT_TRUE(widget(form->Memo1)->hasFocus());
    // Taken off the form, a control shows nowhere (not as a window of its own).
    form->Check1->SetParent(nullptr);
    EXPECT_FALSE(widget(form->Check1)->isVisible());
    form->Check1->SetParent(form->Panel_Edits);
    EXPECT_TRUE(widget(form->Check1)->isVisible());
    // Being visible again is not enough: the widget must also hang under the panel's widget, as
    // the control does in the model.
    EXPECT_EQ(widget(form->Check1)->parentWidget(), widget(form->Panel_Edits));
}

TEST_F(QtDriverTest, ClicksReachTheModelsHandlersOnlyWhenEnabled)
{
    shown();
    QTest::mouseClick(widget(form->B_Novo), Qt::LeftButton);
    EXPECT_EQ(form->log, "B_NovoClick;");
    form->B_Novo->SetEnabled(false);
    // The log must stay as it was: a disabled button lets the click fall without calling the
    // handler.
    QTest::mouseClick(widget(form->B_Novo), Qt::LeftButton);
    EXPECT_EQ(form->log, "B_NovoClick;");
    QTest::mouseClick(widget(form->Check1), Qt::LeftButton);
    EXPECT_TRUE(form->Check1->Checked());
    EXPECT_EQ(form->log, "B_NovoClick;Checked;");
    EXPECT_EQ(form->ActiveControl(), form->Check1);
    // The access key of a button's caption clicks it.
    QTest::keyClick(window(), Qt::Key_A, Qt::AltModifier);
    // A button pressed by its access key is clicked after a short animation, so the handler has
    // not run yet when keyClick returns. The log holds 20 characters by now ("B_NovoClick;" is 12,
    // "Checked;" is 8), so more than 22 means that a third entry has come.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form->log.size() > 22; }, 2000));
    EXPECT_EQ(form->log, "B_NovoClick;Checked;B_AlteraClick;");
}

TEST_F(QtDriverTest, TypingGoesThroughTheModelsKeyHandlers)
{
    shown();
    form->Edit1->SetFocus();
    // Key preview sees every character first and may change or swallow it.
    form->SetKeyPreview(true);
    form->OnKeyPress = [](Component*, char32_t& ch) {
        // Setting the character to zero swallows it. Letters from a to z become capitals by taking
        // off 32, as 's' (115) becomes 'S' (83). So "sxp" arrives as "SP", and 'ç', which is
        // outside that range, passes unchanged.
        if (ch == U'x')
            ch = 0;
        else if (ch >= U'a' && ch <= U'z')
            ch = ch - 32;
    };
    QWidget* edit = widget(form->Edit1);
    QTest::keyClicks(edit, "sxp");
    // The letter is sent as the text of a key event with no key code of its own, so this also
    // shows that the model is given the character typed and not the key.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8("ç"), Qt::NoModifier);
    EXPECT_EQ(form->Edit1->Text(), "SPç");
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->text().toStdString(), "SPç");
}

TEST_F(QtDriverTest, TabAndEnterMoveTheFocusAsTheModelSays)
{
    shown();
    form->Edit1->SetFocus();
    QTest::keyClick(widget(form->Edit1), Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    EXPECT_TRUE(widget(form->Memo1)->hasFocus());
    // The memo keeps Enter for a new line.
    QTest::keyClick(widget(form->Memo1), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(widget(form->Memo1), Qt::Key_Return);
    EXPECT_EQ(form->Memo1->Text(), "Fórmula: (A + B) * 2\n");
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
}

TEST_F(QtDriverTest, MenuShortcutsReachTheirEnabledItems)
{
    shown();
    form->Edit1->SetFocus();
    QTest::keyClick(window(), Qt::Key_Insert);
    QTest::keyClick(widget(form->Edit1), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(form->log, "B_NovoClick;Filtro1Click;");
    // The shortcut belongs to the menu item, so disabling the item is enough to silence Insert,
    // although the same key worked above.
    form->Novo1->SetEnabled(false);
    QTest::keyClick(widget(form->Edit1), Qt::Key_Insert);
    EXPECT_EQ(form->log, "B_NovoClick;Filtro1Click;");
    QTest::keyClick(widget(form->Edit1), Qt::Key_Escape);  // Sair1 clicks B_Sair, which closes
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(QtDriverTest, TheWindowsPopUpMenuOpensOnRightClickAndClicksThroughTheModel)
{
    shown();
    form->Filtro1->SetEnabled(false);
    QWidget* panel = widget(form->Panel_Edits);
    // The event goes to a panel inside the window, not to the window itself, so the menu has to be
    // found from a child. It carries the same point twice, in the panel's coordinates and in the
    // screen's.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(panel, &event);
    // sendEvent returns only when the event has been handled, so finding the menu still open here
    // shows that opening it does not block.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    // Puts each item into one word: a separator as "-", a disabled item with " (off)" after it.
    // The tab inside a text divides the caption from its shortcut.
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? "-" : action->text()) + (action->isEnabled() ? "" : " (off)");
    EXPECT_EQ(texts.join("|").toStdString(), "&Novo\tIns|&Filtro\tCtrl+F (off)|-|&Sair\tEsc");
    // Triggering an action from code does not close the menu it stands in, so the menu is closed
    // separately.
    menu->actions().first()->trigger();
    menu->close();
    EXPECT_EQ(form->log, "B_NovoClick;");
}

TEST_F(QtDriverTest, TheCloseBoxAsksTheModel)
{
    shown();
    bool allow = false;
    // The handler reads allow by reference at each attempt, so the same form first refuses to
    // close and then agrees.
    form->OnCloseQuery = [&allow](Component*, bool& canClose) { canClose = allow; };
    window()->close();
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(window()->isVisible());
    allow = true;
    window()->close();
    EXPECT_FALSE(form->Visible());
}

TEST_F(QtDriverTest, MessageBoxesShowTheCallersTextsAndAnswerTheModelsCodes)
{
    const struct {
        const char* press;  // button object name, or nullptr for Esc
        int expected;
    } cases[] = {{"Yes", mr::Yes}, {"No", mr::No}, {"Cancel", mr::Cancel}, {nullptr, mr::Cancel}};
    // Each pair gives a key and the text to show for it. Only the shown text changes: the button
    // keeps the object name "Yes" while its caption reads "&Sim", which is how the lookup below
    // finds it.
    const MessageTexts texts{{"Confirm", "Confirmação"}, {"Yes", "&Sim"}, {"No", "&Não"}, {"Cancel", "Cancela"}};
    for (const auto& c : cases) {
        std::string title, text, yes, order;
        // Must be armed before MessageDlg, which does not return until the box is answered. The
        // action runs inside that call, so the locals it captures by reference are still alive.
        whenModalShows([&](QWidget* box) {
            title = box->windowTitle().toStdString();
            text = static_cast<QMessageBox*>(box)->text().toStdString();
            yes = buttonNamed(box, "Yes")->text().toStdString();
            order = buttonsLeftToRight(box);
            if (c.press)
                buttonNamed(box, c.press)->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(MessageDlg("Deseja gravar?", MsgType::Confirmation, MsgButtons::YesNoCancel(), &texts), c.expected);
        EXPECT_EQ(title, "Confirmação");
        EXPECT_EQ(text, "Deseja gravar?");
        EXPECT_EQ(yes, "&Sim");
        EXPECT_EQ(order, "Yes|No|Cancel");   // the caller's order, whatever the desktop's habit
    }
}

// A detail form opened modally from the list form's handler, which itself shows a message
// box: three modal levels, each ending with its own result.
class DetailForm : public Form {
public:
    explicit DetailForm(Component* owner) : Form(owner)
    {
        SetName("F_Detail");
        SetCaption("Detalhes");
        SetClientSize(300, 120);
        SetBorderStyle(BorderStyle::Single);
        SetBorderIcons(border_icon::SystemMenu | border_icon::Minimize);
        SetPosition(FormPosition::ScreenCenter);
        B_Grava = Create<SpeedButton>(this, "B_Grava");
        B_Grava->SetParent(this);
        B_Grava->SetBounds(10, 10, 65, 26);
        B_Grava->SetCaption("&Grava");
        // Only Yes sets a modal result, and that ends ShowModal with OK. After No the result is
        // left alone and the form stays open.
        B_Grava->OnClick = [this](Component*) {
            answer = MessageDlg("Gravar?", MsgType::Confirmation, MsgButtons::YesNo());
            if (answer == mr::Yes)
                SetModalResult(mr::Ok);
        };
    }
    SpeedButton* B_Grava;
    int answer = mr::None;
};

TEST_F(QtDriverTest, ModalFormsNestWithMessageBoxesAndTheCloseBoxIsCancel)
{
    shown();
    std::vector<int> results;
    int answer = 0;
    // The detail form lives only inside this handler, so its answer is copied out before it is
    // destroyed. ShowModal holds the handler up until the detail has closed.
    form->B_Altera->OnClick = [&](Component*) {
        auto detail = MakeForm<DetailForm>();
        results.push_back(detail->ShowModal());
        answer = detail->answer;
    };
    // First time: Grava, the box answered Yes, so the detail ends with OK.
    whenModalShows([](QWidget* detailWindow) {
        QTest::mouseClick(detailWindow->findChild<QToolButton*>("B_Grava"), Qt::LeftButton);
    });
    // The second helper is armed 50 ms later so that the first has already taken the detail
    // window. Armed together, both would find the detail form as the active modal widget, and this
    // one would look there for a Yes button that does not exist.
    QTimer::singleShot(50, [] {
        whenModalShows([](QWidget* box) { buttonNamed(box, "Yes")->click(); });
    });
    // This click returns only after the message box and the detail form have both closed, so the
    // second round can be set up right below it.
    QTest::mouseClick(widget(form->B_Altera), Qt::LeftButton);
    // Second time: the close box; the single border keeps the size and offers no maximise.
    bool fixedSize = false;
    bool maximize = true;
    whenModalShows([&](QWidget* detailWindow) {
        // Equal minimum and maximum sizes leave the user nothing to resize.
        fixedSize = detailWindow->minimumSize() == QSize(300, 120) && detailWindow->maximumSize() == QSize(300, 120);
        maximize = detailWindow->windowFlags() & Qt::WindowMaximizeButtonHint;
        detailWindow->close();
    });
    QTest::mouseClick(widget(form->B_Altera), Qt::LeftButton);
    EXPECT_EQ(results, (std::vector<int>{mr::Ok, mr::Cancel}));
    EXPECT_TRUE(fixedSize);
    EXPECT_FALSE(maximize);
    // The second round overwrote the Yes of the first: it made a new detail form, whose message
    // box never came up.
    EXPECT_EQ(answer, mr::None);
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(QtDriverTest, TheGridShowsTheQueryRowsAsTheyScrollIntoView)
{
    shown();
    auto* view = qobject_cast<QTableView*>(widget(form->Grid1));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString().toStdString(), "Benefício");
    EXPECT_EQ(model->index(0, 0).data().toString().toStdString(), "Benefício 001");
    EXPECT_EQ(model->index(1, 1).data().toString().toStdString(), "MG");
    EXPECT_LT(model->rowCount(), 300) << "rows are read as they come into view, not all at once";
    EXPECT_EQ(view->horizontalHeader()->sectionSize(0), 358);

    // The model's cursor moves the selection; a click moves the model's cursor.
    rows.query().setRecNo(120);
    // Record 120 is row 119 in the view, as records count from one and rows from zero.
    EXPECT_EQ(view->currentIndex().row(), 119);
    // The cursor has just moved to row 119, so row 3 has to be brought back into view; otherwise
    // its rectangle would lie outside the viewport and the click would miss it.
    view->scrollTo(model->index(3, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(3, 0)).center());
    EXPECT_EQ(rows.query().recNo(), 4);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(3, 0)).center());
    // Emits the header's signal directly, without a mouse position; section 1 is the UF column,
    // which the log then names.
    view->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(form->log, "DblClick;HeaderClick UF;");
    EXPECT_TRUE(view->horizontalHeader()->isSortIndicatorShown());

    // Style sheet colours: even rows, selection, header.
    EXPECT_EQ(view->palette().color(QPalette::AlternateBase), QColor(0xF1, 0xF0, 0xED));
    EXPECT_EQ(view->palette().color(QPalette::Highlight), QColor(0x0A, 0x24, 0x6A));
    EXPECT_TRUE(view->horizontalHeader()->styleSheet().contains("#dedebc"));
    // Cells take the view's look: even rows of the sheet, the body font, a screen's colouring.
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF1, 0xF0, 0xED));
    EXPECT_EQ(QFontInfo(model->index(0, 0).data(Qt::FontRole).value<QFont>()).family().toStdString(), "DejaVu Sans");
    // The handler is set when the grid is already on screen and takes effect at the next question
    // for data, so the look of a cell is worked out when asked for.
    form->View1->OnCellLook = [](Component*, int row, grid::Column*, grid::CellLook& look) {
        if (row == 2)
            look.text = grid::Color::Rgb(0xFF0000);
    };
    EXPECT_EQ(model->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST_F(QtDriverTest, TheGridsFooterShowsTheCountUnderItsColumn)
{
    grid::TableViewOptions options = form->View1->Options();
    options.footer = true;
    form->View1->SetOptions(options);
    // In "Total:,0" the part before the comma is written as it stands and the count follows it, so
    // 300 rows give "Total:300".
    form->View1->SetFooterCount(form->View1->GetColumn(0), "Total:,0");
    shown();
    auto* view = dynamic_cast<FooterTableView*>(widget(form->Grid1));
    ASSERT_NE(view, nullptr);
    QWidget* footer = view->findChild<QWidget*>("Footer");
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisible());
    // A rectangle's bottom() is its last row of pixels, so the footer begins one below the
    // viewport's. It ends at the last row inside the frame: for a view 235 high with a frame of 1,
    // that is 233.
    EXPECT_EQ(footer->geometry().top(), view->viewport()->geometry().bottom() + 1);
    EXPECT_EQ(footer->geometry().bottom(), view->height() - 1 - view->frameWidth());
    const QStringList texts = view->footerTexts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0].toStdString(), "Total:300") << "every row is counted, not the rows read so far";
    EXPECT_TRUE(texts[1].isEmpty());

    options.footer = false;
    form->View1->SetOptions(options);
    EXPECT_FALSE(footer->isVisible());
    // With the footer off, the viewport grows back over the space that it had given up.
    EXPECT_EQ(view->viewport()->geometry().bottom(), view->height() - 1 - view->frameWidth());
}

TEST_F(QtDriverTest, IncrementalSearchTypedInTheGridMovesTheCursor)
{
    grid::TableViewOptions options = form->View1->Options();
    options.incrementalSearch = true;
    form->View1->SetOptions(options);
    shown();
    form->Grid1->SetFocus();
    // The search compares what is typed with the focused column, so that column has to be chosen
    // before the first key.
    form->View1->SetFocusedColumn(&form->View1->GetColumn(0));
    QWidget* grid = widget(form->Grid1);
    QTest::keyClicks(grid, "Benef");
    QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, QString::fromUtf8("í"), Qt::NoModifier);
    QTest::keyClicks(grid, "cio 05");
    // The numbers in the names have three digits, so the first name that begins with "Benefício
    // 05" is "Benefício 050", which is record 50.
    EXPECT_EQ(rows.query().recNo(), 50);
    EXPECT_EQ(qobject_cast<QTableView*>(widget(form->Grid1))->currentIndex().row(), 49);
}

TEST_F(QtDriverTest, SpaceAndAClickTickTheGridsCheckBoxesAndArrowsMoveTheRow)
{
    // The new column is the third one, index 2 in the item model. It shares the UF field with the
    // second column and writes "SP" when ticked and "--" when unticked.
    grid::Column& tick = form->View1->CreateColumn("Tick");
    tick.SetFieldName("UF");
    tick.SetCheckBox("SP", "--");
    shown();
    form->Grid1->SetFocus();
    auto* view = qobject_cast<QTableView*>(widget(form->Grid1));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    auto state = [&](int row) { return model->index(row, 2).data(Qt::CheckStateRole).value<Qt::CheckState>(); };
    // A value that is neither of the two, such as RJ, shows as unticked. The first Space therefore
    // turns RJ into "SP" and the second into "--"; RJ does not come back.
    EXPECT_EQ(state(0), Qt::Unchecked);   // row 1 holds RJ
    EXPECT_TRUE(model->index(0, 2).data().isNull()) << "a check column shows no text";

    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(rows.query().field(2).asText(), "SP");
    EXPECT_EQ(state(0), Qt::Checked);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(rows.query().field(2).asText(), "--");
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(rows.query().recNo(), 2);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(state(1), Qt::Checked);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(rows.query().recNo(), 1);

    // A click on the box of another row ticks that row and makes it current.
    ASSERT_TRUE(model->setData(model->index(4, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(rows.query().recNo(), 5);
    EXPECT_EQ(rows.query().field(2).asText(), "SP");

    // A view that does not edit ticks nothing.
    grid::TableViewOptions options = form->View1->Options();
    options.editing = false;
    form->View1->SetOptions(options);
    // Record 5 is ticked, so a Space that got through would turn its value into "--"; "SP" shows
    // that the key did nothing.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(rows.query().field(2).asText(), "SP");
}

TEST_F(QtDriverTest, ClipboardAndWaitCursorUseTheSystemOnes)
{
    Clipboard::SetAsText("Fórmula");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Fórmula");
    QGuiApplication::clipboard()->setText("UF");
    EXPECT_EQ(Clipboard::AsText(), "UF");
    {
        // The guard sets the wait cursor for the life of this block and takes it back at the
        // closing brace, after which Qt reports no override cursor at all.
        CursorGuard wait(Cursor::HourGlass);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtDriverTest, ReleasedPeersLeaveTheFormWhole)
{
    shown();
    // A QPointer becomes null when its widget is destroyed, where a plain pointer would be left
    // dangling. It is checked straight after the release, with no event loop in between, so the
    // widgets must be deleted at once.
    QPointer<QWidget> gone = window();
    releasePeers(*form);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(form->Peer(), nullptr);
    EXPECT_EQ(form->B_Novo->Peer(), nullptr);
    form->B_Novo->SetCaption("&Outro");  // no peer to tell
    form->Hide();
    form->Show();
    ASSERT_NE(window(), nullptr) << "shown again, the form gets new peers";
    // The caption was changed while no widget existed, so the new button can only have read it
    // from the model when it was made.
    EXPECT_EQ(qobject_cast<QToolButton*>(widget(form->B_Novo))->text().toStdString(), "&Outro");
}

TEST_F(QtDriverTest, AScreenshotOfTheSampleFormIsAProperPicture)
{
    shown();
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.png");
    ASSERT_TRUE(window()->grab().save(path, "PNG"));
    // Reads the file back from disk, so the picture is checked as it was saved and not as it was
    // drawn.
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // The picture is in device pixels, so the form's size is multiplied by the window's pixel
    // ratio.
    EXPECT_EQ(image.size(), QSize(597, 312) * window()->devicePixelRatioF());
    std::set<QRgb> colours;
    // Looks at every third pixel in both directions, which at a ratio of 1 makes 199 by 104
    // samples. That is plenty for areas such as rows and panels, while a line one pixel wide may
    // be missed.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    EXPECT_GE(colours.size(), 8u) << "toolbar white, button face, text, grid rows and selection";
    EXPECT_TRUE(colours.count(qRgb(0xF1, 0xF0, 0xED))) << "even grid rows";
    EXPECT_TRUE(colours.count(qRgb(0xD4, 0xD0, 0xC8))) << "button face";
}

} // namespace
} // namespace korvo::ui::qt::test
