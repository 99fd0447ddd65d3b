/*
 * Chooses what Enter does from the focused control: a grid is tried first, then a memo, then plain
 * focus movement.
 */
#include "framework/EnterKey.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/StdControls.h"

namespace korvo::formulas {

namespace {

constexpr char32_t kEnter = 13;

void AdvanceColumn(ui::DBGrid& grid)
{
    // With 4 columns, index 3 gives 4, which wraps to 0.
    const int next = grid.SelectedIndex() + 1;
    grid.SetSelectedIndex(next >= grid.ColumnCount() ? 0 : next);
}

} // namespace

void ApplyEnterRule(ui::Form& form, char32_t& key, EnterRule rule)
{
    if (key != kEnter)
        return;
    ui::Control* focused = form.ActiveControl();
    if (auto* grid = dynamic_cast<ui::DBGrid*>(focused)) {
        AdvanceColumn(*grid);
        return;
    }
    if (rule == EnterRule::General && dynamic_cast<ui::Memo*>(focused) != nullptr)
        return;
    // The caller's key is cleared through the reference.
    key = 0;
    form.SelectNext(focused, true, true);
}

} // namespace korvo::formulas
