/*
 * Keeps a Qt widget in step with a model control, in both directions. Model changes enter through
 * Changed, which applies the properties common to all controls and then calls the subclass's sync.
 * User input enters through eventFilter, which reports focus, clicks and context menus to the
 * model. A subclass must call setWidget before attach, which places the widget, starts watching it
 * and copies the whole state. Containers also arrange toolbar buttons and set the tab order in
 * layoutChildren.
 */
#include "platform/ui/qt/QtControl.h"

#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/QtDriver.h"
#include "platform/ui/qt/QtLook.h"
#include "platform/ui/qt/QtPopupMenu.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace korvo::ui::qt {

namespace {
// The peer being attached: the model sets a control's peer only once the driver returns it,
// and the parent's layout needs to see it already.
QtControl* g_attaching = nullptr;
} // namespace

QtControl::QtControl(QtDriver& driver, Control& control) : driver_(driver), control_(control) {}

void QtControl::disconnectWidget()
{
    if (!widget_)
        return;
    widget_->disconnect(this);
    // Parts such as a combo's line edit have their own connections and filters to this peer, so
    // the widget alone is not enough.
    for (QObject* part : widget_->findChildren<QObject*>()) {
        part->disconnect(this);
        part->removeEventFilter(this);
    }
    widget_->removeEventFilter(this);
}

QtControl::~QtControl()
{
    // Must come first: hiding the widget sends events, which would otherwise reach a peer that is
    // being destroyed.
    disconnectWidget();
    if (widget_) {
        widget_->hide();
        // The widget may be inside one of its own signals (a click that closed the form).
        widget_->deleteLater();
    }
}

QtControl* QtControl::of(const Control* control)
{
    if (!control)
        return nullptr;
    // During attach the model has no peer for this control yet, so a lookup of exactly that
    // control is answered from g_attaching.
    if (!control->Peer() && g_attaching && &g_attaching->control() == control)
        return g_attaching;
    return dynamic_cast<QtControl*>(control->Peer());
}

void QtControl::setWidget(QWidget* widget)
{
    widget_ = widget;
    widget_->setObjectName(QString::fromStdString(control_.Name()));
}

void QtControl::attach()
{
    // The previous value is restored at the end, so one attach may run inside another.
    QtControl* outer = g_attaching;
    g_attaching = this;
    // The parent comes before the state, because bounds and visibility are worked out from it.
    placeInParent();
    watch(widget_);
    syncAll();
    g_attaching = outer;
}

void QtControl::placeInParent()
{
    if (control_.GetKind() == Kind::Form)
        return;
    QtControl* parent = of(control_.Parent());
    widget_->setParent(parent ? parent->container() : nullptr);
}

// A control taken off its parent keeps its widget hidden: without a parent it would show as a
// window of its own.
void QtControl::showIfPlaced()
{
    widget_->setVisible(control_.Visible() && widget_->parentWidget() != nullptr);
}

void QtControl::syncAll()
{
    // The order matters: Items precedes ItemIndex so that the index finds a filled list, and
    // Bounds, Visible and Focus come last so that the widget is placed before it shows and shown
    // before it takes the focus. Parent is absent because attach has already placed the widget.
    for (Aspect aspect : {Aspect::Font, Aspect::Color, Aspect::Caption, Aspect::Text, Aspect::Hint,
                          Aspect::Enabled, Aspect::ReadOnly, Aspect::Cursor, Aspect::Checked,
                          Aspect::Items, Aspect::ItemIndex, Aspect::Columns, Aspect::Rows,
                          Aspect::Selection, Aspect::Picture, Aspect::Other, Aspect::Bounds,
                          Aspect::Visible, Aspect::Focus})
        Changed(aspect);
}

void QtControl::Changed(Aspect aspect)
{
    if (!widget_)
        return;
    // The common part goes first, so a subclass can override its result for the same aspect.
    syncCommon(aspect);
    sync(aspect);
}

void QtControl::sync(Aspect) {}

void QtControl::syncCommon(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Enabled:
        widget_->setEnabled(control_.Enabled());
        break;
    case Aspect::Visible:
        if (control_.GetKind() != Kind::Form) {
            showIfPlaced();
            // The parent lays out again: a toolbar closes or opens the gap, and the tab order is
            // rebuilt.
            if (QtControl* parent = of(control_.Parent()))
                parent->layoutChildren();
        }
        break;
    case Aspect::Bounds:
        applyBounds();
        break;
    case Aspect::Hint:
        applyHint();
        break;
    case Aspect::Font:
        applyFont();
        break;
    case Aspect::Color:
        applyColor();
        break;
    case Aspect::Cursor:
        if (control_.GetCursor() == Cursor::Default)
            widget_->unsetCursor();
        else
            widget_->setCursor(toCursorShape(control_.GetCursor()));
        break;
    case Aspect::Focus:
        showFocus();
        break;
    case Aspect::Parent:
        // Qt hides a widget when its parent changes, so visibility has to be applied again after
        // the move.
        placeInParent();
        applyBounds();
        showIfPlaced();
        break;
    case Aspect::TabOrder:
        if (QtControl* parent = of(control_.Parent()))
            parent->layoutChildren();
        break;
    default:
        break;
    }
}

bool QtControl::inToolBar() const
{
    const Control* parent = control_.Parent();
    return parent && parent->GetKind() == Kind::ToolBar;
}

// The model places docked controls itself; only a toolbar's row is laid out here.
void QtControl::applyBounds()
{
    if (control_.GetKind() == Kind::Form)
        return;  // the form's peer places its window
    if (inToolBar()) {
        // A button's own position only decides its rank in the row; the toolbar sets the final
        // place.
        if (QtControl* parent = of(control_.Parent()))
            parent->layoutChildren();
        return;
    }
    const Bounds& b = control_.BoundsRect();
    const QtControl* parent = of(control_.Parent());
    const QPoint origin = parent ? parent->childOrigin() : QPoint();
    // Model positions count from the parent's child origin: with origin (0, 20), a control at (8,
    // 8) lands at (8, 28).
    widget_->setGeometry(origin.x() + b.left, origin.y() + b.top, b.width, b.height);
}

void QtControl::applyFont()
{
    const Font& font = control_.GetFont();
    widget_->setFont(toQFont(font));
    QPalette palette = widget_->palette();
    const QColor text = toQColor(font.color);
    // An invalid colour leaves the palette's text colours as they are.
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    widget_->setPalette(palette);
}

void QtControl::applyColor()
{
    const QColor background = toQColor(control_.GetColor());
    if (!background.isValid())
        return;
    QPalette palette = widget_->palette();
    const QPalette::ColorRole role = backgroundRole();
    palette.setColor(role, background);
    // Buttons paint their face with the Button role, so it follows the window colour.
    if (role == QPalette::Window)
        palette.setColor(QPalette::Button, background);
    widget_->setPalette(palette);
    // Only a Window background is filled by Qt beforehand; with another role, such as Base, the
    // widget paints it itself.
    widget_->setAutoFillBackground(role == QPalette::Window);
}

// Children whose hint follows their parent's setting change with it.
void QtControl::applyHint()
{
    widget_->setToolTip(control_.HintShown() ? toQString(control_.Hint()) : QString());
    for (const Control* child : control_.Controls()) {
        QtControl* peer = of(child);
        // The recursion stops at a child with its own setting, so nothing below that child is
        // touched either.
        if (peer && child->ParentShowHint())
            peer->applyHint();
    }
}

void QtControl::showFocus()
{
    QWidget* target = focusTarget();
    if (!target || !control_.Focused())
        return;
    // Skipping a target that already has the focus avoids needless focus events.
    if (!target->hasFocus())
        target->setFocus(Qt::OtherFocusReason);
}

// A toolbar lines its visible buttons up from the left, so a hidden button leaves no gap; the
// buttons take the places found. Every container gives Qt the model's tab order.
void QtControl::layoutChildren()
{
    QWidget* area = container();
    // SetBounds below may report a Bounds change, and applyBounds then calls back here; layingOut_
    // ends that loop.
    if (layingOut_ || !area)
        return;
    layingOut_ = true;
    if (control_.GetKind() == Kind::ToolBar) {
        std::vector<Control*> buttons;
        for (Control* child : control_.Controls()) {
            if (of(child) && child->Visible())
                buttons.push_back(child);
        }
        // Buttons with equal Left keep their order in Controls(), so repeated layouts do not swap
        // them.
        std::stable_sort(buttons.begin(), buttons.end(),
                         [](const Control* a, const Control* b) { return a->Left() < b->Left(); });
        int x = 0;
        // Buttons at 5 and 40 with widths 25 and 30 move to 0 and 25; a height of zero or less
        // takes the toolbar's.
        for (Control* button : buttons) {
            const int height = button->Height() > 0 ? button->Height() : area->height();
            of(button)->widget()->setGeometry(x, 0, button->Width(), height);
            button->SetBounds(x, 0, button->Width(), height);
            x += button->Width();
        }
    }
    QWidget* previous = nullptr;
    for (Control* child : control_.Controls()) {
        QtControl* peer = of(child);
        QWidget* target = peer ? peer->focusTarget() : nullptr;
        if (!target)
            continue;
        // Qt can chain only widgets of the same window; a pair from different windows is skipped.
        if (previous && previous->window() == target->window())
            QWidget::setTabOrder(previous, target);
        previous = target;
    }
    layingOut_ = false;
}

void QtControl::watch(QWidget* part)
{
    if (part)
        part->installEventFilter(this);
}

void QtControl::userFocus()
{
    if (control_.Focused())
        return;
    control_.UserFocus();
    if (!control_.Focused()) {
        // The model kept the focus elsewhere (an exit handler refused): show where it is.
        Form* form = control_.ParentForm();
        // The peer may be gone when the timer fires, and self is then null. The delay lets Qt
        // finish the current focus change before the focus is moved again.
        QPointer<QtControl> self(this);
        QTimer::singleShot(0, &driver_, [form, self] {
            if (self && form && form->ActiveControl())
                if (QtControl* active = of(form->ActiveControl()))
                    active->showFocus();
        });
    }
}

bool QtControl::showContextMenu(const QPoint& globalPos)
{
    // The nearest control with a menu that has a Qt peer wins, starting with this one and going up
    // through its parents.
    for (const Control* c = &control_; c; c = c->Parent()) {
        if (PopupMenu* menu = c->GetPopupMenu()) {
            if (auto* peer = dynamic_cast<QtPopupMenu*>(menu->Peer())) {
                peer->popup(globalPos);
                return true;
            }
        }
    }
    return false;
}

bool QtControl::eventFilter(QObject* watched, QEvent* event)
{
    // Only the control's own widget triggers a layout; resizing an inner part does not.
    if (watched == widget_ && event->type() == QEvent::Resize && control_.GetKind() != Kind::Form) {
        layoutChildren();
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // showFocus uses OtherFocusReason, and activating a window restores the focus it had;
        // neither is a user's move, so the model is not told.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::OtherFocusReason)
            userFocus();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* part = qobject_cast<QWidget*>(watched);
        // A release outside the part is no click, so the user can cancel by dragging off.
        // Returning false still lets Qt handle the event.
        if (forwardsMouseClicks() && mouse->button() == Qt::LeftButton && part &&
            part->rect().contains(mouse->position().toPoint()))
            control_.UserClick();
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (forwardsMouseClicks() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            control_.UserDblClick();
        return false;
    case QEvent::ContextMenu:
        // True consumes the event when a menu was opened; otherwise Qt goes on with its own
        // handling.
        return showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    default:
        return false;
    }
}

} // namespace korvo::ui::qt
