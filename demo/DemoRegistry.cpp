/*
 * Keeps the demonstrations in one process-wide list, filled by static objects at start-up and then
 * searched by name or listed in name order.
 */
#include "demo/Demo.h"

#include <algorithm>

namespace korvo::demo {

namespace {

// A local static is built on first use, so registration works whichever file's static objects are
// initialised first.
std::vector<Demo>& registry()
{
    static std::vector<Demo> demos;
    return demos;
}

} // namespace

DemoRegistration::DemoRegistration(const Demo& demo) { registry().push_back(demo); }

const Demo* findDemo(std::string_view name)
{
    for (const Demo& demo : registry())
        if (demo.name == name)
            return &demo;
    return nullptr;
}

// The pointers refer to the registry's own elements; a later registration may move them.
std::vector<const Demo*> allDemos()
{
    std::vector<const Demo*> demos;
    for (const Demo& demo : registry())
        demos.push_back(&demo);
    std::sort(demos.begin(), demos.end(), [](const Demo* a, const Demo* b) { return a->name < b->name; });
    return demos;
}

} // namespace korvo::demo
