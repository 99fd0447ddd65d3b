/*
 * Shows a model form as a Qt window and reports the user's resizing and closing back to it. Model
 * changes arrive through sync, which sets the title, size and border or calls show and hide;
 * window events arrive through FormWindow, which forwards them to the peer. A modal form must be
 * visible before runModal starts its nested loop. That loop is shared through modalLoop_, and a
 * modal result, hiding or destroying the peer ends it.
 */
#include "platform/ui/qt/QtForm.h"

#include "platform/ui/qt/QtLook.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace korvo::ui::qt {

namespace {

// The window keeps a guarded link to its peer: once the peer is destroyed livePeer returns
// nullptr, and late events are no longer forwarded.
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
        // The event is already refused, so the window disappears only if the model hides the form
        // and sync follows. The handler may free the peer, so nothing uses it after this call.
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
    // Closing must not delete the window, since the peer goes on using it and may show it again.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(window);
    // The button face of the forms' desktop, unless the form has its own colour.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, toQColor(color::BtnFace));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QtForm::~QtForm()
{
    // If the form is freed while runModal is still on the stack, this lets its loop return.
    quitModal();
}

QtForm* QtForm::of(const QWidget* window)
{
    // A null window or one of another class gives nullptr, so callers can pass whatever window
    // they have.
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
        // A fixed window's old size limits hold this resize back; applyBorder then sets the new
        // fixed size, which is why it has to follow.
        if (window->size() != QSize(form_.Width(), form_.Height()))
            window->resize(form_.Width(), form_.Height());
        applyBorder();
        // Before the first show the position is left to place.
        if (placed_ && form_.Position() == FormPosition::Designed)
            window->move(form_.Left(), form_.Top());
        break;
    case Aspect::Other:
        applyBorder();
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
        // A child without a peer is skipped, but its own children are still visited.
        if (QtControl* peer = QtControl::of(child))
            peer->formShowing();
        tellShowing(*child);
    }
}

// The border decides whether the user may resize the window and which buttons its title bar
// carries: a single border is fixed, a dialog border fixed with only the close button.
void QtForm::applyBorder()
{
    QWidget* window = widget();
    const BorderStyle border = form_.GetBorderStyle();
    const unsigned icons = form_.BorderIcons();
    // CustomizeWindowHint turns off Qt's default title-bar set, so only the buttons added below
    // appear. With all three icons, a sizeable form gets close, minimize and maximize, a dialog
    // only close.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (border == BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (icons & border_icon::SystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (border != BorderStyle::Dialog) {
            if (icons & border_icon::Minimize)
                flags |= Qt::WindowMinimizeButtonHint;
            if ((icons & border_icon::Maximize) && border == BorderStyle::Sizeable)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    // Setting flags hides a visible window, so it is done only on a real change and the window is
    // shown again afterwards.
    if (window->windowFlags() != flags) {
        const bool shown = window->isVisible();
        window->setWindowFlags(flags);  // hides the window
        if (shown)
            window->show();
    }
    const QSize size(form_.Width(), form_.Height());
    if (border == BorderStyle::Sizeable) {
        // Removes the limits that an earlier fixed border may have left.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        window->setFixedSize(size);
    }
}

// Centred on the screen, or at the designed place.
void QtForm::place()
{
    QWidget* window = widget();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (form_.Position() == FormPosition::Designed || !screen) {
        window->move(form_.Left(), form_.Top());
        return;
    }
    const QRect area = screen->availableGeometry();
    // In a free area of 1920 by 1040 at 0,0 the centre is 959,519, so a window of 800 by 600 goes
    // to 559,219.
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
    // Qt applies a change of modality only when the window is next shown, so it is set while the
    // window is hidden.
    window->setWindowModality(form_.Modal() ? Qt::ApplicationModal : Qt::NonModal);
    tellShowing(form_);
    applyBorder();
    // Done once, so a form that is hidden and shown again is not centred anew.
    if (!placed_) {
        place();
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
    // A form that was already answered or hidden had no loop to quit at that moment; starting one
    // now could wait for an end that has already passed.
    if (form_.ModalResult() != mr::None || !form_.Visible())
        return;
    QEventLoop loop;
    QPointer<QtForm> self(this);
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    // The form may have been freed inside the loop, and then the member no longer exists.
    // Otherwise the pointer to the local loop must not outlive it.
    if (self)
        modalLoop_ = nullptr;
}

void QtForm::userResized(const QSize& size)
{
    // When the model itself caused the resize the sizes agree, and the test stops the change from
    // going round again.
    if (size != QSize(form_.Width(), form_.Height()))
        form_.SetBounds(form_.Left(), form_.Top(), size.width(), size.height());
    layoutChildren();
}

void QtForm::userClose()
{
    form_.UserClose();
}

} // namespace korvo::ui::qt
