// The general screen: Esc and the exit button, a derived exit handler reached by Esc, the Enter
// rule, and the toolbar style shared by the framework screens.
#include "framework/C_DetailGrid5.h"
#include "framework/C_Form5.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Driver.h"
#include "tests/framework/ToolBarChecks.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo::formulas {
namespace {

// A general or detail screen with the controls the Enter rule tells apart, in this tab order.
template <class Base>
class EntryScreen : public Base {
public:
    explicit EntryScreen(ui::Component* owner) : Base(owner)
    {
        Edit1 = Place<ui::Edit>("Edit1");
        Memo1 = Place<ui::Memo>("Memo1");
        Grid1 = Place<ui::DBGrid>("Grid1");
        for (const char* field : {"A", "B", "C"})
            Grid1->AddColumn(field);
        Edit2 = Place<ui::Edit>("Edit2");
    }

    void B_SairClick(ui::Component* sender) override
    {
        log += "B_SairClick;";
        Base::B_SairClick(sender);
    }

    std::string log;
    ui::Edit* Edit1;
    ui::Memo* Memo1;
    ui::DBGrid* Grid1;
    ui::Edit* Edit2;

private:
    template <class T>
    T* Place(const char* name)
    {
        auto* control = ui::Create<T>(this, name);
        control->SetParent(this);
        return control;
    }
};

template <class Base>
class GeneralScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = ui::CreateForm<EntryScreen<Base>>(nullptr);
        this->screen->Show();
    }
    void TearDown() override { ui::Application::Instance().FreeOwned(); }

    void press(const char* key) { ASSERT_TRUE(this->screen->UserKey(*ui::ParseKeyStroke(key))); }

    ui::Driver driver;
    ui::DriverScope scope{driver};
    EntryScreen<Base>* screen = nullptr;
};

// The detail screen follows the general screen's Esc and Enter rules.
using Screens = ::testing::Types<TF_Single_Form5, TF_DetailGrid5>;
TYPED_TEST_SUITE(GeneralScreen, Screens);

TYPED_TEST(GeneralScreen, EscClosesFromInsideAnEditThroughTheExitButtonsHandler)
{
    this->screen->Edit1->SetFocus();
    this->press("Esc");
    EXPECT_FALSE(this->screen->Visible());
    EXPECT_EQ(this->screen->log, "B_SairClick;");
}

TYPED_TEST(GeneralScreen, ExitButtonCloses)
{
    ASSERT_TRUE(this->screen->B_Sair->UserClick());
    EXPECT_FALSE(this->screen->Visible());
}

TYPED_TEST(GeneralScreen, EnterMovesOnKeepsItForMemoAndAdvancesGridColumns)
{
    struct Case {
        const char* focus;
        int gridColumn;
        const char* focusAfter;
        int gridColumnAfter;
        const char* memoAfter;
        const char* editAfter;
    } cases[] = {
        {"Edit1", 0, "Memo1", 0, "", ""},            // moves on, inserts nothing
        {"Memo1", 0, "Memo1", 0, "\n", ""},          // a line break, focus stays
        {"Grid1", 0, "Grid1", 1, "", ""},            // next column
        {"Grid1", 1, "Grid1", 2, "", ""},
        {"Grid1", 2, "Grid1", 0, "", ""},            // the last column wraps to the first
        {"Edit2", 0, "Edit1", 0, "", ""},            // the last control wraps as Tab does
    };
    for (const Case& c : cases) {
        this->screen->Memo1->SetText("");
        this->screen->Edit1->SetText("");
        this->screen->Grid1->SetSelectedIndex(c.gridColumn);
        static_cast<ui::Control*>(this->screen->FindComponent(c.focus))->SetFocus();
        this->press("Enter");
        ASSERT_NE(this->screen->ActiveControl(), nullptr);
        EXPECT_EQ(this->screen->ActiveControl()->Name(), c.focusAfter) << c.focus;
        EXPECT_EQ(this->screen->Grid1->SelectedIndex(), c.gridColumnAfter) << c.focus;
        EXPECT_EQ(this->screen->Memo1->Text(), c.memoAfter) << c.focus;
        EXPECT_EQ(this->screen->Edit1->Text(), c.editAfter) << c.focus;
    }
}

TYPED_TEST(GeneralScreen, OtherCharactersPassToTheFocusedControl)
{
    this->screen->Edit1->SetFocus();
    ASSERT_TRUE(this->screen->UserType(*this->screen->Edit1, "ab"));
    EXPECT_EQ(this->screen->Edit1->Text(), "ab");
    EXPECT_EQ(this->screen->ActiveControl(), this->screen->Edit1);
}

TYPED_TEST(GeneralScreen, ToolbarButtonsWearTheToolbarStyle)
{
    test::expectToolBarStyle(*this->screen);
    EXPECT_TRUE(this->screen->B_Sair->HintShown());
}

} // namespace
} // namespace korvo::formulas
