// The main of the test binaries: each runs in the locale of its environment, as the host does
// (Qt takes it at start), so that `make test` can run the suite once more under our users'
// locale. The Qt tests have their own main, where QApplication does the same.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
