// The entry for a program that shows the screens in real windows:
//
//     try {
//         korvo::ui::qt::QtSession qt(argc, argv);   // Qt started, the driver installed
//         ... open the screens (ShowModal returns when the screen closes) ...
//         return qt.exec();                          // or: until the last window is hidden
//     } catch (const korvo::ui::qt::NoDisplayError& e) {
//         std::cerr << "korvo-host: " << e.what() << '\n';   // one line, says how to run headless
//     }
#pragma once

#include "platform/common/Export.h"

#include <memory>
#include <stdexcept>
#include <string>

class QApplication;

namespace korvo::ui {
class Component;
class Driver;
}

namespace korvo::ui::qt {

class QtDriver;

class KORVO_API NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KORVO_API QtSession {
public:
    // Checks for a display (NoDisplayError when there is none), creates the QApplication (argc
    // and argv must outlive the session), gives it the forms' look (font stand-ins, the desktop
    // colours) and installs the Qt driver into the model's Application.
    QtSession(int& argc, char** argv);
    // Lets go of the Qt side of every component the Application owns (forms that outlive the
    // session, the module's dialogs), puts back the driver that was installed before and ends
    // Qt. The components stay; shown again they get peers of whatever driver is installed.
    ~QtSession();
    QtSession(const QtSession&) = delete;
    QtSession& operator=(const QtSession&) = delete;

    QtDriver& driver() const;
    QApplication& application() const;
    // Runs Qt's event loop until no form's window is shown any more (for non-modal screens).
    // Returns at once when none is shown.
    int exec();

private:
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QtDriver> driver_;
    Driver* previous_ = nullptr;
};

// The forms' look for a QApplication: the font stand-ins, the Fusion style with the desktop's
// classic colours (button face, navy selection). QtSession applies it; tests call it directly.
KORVO_API void applyFormsLook(QApplication& app);

// Drops the peers of a component and of everything it owns, owned ones first, and deletes
// their widgets before returning.
KORVO_API void releasePeers(Component& root);

// True while a form's window is shown.
KORVO_API bool anyFormShown();

} // namespace korvo::ui::qt
