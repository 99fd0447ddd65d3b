// A form as a top-level window: its caption, client size, border and title-bar buttons, its
// place (centred on the screen or as designed), modal showing in a nested Qt event loop, and the close box, which asks the model
// (Form::UserClose) and closes only if the model closes the form.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/qt/QtControl.h"

class QEventLoop;

namespace korvo::ui::qt {

class QtForm : public QtControl {
public:
    QtForm(QtDriver& driver, Form& form);
    ~QtForm() override;

    static QtForm* of(const QWidget* window);
    Form& form() const { return form_; }

    // Runs Qt's event loop until the form has a modal result or goes away.
    void runModal();
    // The user resized the window: the model takes the new client size.
    void userResized(const QSize& size);
    // The close box.
    void userClose();

protected:
    void sync(Aspect aspect) override;

private:
    void show();
    void hide();
    void applyBorder();
    void place();
    static void tellShowing(const Control& parent);
    void quitModal();

    Form& form_;
    QEventLoop* modalLoop_ = nullptr;
    bool placed_ = false;
};

} // namespace korvo::ui::qt
