// korvo-qt-demo: the sample form in a real window, over an in-memory query of 300 rows. For
// trying the Qt driver by hand and for scripts/screenshot.sh.
#include "platform/ui/Application.h"
#include "platform/ui/qt/QtSession.h"
#include "tests/qt/GridFixture.h"
#include "tests/qt/SampleForm.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace korvo::ui;
    try {
        qt::QtSession session(argc, argv);
        qt::test::GridFixture rows(300);
        auto form = MakeForm<qt::test::SampleForm>(&rows.source());
        form->ShowForm();
        const int result = session.exec();
        form.reset();
        Application::Instance().FreeOwned();
        return result;
    } catch (const qt::NoDisplayError& e) {
        std::cerr << "korvo-qt-demo: " << e.what() << '\n';
        return 2;
    }
}
