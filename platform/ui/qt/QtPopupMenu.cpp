/*
 * Mirrors the model's pop-up menus and items in Qt menus and actions. Each item's peer owns one
 * action and copies the item's state into it; the menu's peer only lists those actions in the
 * model's order. A chosen action goes back to the model as UserClick. Both peers put off deleting
 * their Qt objects, because a click may destroy them while Qt is still running their code.
 */
#include "platform/ui/qt/QtPopupMenu.h"

#include "platform/ui/qt/QtLook.h"

namespace korvo::ui::qt {

QtPopupMenu::QtPopupMenu(PopupMenu& menu) : menu_(menu), qmenu_(std::make_unique<QMenu>())
{
    qmenu_->setObjectName(toQString(menu.Name()));
}

QtPopupMenu::~QtPopupMenu()
{
    // The menu may be running its own loop (an item's click freed the form).
    qmenu_->hide();
    // The pointer gives up the menu so that it is not deleted on the spot; deleteLater waits until
    // control is back in an event loop.
    qmenu_.release()->deleteLater();
}

void QtPopupMenu::Changed(Aspect aspect)
{
    if (aspect == Aspect::Items)
        rebuild();
}

void QtPopupMenu::rebuild()
{
    // Removing an action from the menu does not delete it, as it belongs to its item's peer.
    for (QAction* action : qmenu_->actions())
        qmenu_->removeAction(action);
    for (MenuItem* item : menu_.Items()) {
        if (QtMenuItem* peer = QtMenuItem::of(item))
            qmenu_->addAction(peer->action());
    }
}

void QtPopupMenu::popup(const QPoint& globalPos)
{
    // Picks up items whose peers were missing at an earlier rebuild, which skips them.
    rebuild();
    qmenu_->popup(globalPos);
}

QtMenuItem::QtMenuItem(MenuItem& item) : item_(item), action_(new QAction(this))
{
    action_->setObjectName(toQString(item.Name()));
    // Shortcuts stay with the model; the action only shows them.
    action_->setShortcutContext(Qt::WidgetShortcut);
    connect(action_, &QAction::triggered, this, [this] { item_.UserClick(); });
    sync();
    if (item.Menu())
        if (auto* menu = dynamic_cast<QtPopupMenu*>(item.Menu()->Peer()))
            menu->rebuild();
}

QtMenuItem::~QtMenuItem()
{
    if (action_) {
        action_->disconnect(this);
        // Without a parent the action outlives this object's destructor, which would otherwise
        // delete it as a child, perhaps inside its own triggered signal.
        action_->setParent(nullptr);
        action_->deleteLater();
    }
}

QtMenuItem* QtMenuItem::of(const MenuItem* item)
{
    return item ? dynamic_cast<QtMenuItem*>(item->Peer()) : nullptr;
}

void QtMenuItem::Changed(Aspect)
{
    sync();
}

void QtMenuItem::sync()
{
    if (!action_)
        return;
    action_->setSeparator(item_.IsSeparator());
    QString text = toCaption(item_.Caption());
    const std::string shortcut = KeyStrokeText(item_.ShortCut());
    // Qt shows the text after a tab in the menu's shortcut column, without registering a shortcut.
    if (!shortcut.empty())
        text += QLatin1Char('\t') + toQString(shortcut);
    action_->setText(text);
    action_->setEnabled(item_.Enabled());
    action_->setVisible(item_.Visible());
    action_->setToolTip(toQString(item_.Hint()));
}

} // namespace korvo::ui::qt
