// The grid control and its data controller over a DataSource: rows follow the dataset, input
// goes back through the view.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/Grid.h"
#include "platform/grid/TableView.h"
#include "platform/ui/Form.h"
#include "tests/grid/FixtureDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace korvo::grid {
namespace {

// Every aspect the grid reported, e.g. "Rows;Selection;".
struct RecordingPeer : ui::ComponentPeer {
  explicit RecordingPeer(std::string& log) : log(log) {}
  // Aspects without a name of their own are logged as "Other;". The tests search the log for a
  // substring, so additional entries do no harm.
  void Changed(ui::Aspect aspect) override {
    switch (aspect) {
      case ui::Aspect::Rows: log += "Rows;"; break;
      case ui::Aspect::Selection: log += "Selection;"; break;
      case ui::Aspect::Columns: log += "Columns;"; break;
      default: log += "Other;"; break;
    }
  }
  std::string& log;
};

// A form with a grid showing a table view of three formulas.
class GridFixture : public ::testing::Test {
 protected:
  // Wires query, source, view and grid together but leaves the query closed, so each test decides
  // when rows appear. The peer is attached after the view is set, which keeps the earlier set-up
  // steps out of the log.
  GridFixture()
      : database(testing::FixtureDatabase("GRIDFIXTURE", {{"DESCRICAO", "UF", "BASE"},
                                                            {{"Crédito presumido", "SP", "AC"},
                                                             {"Redução", "RJ", "AC"},
                                                             {"Isenção", "SC", "BC"}}})),
        form(ui::MakeForm<ui::Form>()) {
    query.setDatabase(database.get());
    query.setSql("select * from formulas");
    source.setDataSet(&query);
    grid = ui::Create<Grid>(form.get(), "Grid_Formulas");
    grid->SetParent(form.get());
    view = ui::Create<TableView>(form.get(), "View_Formulas");
    for (const char* field : {"DESCRICAO", "UF", "BASE"}) {
      Column& column = view->CreateColumn(std::string("View_Formulas") + field);
      column.SetFieldName(field);
      column.SetCaption(field);
    }
    view->Controller().SetDataSource(&source);
    grid->SetView(view);
    grid->SetPeer(std::make_unique<RecordingPeer>(log));
    form->ShowForm();
  }
  ~GridFixture() override { form->Close(); }

  // Reads through every row, including those away from the current one, so it also puts the cursor
  // at risk; several tests use it for that.
  std::string Column0() const {
    std::string texts;
    for (int row = 0; row < grid->RowCount(); ++row) texts += grid->CellText(row, 0) + "|";
    return texts;
  }

  std::string log;  // first: the grid's peer writes here until the form goes
  // Members are destroyed in reverse order: the form with its grid and view goes first, then the
  // source, the query and at last this database.
  std::unique_ptr<db::Database> database;
  db::Query query;
  db::DataSource source;
  ui::FormPtr<ui::Form> form;
  // Grid and view belong to the form, which is why these are plain pointers; a test may also free
  // them early.
  Grid* grid = nullptr;
  TableView* view = nullptr;
};

// Grid rows count from 0 and recNo from 1, so after one next() the grid is on row 1 and the query
// on record 2. A closed dataset gives no rows, and a cell asked for outside the rows is an empty
// text.
TEST_F(GridFixture, RowsFollowTheDataSetAsItOpensMovesAndCloses) {
  EXPECT_EQ(grid->RowCount(), 0);
  EXPECT_EQ(grid->CurrentRow(), -1);

  query.open();
  EXPECT_NE(log.find("Rows;"), std::string::npos);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->CurrentRow(), 0);
  EXPECT_EQ(Column0(), "Crédito presumido|Redução|Isenção|");

  // Drops what opening logged, so the Selection entry found below must come from next().
  log.clear();
  query.next();
  EXPECT_NE(log.find("Selection;"), std::string::npos);
  EXPECT_EQ(grid->CurrentRow(), 1);
  EXPECT_EQ(grid->CellText(2, 1), "SC");
  EXPECT_EQ(query.recNo(), 2) << "reading other rows put the cursor back";

  query.close();
  EXPECT_EQ(grid->RowCount(), 0);
  EXPECT_EQ(grid->CellText(0, 0), "");
}

// The driver answers both statements with the same three rows, so the two datasets differ only in
// position: other stands on its last row, index 2, and the first query on index 0.
TEST_F(GridFixture, FollowsTheDataSourceToAnotherDataSet) {
  query.open();
  db::Query other;
  other.setDatabase(database.get());
  other.setSql("select * from formulas where 1 = 1");
  other.open();
  other.last();
  source.setDataSet(&other);
  EXPECT_EQ(grid->CurrentRow(), 2);
  query.first();
  EXPECT_EQ(grid->CurrentRow(), 2) << "the old dataset no longer drives the grid";
}

TEST_F(GridFixture, EditingShowsTheCurrentRowLiveWithoutMovingTheCursor) {
  query.open();
  EXPECT_EQ(Column0(), "Crédito presumido|Redução|Isenção|");
  query.next();
  query.edit();
  // The new text is not posted. The grid must take the current row from the edit in progress and
  // the other rows from the dataset, without ending the edit.
  query.fieldByName("DESCRICAO").setAsText("Diferimento");
  EXPECT_EQ(Column0(), "Crédito presumido|Diferimento|Isenção|");
  EXPECT_EQ(query.state(), db::DataSetState::Edit);
  EXPECT_EQ(query.recNo(), 2);
}

TEST_F(GridFixture, ReadingRowsNeitherMovesTheCursorNorFiresScroll) {
  std::string scrolls;
  query.afterScroll = [&scrolls](db::Query&) { scrolls += "AfterScroll;"; };
  query.open();
  query.next();
  // Opening and moving fire the event rightly; clearing here leaves just the scrolls that reading
  // the rows would cause.
  scrolls.clear();
  EXPECT_EQ(Column0(), "Crédito presumido|Redução|Isenção|");
  view->ApplyBestFit();
  EXPECT_EQ(scrolls, "");
  EXPECT_EQ(query.recNo(), 2);

  // The new record goes in before the current one, record 2, so it shows as the second of four
  // rows. Reading the others must neither post nor cancel it.
  query.insert();
  query.fieldByName("DESCRICAO").setAsText("Diferimento");
  EXPECT_EQ(Column0(), "Crédito presumido|Diferimento|Redução|Isenção|");
  EXPECT_EQ(scrolls, "");
  EXPECT_EQ(query.state(), db::DataSetState::Insert);
}

TEST_F(GridFixture, UserInputMovesTheRowAndClicksTheHeaderThroughTheView) {
  query.open();
  EXPECT_TRUE(grid->UserSelectRow(2));
  EXPECT_EQ(query.recNo(), 3);
  // Three rows have indexes 0 to 2, so index 3 is refused.
  EXPECT_FALSE(grid->UserSelectRow(3));

  // Grid columns count the visible ones only: with DESCRICAO hidden, grid column 0 is UF, which is
  // still column 1 of the view.
  view->GetColumn(0).SetVisible(false);
  std::string seen;
  // The handler runs before the click changes the sorting. The first click therefore sees UF
  // unsorted, the second sees it ascending, and after both it is descending.
  view->OnHeaderClick = [&](ui::Component*, Column* column) {
    seen += column->FieldName() + (column->Sorting() == SortOrder::Ascending ? " asc;" : " -;");
  };
  EXPECT_EQ(grid->ColumnCount(), 2);
  EXPECT_EQ(grid->ColumnFieldName(0), "UF");
  EXPECT_TRUE(grid->UserTitleClick(0));
  EXPECT_TRUE(grid->UserTitleClick(0));
  EXPECT_EQ(seen, "UF -;UF asc;");
  EXPECT_EQ(view->FocusedColumn()->FieldName(), "UF");
  EXPECT_EQ(view->GetColumn(1).Sorting(), SortOrder::Descending);
}

// The steps build on each other: each key starts from the row and the typed text the one before
// left. From row 0, "r" finds RJ on row 1, whatever the case; key 8 removes the last character,
// and "s" then finds SC on row 2. Key 27 clears the text and leaves the row where it is.
TEST_F(GridFixture, IncrementalSearchFindsRowsByTheFocusedColumn) {
  struct Step {
    char32_t key;
    int row;
    const char* typed;
  } steps[] = {
      {U'r', 1, "r"},
      {U'x', 1, "r"},  // no row begins with "rx": the key is dropped
      {8, 1, ""},
      {U's', 2, "s"},
      {U'p', 2, "s"},  // the search runs from the current row down: SP lies above
      {27, 2, ""},
  };
  query.open();
  view->SetFocusedColumn(&view->GetColumn(1));
  // The options are read, changed and set back, so the others keep their values.
  TableViewOptions options = view->Options();
  options.incrementalSearch = true;
  view->SetOptions(options);
  for (const Step& step : steps) {
    char32_t key = step.key;
    grid->KeyPress(key);
    EXPECT_EQ(grid->CurrentRow(), step.row) << static_cast<int>(step.key);
    EXPECT_EQ(grid->SearchText(), step.typed) << static_cast<int>(step.key);
  }
}

TEST_F(GridFixture, FooterCountAndBestFitReadTheRows) {
  query.open();
  view->SetFooterCount(view->GetColumn(0), "Total:,0");
  // The part of the mask before the comma is printed as it stands and the count of 3 follows. A
  // column given no footer count shows an empty text.
  EXPECT_EQ(view->FooterText(view->GetColumn(0)), "Total:3");
  EXPECT_EQ(view->FooterText(view->GetColumn(1)), "");
  view->GetColumn(1).SetMinWidth(50);
  view->ApplyBestFit();
  // Width is 7 per character plus 12, here 17 * 7 + 12 = 131. Counting bytes would give 18
  // characters, as the accented letter takes two in UTF-8.
  EXPECT_EQ(view->GetColumn(0).Width(), 17 * 7 + 12);  // "Crédito presumido", accents counted once
  // Two characters need 2 * 7 + 12 = 26, so the minimum of 50 wins.
  EXPECT_EQ(view->GetColumn(1).Width(), 50);            // "UF" and "SP" fit in the minimum
  EXPECT_EQ(view->GetColumn(2).Width(), 4 * 7 + 12);    // the caption "BASE" is the widest
}

// Grid and view point at each other, so whichever is freed first must clear the other's pointer.
// Otherwise the column count here, or the new column at the end, would reach a freed object.
TEST_F(GridFixture, EitherTheGridOrTheViewMayGoFirst) {
  view->Free();
  EXPECT_EQ(grid->View(), nullptr);
  EXPECT_EQ(grid->ColumnCount(), 0);

  auto* second = ui::Create<TableView>(form.get(), "View_Second");
  grid->SetView(second);
  grid->Free();
  EXPECT_EQ(second->Host(), nullptr);
  second->CreateColumn("A");  // reports to no grid
}

}  // namespace
}  // namespace korvo::grid
