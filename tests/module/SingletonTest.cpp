// The singleton table: creation order, ownership, and release in creation order with each
// variable cleared before its object is destroyed.
#include "module/Singletons.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo::formulas {
namespace {

class Probe;
Probe* First = nullptr;
Probe* Second = nullptr;
Probe* Third = nullptr;
std::string g_log;

// What the variables hold while an object is being destroyed: "-" cleared, the name when set.
std::string variables()
{
    return std::string(First ? "F" : "-") + (Second ? "S" : "-") + (Third ? "T" : "-");
}

class Probe : public ui::Component {
public:
    using ui::Component::Component;
    ~Probe() override { g_log += Name() + ":" + variables() + ";"; }
};

template <const char* Name>
Probe* make(ui::Component* owner)
{
    return ui::Create<Probe>(owner, Name);
}

constexpr char kFirst[] = "First";
constexpr char kSecond[] = "Second";
constexpr char kThird[] = "Third";

constexpr Singleton kTable[] = {
    singleton<Probe, &First, &make<kFirst>>(kFirst),
    singleton<Probe, &Second, &make<kSecond>>(kSecond),
    singleton<Probe, &Third, &make<kThird>>(kThird),
};

TEST(Singletons, AreCreatedInTableOrderOwnedByTheOwner)
{
    ui::Component owner;
    createSingletons(kTable, owner);
    ASSERT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(owner.Components()[0], First);
    EXPECT_EQ(owner.Components()[1], Second);
    EXPECT_EQ(owner.Components()[2], Third);
    releaseSingletons(kTable);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Singletons, ReleaseInCreationOrderClearingEachVariableFirst)
{
    ui::Component owner;
    createSingletons(kTable, owner);
    g_log.clear();
    releaseSingletons(kTable);
    EXPECT_EQ(g_log, "First:-ST;Second:--T;Third:---;");
    releaseSingletons(kTable);   // a second release finds nothing to destroy
    EXPECT_EQ(g_log, "First:-ST;Second:--T;Third:---;");
}

TEST(Singletons, ModuleTableStartsWithTheLookupsAndEndsWithTheDataModule)
{
    const auto table = moduleSingletons();
    ASSERT_GE(table.size(), 4u);
    EXPECT_EQ(table[0].name, "F_PesquisaGlobal");
    EXPECT_EQ(table[1].name, "F_PesquisaGlobal2");
    EXPECT_EQ(table[2].name, "F_PesquisaGlobal5");
    EXPECT_EQ(table[3].name, "F_PesquisaGlobal5Report");
    EXPECT_EQ(table.back().name, "DataModule_Library");
}

} // namespace
} // namespace korvo::formulas
