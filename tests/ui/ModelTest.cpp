// The component model without a screen: ownership, class names, events.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdControls.h"

namespace korvo::ui {
namespace {

TEST(Component, OwnsInCreationOrderAndFindsByName) {
  auto form = MakeForm<Form>();
  auto* b1 = Create<SpeedButton>(form.get(), "B_Novo");
  auto* memo = Create<Memo>(form.get(), "Memo1");
  ASSERT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(form->Components()[0], b1);
  EXPECT_EQ(form->FindComponent("memo1"), memo);
  EXPECT_EQ(b1->ClassName(), "TSpeedButton");
  EXPECT_EQ(memo->ClassName(), "TMemo");
  memo->Free();
  EXPECT_EQ(form->FindComponent("Memo1"), nullptr);
}

}  // namespace
}  // namespace korvo::ui
