// The module's long-lived objects, created at load in a fixed order, owned by the module's
// application object, and each held in a module-wide variable named after it. LibExit releases
// them in the same order, clearing each variable before its object is destroyed, so that nothing
// reached through a variable during a destruction finds an object half gone.
#pragma once

#include "platform/ui/Component.h"

#include <span>
#include <string_view>

namespace korvo::formulas {

struct Singleton {
    std::string_view name;
    // Creates the object owned by owner and stores it in its variable.
    void (*create)(ui::Component& owner);
    // Clears the variable, then destroys the object (nothing when the variable is empty).
    void (*release)();
};

// A table entry for a variable `T* Variable` whose object comes from `Factory(owner)`.
template <class T, T** Variable, T* (*Factory)(ui::Component*)>
constexpr Singleton singleton(std::string_view name)
{
    return Singleton{
        name,
        [](ui::Component& owner) { *Variable = Factory(&owner); },
        [] {
            T* object = *Variable;
            *Variable = nullptr;
            if (object)
                object->Free();
        },
    };
}

// The module's singletons in creation order.
std::span<const Singleton> moduleSingletons();

void createSingletons(std::span<const Singleton> table, ui::Component& owner);
void releaseSingletons(std::span<const Singleton> table);

} // namespace korvo::formulas
