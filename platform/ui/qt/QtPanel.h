// Panel, tool bar, bevel and image: the containers and decorations of a form.
#pragma once

#include "platform/ui/Buttons.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtControl.h"

namespace korvo::ui::qt {

class QtPanel : public QtControl {
public:
    QtPanel(QtDriver& driver, Panel& panel);

protected:
    void sync(Aspect aspect) override;

private:
    Panel& panel_;
};

// A control of a kind without a peer of its own: a plain area that holds its children.
class QtContainer : public QtControl {
public:
    QtContainer(QtDriver& driver, Control& control);
};

// Lines its buttons up from the left (see QtControl::layoutChildren).
class QtToolBar : public QtControl {
public:
    QtToolBar(QtDriver& driver, ToolBar& toolBar);
};

class QtBevel : public QtControl {
public:
    QtBevel(QtDriver& driver, Bevel& bevel);

protected:
    void sync(Aspect aspect) override;
};

class QtImage : public QtControl {
public:
    QtImage(QtDriver& driver, Image& image);

protected:
    void sync(Aspect aspect) override;

private:
    Image& image_;
};

} // namespace korvo::ui::qt
