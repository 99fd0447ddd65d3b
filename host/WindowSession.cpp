/*
 * Opens the register in real windows when there is a screen to open and the build includes Qt, and
 * otherwise turns each obstacle into one printed line and an exit code.
 */
#include "host/WindowSession.h"

#include "host/ScreenHost.h"

#ifdef KORVO_HOST_WITH_QT
#include "platform/ui/qt/QtSession.h"
#endif

namespace korvo::host {

namespace {
constexpr int kNoWindows = 2;
}

int runWindows(int& argc, char** argv, ScreenHost& screens, bool modal, std::ostream& out, std::ostream& err)
{
    if (!screens.canOpen()) {
        out << "korvo-host: hand-over to the module done; " << screens.missingText() << ".\n";
        return 0;
    }
#ifdef KORVO_HOST_WITH_QT
    try {
        ui::qt::QtSession qt(argc, argv);
        screens.open(modal);
        // A modal open has already waited for the user, so only the non-modal case runs the event
        // loop.
        return modal ? 0 : qt.exec();
    } catch (const ui::qt::NoDisplayError& e) {
        err << "korvo-host: " << e.what() << '\n';
        return kNoWindows;
    }
#else
    (void)argc;
    (void)argv;
    (void)modal;
    err << "korvo-host: this build has no windows; run with --script FILE\n";
    return kNoWindows;
#endif
}

} // namespace korvo::host
