// Columns, focus, the sort marker and auto width of table and banded views.
#include "platform/grid/AutoWidth.h"
#include "platform/grid/BandedTableView.h"
#include "platform/grid/StyleRepository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvo::grid {
namespace {

// Gives one character per column in view order, so a whole marker state compares as one string:
// "-D-" means that the second of three columns sorts descending and the others are unmarked.
std::string Marks(const TableView& view) {
  std::string marks;
  for (Column* column : view.Columns()) {
    marks += column->Sorting() == SortOrder::Ascending    ? 'A'
             : column->Sorting() == SortOrder::Descending ? 'D'
                                                          : '-';
  }
  return marks;
}

// Each test gets a fresh view with ColDESCRICAO, ColUF and ColBASE at indexes 0, 1 and 2. The
// tests rely on that order and on the name differing from the field name.
struct ThreeColumns : ::testing::Test {
  ThreeColumns() {
    for (const char* field : {"DESCRICAO", "UF", "BASE"}) view.CreateColumn(std::string("Col") + field).SetFieldName(field);
  }
  TableView view;
};

TEST_F(ThreeColumns, HeaderClicksToggleTheFocusedColumnAndUnmarkTheOthers) {
  // Each click: the column clicked, the order its handler sees, the marks afterwards.
  struct Step {
    int column;
    SortOrder seen;
    const char* marks;
  } steps[] = {
      {1, SortOrder::None, "-A-"},       {1, SortOrder::Ascending, "-D-"},
      {1, SortOrder::Descending, "-A-"}, {0, SortOrder::None, "A--"},
      {2, SortOrder::None, "--A"},
  };
  SortOrder seen = SortOrder::None;
  Column* focusedInHandler = nullptr;
  // Runs inside ClickHeader, after the focus has moved but before the marker changes. That is why
  // the first click on column 1 reports None here although the marks read "-A-" afterwards.
  view.OnHeaderClick = [&](ui::Component* sender, Column* c) {
    seen = c->Sorting();
    focusedInHandler = static_cast<TableView*>(sender)->FocusedColumn();
  };
  // The steps share one view and build on each other, so their order matters: the third click on
  // column 1 turns Descending back into Ascending, and the click on column 0 then clears that
  // mark.
  for (const Step& step : steps) {
    Column& column = view.GetColumn(step.column);
    view.ClickHeader(column);
    EXPECT_EQ(seen, step.seen) << "click on " << step.column;
    EXPECT_EQ(focusedInHandler, &column);
    EXPECT_EQ(Marks(view), step.marks) << "click on " << step.column;
  }
}

// The marker changes after the handler returns, so an exception passes through ClickHeader and no
// column claims an order that the data never got.
TEST_F(ThreeColumns, FailingHeaderHandlerLeavesTheMarkerAsItWas) {
  view.OnHeaderClick = [](ui::Component*, Column*) { throw std::runtime_error("reopen failed"); };
  EXPECT_THROW(view.ClickHeader(view.GetColumn(0)), std::runtime_error);
  EXPECT_EQ(Marks(view), "---");
}

TEST_F(ThreeColumns, LookupAndFocusRejectForeignColumns) {
  // Both lookups ignore case: "uf" finds the field UF and "colbase" finds the column ColBASE.
  EXPECT_EQ(view.FindColumnByField("uf"), &view.GetColumn(1));
  EXPECT_EQ(view.FindColumn("colbase"), &view.GetColumn(2));
  TableView other;
  Column& foreign = other.CreateColumn("X");
  EXPECT_THROW(view.SetFocusedColumn(&foreign), std::invalid_argument);
  EXPECT_THROW(view.SortBy(foreign, SortOrder::Ascending), std::invalid_argument);
  // The refused call must leave the focus unset, not half changed.
  EXPECT_EQ(view.FocusedColumn(), nullptr);
  EXPECT_THROW(view.GetColumn(3), std::out_of_range);
}

TEST_F(ThreeColumns, HiddenColumnsStayInTheViewButNotAmongTheVisible) {
  view.GetColumn(1).SetVisible(false);
  EXPECT_EQ(view.ColumnCount(), 3);
  ASSERT_EQ(view.VisibleColumns().size(), 2u);
  // Positions shift among the visible columns: BASE is index 2 in the view but index 1 here, once
  // UF is hidden.
  EXPECT_EQ(view.VisibleColumns()[1]->FieldName(), "BASE");
}

TEST_F(ThreeColumns, CellsTakeTheSheetsRowStylesThenTheViewsHandler) {
  struct Case {
    int row;
    bool focused;
    const char* background;
    const char* text;
  } cases[] = {
      {0, false, "#FFFFFF", "#000000"},  // row 1: odd
      {1, false, "#F1F0ED", "#000000"},  // row 2: even
      {1, true, "#0A246A", "#FFFFFF"},
      {4, false, "#FF0000", "#000000"},  // the handler colours row 5
  };
  StyleRepository styles;
  styles.AddStandardSheets();
  view.SetStyleSheet(styles.FindSheet("Default"));
  // Runs after the sheet's style has been filled in and changes the background alone, so row index
  // 4 turns red but keeps the sheet's black text and Verdana font.
  view.OnCellLook = [](ui::Component*, int row, Column*, CellLook& look) {
    if (row == 4) look.background = Color::Rgb(0xFF0000);
  };
  for (const Case& c : cases) {
    const CellLook look = view.CellLookOf(c.row, view.GetColumn(0), c.focused);
    EXPECT_EQ(look.background.ToString(), c.background) << c.row;
    EXPECT_EQ(look.text.ToString(), c.text) << c.row;
    EXPECT_EQ(look.font.name, "Verdana");
  }
}

TEST(BandedTableView, ColumnShowsOnlyWhileItsBandDoes) {
  BandedTableView view;
  view.AddBand({"Dados", 300, true});
  const int hidden = view.AddBand({"Outros", 100, false});
  view.CreateColumn("A");
  view.CreateColumn("B").SetBandIndex(hidden);
  view.CreateColumn("C").SetVisible(false);
  // An index past the two bands is accepted without an exception; the column just does not show.
  // Column A, which sets no index, shows with the first band.
  view.CreateColumn("D").SetBandIndex(7);  // no such band
  ASSERT_EQ(view.VisibleColumns().size(), 1u);
  EXPECT_EQ(view.VisibleColumns()[0]->Name(), "A");
}

TEST(Column, WidthNeverFallsBelowTheMinimum) {
  TableView view;
  Column& column = view.CreateColumn("A");
  column.SetMinWidth(50);
  // The minimum is already 50, so the request for 20 is raised to it; 120 lies above it and is
  // taken as given.
  column.SetWidth(20);
  EXPECT_EQ(column.Width(), 50);
  column.SetWidth(120);
  EXPECT_EQ(column.Width(), 120);
}

// The shares must add up to the available width. The expected values match rounding the running
// total and taking differences: three equal columns in 100 end at 33, 67 and 100, giving 33, 34
// and 33, where rounding each one alone would lose a pixel. When the widths sum to zero or there
// is no room, they come back unchanged.
TEST(AutoWidth, ColumnsFillTheWidthInTheirProportions) {
  const struct {
    std::vector<int> widths;
    int available;
    std::vector<int> shared;
  } cases[] = {
      {{358, 72, 165}, 595, {358, 72, 165}},     // the register's view, at its own width
      {{358, 72, 165}, 1190, {716, 144, 330}},   // twice as wide: twice each
      {{358, 72, 165}, 300, {181, 36, 83}},      // narrower: the rounding spreads, the sum holds
      {{1, 1, 1}, 100, {33, 34, 33}},
      {{100, 0, 100}, 50, {25, 0, 25}},          // a column of no width stays so
      {{0, 0}, 100, {0, 0}},                     // nothing to share
      {{80, 40}, 0, {80, 40}},                   // no room yet (a hidden grid)
  };
  for (const auto& c : cases) {
    const std::vector<int> shared = ShareWidth(c.widths, c.available);
    EXPECT_EQ(shared, c.shared) << "available " << c.available;
  }
}

}  // namespace
}  // namespace korvo::grid
