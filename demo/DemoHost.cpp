/*
 * Runs the module inside this process for one demonstration: construction starts it, dbSync hands
 * it the session, open shows the screen, and exit releases it once, whether called directly or by
 * the destructor.
 */
#include "demo/DemoHost.h"

#include "module/Lifecycle.h"

namespace korvo::demo {

DemoHost::DemoHost(const Demo& demo) : demo_(demo) { formulas::StartUpModule(); }

DemoHost::~DemoHost()
{
    try {
        exit();
    } catch (...) {
        // The caller that wanted the error called exit() itself.
    }
}

void DemoHost::dbSync(db::hDBIDb handle) { formulas::SynchronizeSession(handle); }

std::string DemoHost::missingText() const
{
    return "the demonstration " + std::string(demo_.name) + " has nothing to open";
}

void DemoHost::open(bool modal) { demo_.open(modal); }

void DemoHost::exit()
{
    if (exited_)
        return;
    // Set before the release, so that a release that throws is not tried again by the destructor.
    exited_ = true;
    formulas::ReleaseModule();
}

} // namespace korvo::demo
