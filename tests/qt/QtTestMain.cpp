// The main of the Qt test binaries. CTest's discovery runs the binary without the tests'
// environment, so the offscreen default has to live here and not in CTest properties.
#include "platform/ui/qt/Display.h"
#include "platform/ui/qt/QtSession.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    korvo::ui::qt::preferOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    korvo::ui::qt::applyFormsLook(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
