// The toolbar's buttons: speed buttons (flat, caption with access key, hint as tooltip) and
// tool buttons, whose separator and divider styles are gaps in the row.
#pragma once

#include "platform/ui/Buttons.h"
#include "platform/ui/qt/QtControl.h"

class QToolButton;

namespace korvo::ui::qt {

class QtSpeedButton : public QtControl {
public:
    QtSpeedButton(QtDriver& driver, SpeedButton& button);

protected:
    void sync(Aspect aspect) override;
    bool forwardsMouseClicks() const override { return false; }

private:
    SpeedButton& button_;
    QToolButton* tool_;
};

class QtToolButton : public QtControl {
public:
    QtToolButton(QtDriver& driver, ToolButton& button);

protected:
    void sync(Aspect aspect) override;
    bool forwardsMouseClicks() const override { return false; }

private:
    ToolButton& button_;
};

} // namespace korvo::ui::qt
