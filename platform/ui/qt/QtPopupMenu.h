// Pop-up menus and their items. The items' shortcuts are shown in the menu but work through
// the model (the driver hands every key of a window to Form::FindShortCut first), so that the
// focused control's menu wins over the window's as the model says.
#pragma once

#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <memory>

namespace korvo::ui::qt {

class QtPopupMenu : public QObject, public ComponentPeer {
public:
    explicit QtPopupMenu(PopupMenu& menu);
    ~QtPopupMenu() override;

    PopupMenu& menu() const { return menu_; }
    QMenu* qmenu() const { return qmenu_.get(); }
    void Changed(Aspect aspect) override;
    // Shows the menu at a screen position; a chosen item is clicked through the model.
    void popup(const QPoint& globalPos);
    // Puts the items' actions in the model's order.
    void rebuild();

private:
    PopupMenu& menu_;
    std::unique_ptr<QMenu> qmenu_;
};

class QtMenuItem : public QObject, public ComponentPeer {
public:
    explicit QtMenuItem(MenuItem& item);
    ~QtMenuItem() override;

    static QtMenuItem* of(const MenuItem* item);
    QAction* action() const { return action_; }
    void Changed(Aspect aspect) override;

private:
    void sync();

    MenuItem& item_;
    QPointer<QAction> action_;
};

} // namespace korvo::ui::qt
