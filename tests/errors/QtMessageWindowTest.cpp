// The message window in a real (offscreen) Qt window: the drawn background and icon, the
// message in navy at its place over them, and Enter in the message closing the window.
#include "errors/U_Erro.h"
#include "platform/ui/Application.h"
#include "platform/ui/qt/QtDriver.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace korvo::formulas::test {
namespace {

using ui::qt::QtDriver;

// Members are built from top to bottom: the driver, the scope that takes it, then the window. They
// are destroyed in the reverse order, after TearDown has run.
class QtMessageWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The window goes while the driver is still there to serve it. No event loop is running at
        // this point, so the deletions Qt has deferred are carried out by hand on the next line.
        ui::Application::Instance().FreeOwned();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QtDriver driver;
    ui::DriverScope scope{driver};
    TF_Erro* window = CreateF_Erro(nullptr);
};

// Pixels of a region that are clearly darker than white: drawn text or lines.
int inkIn(const QImage& image, QRect region)
{
    // QRect's right() and bottom() still belong to the rectangle, hence the <= in both loops:
    // QRect(60, 80, 40, 30) is read from x 60 to 99 and from y 80 to 109.
    int ink = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 160;
    return ink;
}

TEST_F(QtMessageWindow, ShowsTheMessageOverItsDrawnPictures)
{
    window->Memo1->SetText("Registro duplicado: já existe um registro com estes dados.");
    window->Show();
    QWidget* shown = QtDriver::windowOf(*window);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->windowFlags() & Qt::FramelessWindowHint);
    // Pending show and layout events run before the picture is taken.
    QApplication::processEvents();
    const QImage image = shown->grab().toImage();
    ASSERT_EQ(image.size(), QSize(479, 208));

    const QColor band = image.pixelColor(20, 20);
    EXPECT_GT(band.blue(), band.red() + 60) << "the name band is blue";
    EXPECT_EQ(image.pixelColor(440, 40), QColor(Qt::white));
    const QColor disc = image.pixelColor(164 + 8, 14 + 24);
    EXPECT_LT(disc.red(), 40);
    EXPECT_GT(disc.blue(), 100) << "the icon is a navy disc";
    EXPECT_GT(inkIn(image, QRect(60, 80, 40, 30)), 20) << "the name is written in the band";

    auto* memo = qobject_cast<QPlainTextEdit*>(QtDriver::widgetOf(*window->Memo1));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->geometry(), QRect(159, 71, 305, 90));
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText().toStdString(), "Registro duplicado: já existe um registro com estes dados.");
    EXPECT_GT(inkIn(image, QRect(159, 71, 305, 90)), 50) << "the message is drawn over the background";
}

TEST_F(QtMessageWindow, EnterInTheMessageClosesTheModalWindowWithOk)
{
    window->Memo1->SetText("Falha.");
    // ShowModal blocks until the window closes, so the key press has to be queued before it. The
    // zero timer fires once the modal event loop is running, when the window exists and can become
    // active.
    QTimer::singleShot(0, [this] {
        QWidget* shown = QtDriver::windowOf(*window);
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(QtDriver::widgetOf(*window->Memo1), Qt::Key_Return);
    });
    EXPECT_EQ(window->ShowModal(), ui::mr::Ok);
}

} // namespace
} // namespace korvo::formulas::test
