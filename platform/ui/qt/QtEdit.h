// Text boxes: the single-line edit and the memo. Qt edits the text (cursor, selection,
// clipboard keys); every change goes to the model as the user's text, and whatever text the
// model keeps is shown. The caret and the selection follow the model both ways.
#pragma once

#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtControl.h"

class QLineEdit;
class QPlainTextEdit;

namespace korvo::ui::qt {

class QtEdit : public QtControl {
public:
    QtEdit(QtDriver& driver, Edit& edit);
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    bool editsKeys() const override { return true; }

protected:
    void sync(Aspect aspect) override;

private:
    void userEdited(const QString& text);
    void userSelected();
    void showSelection();

    Edit& edit_;
    QLineEdit* line_;
    bool typing_ = false;
    bool selecting_ = false;
};

class QtMemo : public QtControl {
public:
    QtMemo(QtDriver& driver, Memo& memo);
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    bool editsKeys() const override { return true; }

protected:
    void sync(Aspect aspect) override;

private:
    void userEdited();
    void userSelected();
    void showSelection();

    Memo& memo_;
    QPlainTextEdit* text_;
    bool loading_ = false;
    bool typing_ = false;
    bool selecting_ = false;
};

} // namespace korvo::ui::qt
