#include "platform/ui/qt/QtForm.h"

#include "platform/ui/qt/QtLook.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace korvo::ui::qt {

namespace {

class FormWindow : public QWidget {
public:
    QPointer<QObject> peerGuard;
    QtForm* peer = nullptr;

    QtForm* livePeer() const { return peerGuard ? peer : nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The model decides: a modal form ends with Cancel, a close handler may refuse.
        event->ignore();
        if (QtForm* form = livePeer())
            form->userClose();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (QtForm* form = livePeer())
            form->userResized(size());
    }
};

} // namespace

QtForm::QtForm(QtDriver& driver, Form& form) : QtControl(driver, form), form_(form)
{
    auto* window = new FormWindow;
    window->peer = this;
    window->peerGuard = this;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint);
    setWidget(window);
    // The button face of the forms' desktop, unless the form has its own colour.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, toQColor(color::BtnFace));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QtForm::~QtForm()
{
    quitModal();
}

QtForm* QtForm::of(const QWidget* window)
{
    auto* formWindow = dynamic_cast<const FormWindow*>(window);
    return formWindow ? formWindow->livePeer() : nullptr;
}

void QtForm::sync(Aspect aspect)
{
    QWidget* window = widget();
    switch (aspect) {
    case Aspect::Caption:
        window->setWindowTitle(toQString(form_.Caption()));
        break;
    case Aspect::Bounds:
        if (window->size() != QSize(form_.Width(), form_.Height()))
            window->resize(form_.Width(), form_.Height());
        if (placed_ && (form_.Left() != 0 || form_.Top() != 0))
            window->move(form_.Left(), form_.Top());
        layoutChildren();
        break;
    case Aspect::Visible:
        if (form_.Visible())
            show();
        else
            hide();
        break;
    case Aspect::ModalResult:
        if (form_.ModalResult() != mr::None)
            quitModal();
        break;
    default:
        break;
    }
}

void QtForm::tellShowing(const Control& parent)
{
    for (const Control* child : parent.Controls()) {
        if (QtControl* peer = QtControl::of(child))
            peer->formShowing();
        tellShowing(*child);
    }
}

// Every form of the suite is centred on the screen when it first shows.
void QtForm::centre()
{
    QWidget* window = widget();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void QtForm::show()
{
    QWidget* window = widget();
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    window->setWindowModality(form_.Modal() ? Qt::ApplicationModal : Qt::NonModal);
    tellShowing(form_);
    if (!placed_) {
        centre();
        placed_ = true;
    }
    layoutChildren();
    window->show();
    window->raise();
    window->activateWindow();
}

void QtForm::hide()
{
    widget()->hide();
    quitModal();
}

void QtForm::quitModal()
{
    if (modalLoop_)
        modalLoop_->quit();
}

void QtForm::runModal()
{
    if (form_.ModalResult() != mr::None || !form_.Visible())
        return;
    QEventLoop loop;
    QPointer<QtForm> self(this);
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (self)
        modalLoop_ = nullptr;
}

void QtForm::userResized(const QSize& size)
{
    if (size != QSize(form_.Width(), form_.Height()))
        form_.SetBounds(form_.Left(), form_.Top(), size.width(), size.height());
    layoutChildren();
}

void QtForm::userClose()
{
    form_.UserClose();
}

} // namespace korvo::ui::qt
