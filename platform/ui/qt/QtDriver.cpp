/*
 * Builds the Qt peer for each model component and puts the model ahead of Qt's widgets for key
 * presses. Keys arrive at eventFilter, which finds the form behind the receiving widget and hands
 * the key to routeKey; a true result ends the event there, a false one lets the widget handle it
 * as usual. The lastKey_ fields and replayed_ carry state between calls, so one key is not given
 * to the model twice. The cursor code shares overrideCursor_ with the destructor, and the
 * remaining methods pass a request on to a peer, to Qt or to a helper.
 */
#include "platform/ui/qt/QtDriver.h"

#include "platform/grid/Grid.h"
#include "platform/report/qt/PdfPageSink.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Printable.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/KeyMap.h"
#include "platform/ui/qt/QtButtons.h"
#include "platform/ui/qt/QtChoice.h"
#include "platform/ui/qt/QtDBControls.h"
#include "platform/ui/qt/QtEdit.h"
#include "platform/ui/qt/QtForm.h"
#include "platform/ui/qt/QtGrid.h"
#include "platform/ui/qt/QtLook.h"
#include "platform/ui/qt/QtMessageBox.h"
#include "platform/ui/qt/QtPanel.h"
#include "platform/ui/qt/QtPopupMenu.h"
#include "platform/ui/qt/QtReportPreview.h"

#include <QPointer>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace korvo::ui::qt {

namespace {

// The cast is unchecked: Model must be the class that the component's kind stands for, since a
// mismatch here is undefined behaviour and not a null result.
template <class Peer, class Model>
std::unique_ptr<QtControl> make(QtDriver& driver, Component& component)
{
    return std::make_unique<Peer>(driver, static_cast<Model&>(component));
}

std::unique_ptr<QtControl> controlPeer(QtDriver& driver, Control& control)
{
    // The kind selects both the peer class and the model class for make, so the two template
    // arguments of a case must change together.
    switch (control.GetKind()) {
    case Kind::Form: return make<QtForm, Form>(driver, control);
    case Kind::Panel: return make<QtPanel, Panel>(driver, control);
    case Kind::Label: return make<QtLabel, Label>(driver, control);
    case Kind::Bevel: return make<QtBevel, Bevel>(driver, control);
    case Kind::Image: return make<QtImage, Image>(driver, control);
    case Kind::SpeedButton: return make<QtSpeedButton, SpeedButton>(driver, control);
    case Kind::ToolButton: return make<QtToolButton, ToolButton>(driver, control);
    case Kind::ToolBar: return make<QtToolBar, ToolBar>(driver, control);
    case Kind::Edit: return make<QtEdit, Edit>(driver, control);
    case Kind::Memo: return make<QtMemo, Memo>(driver, control);
    case Kind::CheckBox: return make<QtCheckBox, CheckBox>(driver, control);
    case Kind::RadioButton: return make<QtRadioButton, RadioButton>(driver, control);
    case Kind::ComboBox: return make<QtComboBox, ComboBox>(driver, control);
    case Kind::DBEdit: return make<QtDBEdit, DBEdit>(driver, control);
    case Kind::DBMemo: return make<QtDBMemo, DBMemo>(driver, control);
    case Kind::DBComboBox: return make<QtDBComboBox, DBComboBox>(driver, control);
    case Kind::DBLookupComboBox: return make<QtDBLookupComboBox, DBLookupComboBox>(driver, control);
    case Kind::DBGrid: return make<QtDBGrid, DBGrid>(driver, control);
    case Kind::DBCtrlGrid: return make<QtDBCtrlGrid, DBCtrlGrid>(driver, control);
    case Kind::DBNavigator: return make<QtDBNavigator, DBNavigator>(driver, control);
    default: break;
    }
    // The grids are told apart by their class, not by kind. A grid::Grid can also be handed to
    // QtGridControl, so the more specific test comes first; in the other order it could end up
    // with the plain peer.
    if (auto* gridPack = dynamic_cast<grid::Grid*>(&control))
        return std::make_unique<QtGrid>(driver, *gridPack);
    if (auto* grid = dynamic_cast<GridControl*>(&control))
        return std::make_unique<QtGridControl>(driver, *grid);
    // A kind this driver does not know still holds its children.
    return std::make_unique<QtContainer>(driver, control);
}

// The character a key types, if any: the event's text (accented letters too), or the model's
// character for the key; none with Ctrl or Alt held.
char32_t typedChar(const KeyStroke& stroke, const QString& text)
{
    if (stroke.modifiers & (Ctrl | Alt))
        return 0;
    if (!text.isEmpty()) {
        // The text is read as whole code points, so a character outside the 16-bit range counts as
        // one, and value(0) gives 0 if there is none. An é (233) passes the test below; a control
        // code under 32 passes only if it is one of the four named keys, and otherwise the key
        // itself decides.
        const char32_t ch = text.toUcs4().value(0);
        if (ch >= 32 || ch == key::Backspace || ch == key::Enter || ch == key::Escape || ch == key::Tab)
            return ch;
    }
    return KeyStrokeChar(stroke);
}

// The model's key handlers for a key that then goes on to a Qt widget: the form's (with key
// preview) and the control's key-down and key-press handlers. Returns false when they
// consumed the key; `ch` becomes the character they left.
bool runKeyHandlers(Form& form, Control& target, const KeyStroke& stroke, char32_t& ch)
{
    // Only a lambda that runs to its end sets this. A handler that zeroes the key or the
    // character, or a dispatch that breaks off early, therefore counts as consumed.
    bool passes = false;
    Application::Instance().Dispatch(&form, [&] {
        int code = stroke.key;
        // Key-down handlers run before key-press handlers, the form before the control. Zero means
        // consumed, so it is tested after each handler, and a key swallowed on the way down
        // produces no key press.
        if (code != 0) {
            if (form.KeyPreview())
                form.OnKeyDown(&form, code, stroke.modifiers);
            if (code != 0)
                target.KeyDown(code, stroke.modifiers);
            if (code == 0)
                return;
        }
        // A key that types nothing, such as an arrow, arrives with ch at 0 and skips this half,
        // yet still passes.
        if (ch != 0) {
            if (form.KeyPreview())
                form.OnKeyPress(&form, ch);
            if (ch != 0)
                target.KeyPress(ch);
            if (ch == 0)
                return;
        }
        passes = true;
    });
    return passes;
}

} // namespace

QtDriver::QtDriver()
{
    // A filter on the application object sees an event before the widget it is meant for, which is
    // what lets the model go first.
    qApp->installEventFilter(this);
    report::qt::installPdfOutput();
}

QtDriver::~QtDriver()
{
    // The override cursor belongs to the whole application and would stay in force after the
    // driver has gone.
    if (overrideCursor_)
        QGuiApplication::restoreOverrideCursor();
}

// Returns nullptr for a component that needs no peer. Menu peers are returned as they are; only
// control peers go through attach.
std::unique_ptr<ComponentPeer> QtDriver::CreatePeer(Component& component)
{
    switch (component.GetKind()) {
    case Kind::NonVisual:
        return nullptr;
    case Kind::PopupMenu:
        return std::make_unique<QtPopupMenu>(static_cast<PopupMenu&>(component));
    case Kind::MenuItem:
        return std::make_unique<QtMenuItem>(static_cast<MenuItem&>(component));
    default:
        break;
    }
    auto* control = dynamic_cast<Control*>(&component);
    if (!control)
        return nullptr;
    std::unique_ptr<QtControl> peer = controlPeer(*this, *control);
    // Called after construction is complete, because a virtual call from a base constructor would
    // not reach the derived class's override.
    peer->attach();
    return peer;
}

void QtDriver::RunModal(Form& form)
{
    // Blocks until the form's nested loop ends. A form without a QtForm peer returns at once.
    if (auto* peer = dynamic_cast<QtForm*>(form.Peer()))
        peer->runModal();
}

int QtDriver::ShowMessageBox(const MessageBoxRequest& request)
{
    return execMessageBox(request);
}

void QtDriver::SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(toQString(text));
}

std::string QtDriver::ClipboardText()
{
    return toStd(QGuiApplication::clipboard()->text());
}

void QtDriver::CursorChanged(Cursor cursor)
{
    // Qt keeps override cursors on a stack, and this code holds at most one entry there. Going
    // from Default to one shape, then another, then back to Default does a set, a change and a
    // restore; a second set would need a second restore.
    if (cursor == Cursor::Default) {
        if (overrideCursor_)
            QGuiApplication::restoreOverrideCursor();
        overrideCursor_ = false;
        return;
    }
    const QCursor shape(toCursorShape(cursor));
    if (overrideCursor_)
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
    overrideCursor_ = true;
}

void QtDriver::ProcessEvents()
{
    // Handlers may run inside this call, so callers must expect the state of forms and controls to
    // differ afterwards.
    QCoreApplication::processEvents();
}

void QtDriver::PreviewReport(const Printable& document)
{
    previewReport(document);
}

void QtDriver::PrintReport(const Printable& document)
{
    printReport(document);
}

QWidget* QtDriver::windowOf(const Form& form)
{
    auto* peer = dynamic_cast<QtForm*>(form.Peer());
    return peer ? peer->widget() : nullptr;
}

QWidget* QtDriver::widgetOf(const Control& control)
{
    QtControl* peer = QtControl::of(&control);
    return peer ? peer->widget() : nullptr;
}

bool QtDriver::claimsShortcut(QtForm& form, const QKeyEvent& event) const
{
    // Only asks whether a shortcut exists. Running it here as well would fire it twice, since
    // routeKey runs it on the key press that follows.
    const KeyStroke stroke = toKeyStroke(event);
    return stroke.key != 0 && form.form().FindShortCut(stroke) != nullptr;
}

// Returns true when the widget must not see the key. The order is menu shortcut, then keys the
// model handles alone, then keys a text box edits with after the model's handlers have passed
// them.
bool QtDriver::routeKey(QtForm& peer, QWidget* receiver, QKeyEvent& event)
{
    Form& form = peer.form();
    const KeyStroke stroke = toKeyStroke(event);
    char32_t ch = typedChar(stroke, event.text());
    if (stroke.key == 0 && ch == 0)
        return false;  // a modifier alone
    if (stroke.key != 0 && form.FindShortCut(stroke)) {
        form.UserKey(stroke);
        return true;
    }
    Control* target = form.ActiveControl();
    QtControl* targetPeer = QtControl::of(target);
    // Enter is left to the control only if it wants returns; otherwise it goes to the form, like
    // Tab and Escape, even from a text box.
    const bool navigation = stroke.key == key::Tab || stroke.key == key::Escape ||
                            (stroke.key == key::Enter && !(target && target->WantsReturn()));
    if (!target || !targetPeer || !targetPeer->editsKeys() || navigation) {
        // UserKey takes any stroke that has a model key. A character without one, such as an
        // accented letter, has its handlers run here, and then the control's default action for
        // the character.
        if (stroke.key != 0) {
            form.UserKey(stroke);
        } else if (target && runKeyHandlers(form, *target, stroke, ch) && ch != 0) {
            Application::Instance().Dispatch(target, [target, ch] { target->DefaultKeyChar(ch); });
        }
        return true;
    }
    const char32_t typed = ch;
    const QPointer<QtControl> alive(targetPeer);  // a handler may close and free the form
    // The handlers run first and alive is read after them. From here on targetPeer may be used
    // only because that test passed.
    if (!runKeyHandlers(form, *target, stroke, ch) || !alive)
        return true;
    if (ch == typed)
        return false;  // Qt edits as usual
    // A handler changed the character: the text box gets the new one instead.
    QWidget* focus = targetPeer->focusTarget() ? targetPeer->focusTarget() : receiver;
    // ch cannot be 0 here: a handler that zeroed it has ended the key above, and an unchanged 0
    // equals typed. Key_unknown without modifiers makes the widget go by the text alone.
    QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&ch, 1));
    // Lets eventFilter recognise this event and pass it through; without it the handlers would run
    // again on their own result. It points to a local, so it is cleared as soon as the synchronous
    // send returns.
    replayed_ = &replaced;
    QCoreApplication::sendEvent(focus, &replaced);
    replayed_ = nullptr;
    return true;
}

bool QtDriver::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Key events also pass through window objects that are not widgets; those are left to Qt, and
    // the key is taken when it reaches a widget.
    if (!widget || event == replayed_)
        return false;
    // A window that is not a live form's, such as a message box, keeps Qt's own key handling.
    QtForm* form = QtForm::of(widget->window());
    if (!form)
        return false;
    auto& keyEvent = *static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        if (!claimsShortcut(*form, keyEvent))
            return false;
        event->accept();  // the key comes back as a key press, which the model gets
        return true;
    }
    // A key a child left unhandled travels to its parents; the model has had it already.
    if (event == lastKey_ && keyEvent.timestamp() == lastKeyTime_ && lastKeyReceiver_ && widget != lastKeyReceiver_ &&
        widget->isAncestorOf(lastKeyReceiver_))
        return false;
    // The event pointer is only compared, never followed. A later event can occupy the same
    // address, so the timestamp and the receiver are kept too. All three are stored before
    // routing, because handlers may run nested events or free the widget.
    lastKey_ = event;
    lastKeyTime_ = keyEvent.timestamp();
    lastKeyReceiver_ = widget;
    return routeKey(*form, widget, keyEvent);
}

} // namespace korvo::ui::qt
