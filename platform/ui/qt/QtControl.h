// The Qt side of a model control: one widget that follows the control's state, and user input
// sent back through the control's User* methods. A peer class per control kind derives from it
// and adds what its kind shows (QtEdit renders Edit, QtDBGrid renders DBGrid, ...).
//
// The model stays the one truth: a peer never changes the control's state itself, it asks the
// model and then shows whatever the model ended with (a refused focus change or text goes back).
#pragma once

#include "platform/ui/Control.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace korvo::ui::qt {

class QtDriver;

class QtControl : public QObject, public ComponentPeer {
public:
    QtControl(QtDriver& driver, Control& control);
    ~QtControl() override;

    // The peer of a control, if it has a Qt one.
    static QtControl* of(const Control* control);

    Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where the children's widgets go.
    virtual QWidget* container() const { return widget_; }
    // Where the children's model positions count from in the container (the control grid moves
    // its controls to the panel of the current record).
    virtual QPoint childOrigin() const { return {}; }
    // The widget that takes the keyboard focus for the control.
    virtual QWidget* focusTarget() const { return widget_; }
    // Whether Qt edits keys itself once the model let them pass (text boxes, lists); other
    // controls get every key through the model only.
    virtual bool editsKeys() const { return false; }

    // Builds the widget's state from the model; the driver calls it once the peer exists.
    void attach();
    void Changed(Aspect aspect) override;

    // Lines a toolbar's buttons up and gives Qt the children's tab order (the model places
    // docked controls itself).
    void layoutChildren();
    // Puts the Qt focus where the model has it.
    void showFocus();
    // The form is about to show: every peer exists now (a label finds the control it names).
    virtual void formShowing() {}

protected:
    void setWidget(QWidget* widget);
    // Cuts every signal of the widget and its parts to this peer: from here on the control may
    // be half destroyed and nothing may reach it.
    void disconnectWidget();
    // What the kind shows of an aspect; the common aspects are done by then.
    virtual void sync(Aspect aspect);
    // A mouse click or double click on the widget reaches the model as such (labels, panels,
    // text boxes); buttons, check boxes and grids report them through their own signals.
    virtual bool forwardsMouseClicks() const { return true; }
    // The palette role the control's colour paints: the area of a container or label, the
    // field of a text box, list or grid (the form's colour must not leak into its edits).
    virtual QPalette::ColorRole backgroundRole() const { return QPalette::Window; }
    // Watches a widget (the main one or a part of it) for focus, mouse and context menu.
    void watch(QWidget* part);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QtDriver& driver_;

private:
    void syncCommon(Aspect aspect);
    void syncAll();
    void placeInParent();
    void showIfPlaced();
    void applyBounds();
    void applyFont();
    void applyColor();
    void applyHint();
    bool inToolBar() const;
    void userFocus();
    bool showContextMenu(const QPoint& globalPos);

    Control& control_;
    QPointer<QWidget> widget_;
    bool layingOut_ = false;
};

} // namespace korvo::ui::qt
