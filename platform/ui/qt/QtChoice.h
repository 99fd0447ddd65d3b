// Controls the user picks with: check box, radio button, combo box, and the label that names
// them (its access key focuses the control it names).
#pragma once

#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtControl.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace korvo::ui::qt {

class QtLabel : public QtControl {
public:
    QtLabel(QtDriver& driver, Label& label);
    // A label synced before its named control had a peer got no buddy and a plain caption; this
    // looks the peer up again.
    void formShowing() override { sync(Aspect::Other); }

protected:
    void sync(Aspect aspect) override;

private:
    Label& label_;
    QLabel* qlabel_;
};

class QtCheckBox : public QtControl {
public:
    QtCheckBox(QtDriver& driver, CheckBox& box);

protected:
    void sync(Aspect aspect) override;
    // Clicks arrive through Qt's clicked signal, which the keyboard triggers too; forwarding the
    // mouse release as well would report them twice.
    bool forwardsMouseClicks() const override { return false; }

private:
    CheckBox& box_;
    QCheckBox* check_;
};

class QtRadioButton : public QtControl {
public:
    QtRadioButton(QtDriver& driver, RadioButton& button);

protected:
    void sync(Aspect aspect) override;
    bool forwardsMouseClicks() const override { return false; }

private:
    RadioButton& button_;
    QRadioButton* radio_;
};

class QtComboBox : public QtControl {
public:
    QtComboBox(QtDriver& driver, ComboBox& combo);
    // applyColor writes the control's colour to this role, so it colours the field and leaves the
    // Button role alone.
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    bool editsKeys() const override { return true; }

protected:
    void sync(Aspect aspect) override;

private:
    void userPicked(int index);
    void userEdited(const QString& text);

    ComboBox& combo_;
    QComboBox* qcombo_;
    // True while sync changes the Qt combo; userPicked and userEdited return at once during that
    // time.
    bool loading_ = false;
};

} // namespace korvo::ui::qt
