/*
 * Starts Qt around the model's Application and takes it down again. The QtSession constructor
 * checks the display, creates the QApplication, gives it the look and installs the driver last,
 * when everything the driver draws with exists. The destructor releases the peers first and then
 * undoes those steps in reverse. In between, exec runs the event loop and polls the top-level
 * windows through anyFormShown to learn when to stop.
 */
#include "platform/ui/qt/QtSession.h"

#include "platform/ui/Application.h"
#include "platform/ui/qt/Display.h"
#include "platform/ui/qt/FontMap.h"
#include "platform/ui/qt/QtDriver.h"
#include "platform/ui/qt/QtForm.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QTimer>

namespace korvo::ui::qt {

void applyFormsLook(QApplication& app)
{
    installFontSubstitutions();
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    QPalette palette = app.palette();
    const QColor face(0xD4, 0xD0, 0xC8);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    app.setPalette(palette);
    app.setFont(formFont({}));
}

bool anyFormShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && QtForm::of(window))
            return true;
    }
    return false;
}

QtSession::QtSession(int& argc, char** argv)
{
    // Qt ends the whole process when it cannot start on a display, so the check comes before the
    // QApplication, while an exception can still reach the caller.
    const std::string problem = displayProblem();
    if (!problem.empty())
        throw NoDisplayError(problem);
    app_ = std::make_unique<QApplication>(argc, argv);
    app_->setQuitOnLastWindowClosed(false);  // the model decides when a form's window goes
    applyFormsLook(*app_);
    driver_ = std::make_unique<QtDriver>();
    previous_ = Application::Instance().SetDriver(driver_.get());
}

namespace {

void dropPeersBelow(Component& component)
{
    for (Component* owned : component.Components())
        dropPeersBelow(*owned);
    if (component.Peer())
        component.SetPeer(nullptr);
}

} // namespace

void releasePeers(Component& root)
{
    dropPeersBelow(root);
    // Widgets handed to deleteLater wait for an event loop, which may not run again; sending these
    // events now deletes them while the driver and the QApplication still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QtSession::~QtSession()
{
    releasePeers(Application::Instance());
    Application::Instance().SetDriver(previous_);
    driver_.reset();
    app_.reset();
}

QtDriver& QtSession::driver() const
{
    return *driver_;
}

QApplication& QtSession::application() const
{
    return *app_;
}

int QtSession::exec()
{
    if (!anyFormShown())
        return 0;
    QTimer watch;
    // Quitting on the last closed window is off, so this timer ends the loop instead, within about
    // 100 ms of the last form being hidden.
    QObject::connect(&watch, &QTimer::timeout, app_.get(), [] {
        if (!anyFormShown())
            QCoreApplication::quit();
    });
    watch.start(100);
    return app_->exec();
}

} // namespace korvo::ui::qt
