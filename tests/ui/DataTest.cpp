// Data-aware controls on a real dataset: an edit writes its text into the field when it loses
// the focus (before its exit handler runs), a post takes pending input, a bad value keeps the
// focus; the grid, lookup list and memo driven by a script.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <sstream>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/EmbeddedServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/scripted/ScriptedDriver.h"

namespace korvo::ui::test {
namespace {

// The tests rely on these rows: formula 3 has a null text, the states sort by name as MG, RJ, SP,
// and muitos holds 200 rows, enough for several batches.
const char* kSchema = R"(
CREATE TABLE estado (uf VARCHAR2(2) PRIMARY KEY, nome VARCHAR2(40));
INSERT INTO estado VALUES ('SP', 'São Paulo'), ('RJ', 'Rio de Janeiro'), ('MG', 'Minas Gerais');
CREATE TABLE formula (id NUMBER PRIMARY KEY, uf VARCHAR2(2), texto VARCHAR2(100));
INSERT INTO formula VALUES (1, 'SP', 'A+B'), (2, 'RJ', 'A*2'), (3, 'MG', NULL);
CREATE TABLE muitos (n INTEGER PRIMARY KEY);
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200) INSERT INTO muitos SELECT x FROM c;
)";

// counted(x) gives x and counts the rows the engine has read.
int g_rowsRead = 0;

// SQLite calls this once for each row in which it evaluates counted(), so the counter follows the
// rows really fetched, not those the grid shows.
void Counted(sqlite3_context* context, int, sqlite3_value** argv) {
  ++g_rowsRead;
  sqlite3_result_value(context, argv[0]);
}

// Hands out a new in-memory database for each connection, so no test sees the edits of another.
class MemoryServer : public db::sqlite::EmbeddedServer {
 public:
  sqlite3* open(const db::sqlite::ParamMap&, db::sqlite::ServerProfile& profile) override {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(handle, kSchema, nullptr, nullptr, nullptr);
    sqlite3_create_function(handle, "counted", 1, SQLITE_UTF8, nullptr, Counted, nullptr, nullptr);
    // Makes the SQL function known to the platform layer under its upper-case name, with a numeric
    // result.
    profile.routines["COUNTED"] = {"counted", db::sqlite::ValueKind::Number};
    return handle;
  }
};

std::unique_ptr<db::Database> MakeDatabase() {
  // The static makes the registration happen once per program, although each test makes its own
  // database.
  static const bool registered = [] {
    db::sqlite::registerEmbeddedServer("UITESTSRV", std::make_shared<MemoryServer>());
    return true;
  }();
  (void)registered;
  auto database = std::make_unique<db::Database>("UiTestDb");
  database->setDriverName("UITESTSRV");
  database->params().setText("USER NAME=tester\nPASSWORD=pw");
  return database;
}

// A form with an edit, a lookup, a memo and a grid on the same record. E_Texto, Memo_Texto and the
// second grid column share the field TEXTO, so a write through one must show in the others.
class FormulaForm : public Form {
 public:
  FormulaForm(Component* owner, db::Database& database) : Form(owner), MainTable(database), Qr_Estado(database) {
    SetName("F_Formula");
    MainTable.setSql("select id, uf, texto from formula order by id");
    // Posted changes stay in the query's cache, so cancelUpdates() can bring the original rows
    // back.
    MainTable.setCachedUpdates(true);
    Qr_Estado.setSql("select uf, nome from estado order by nome");
    E_Id = Place<DBEdit>("E_Id", "ID");
    E_Texto = Place<DBEdit>("E_Texto", "TEXTO");
    Lkp_Estado = Place<DBLookupComboBox>("Lkp_Estado", "UF");
    Lkp_Estado->SetListSource(&DS_Estado);
    Lkp_Estado->SetKeyField("UF");
    Lkp_Estado->SetListField("NOME");
    Memo_Texto = Place<DBMemo>("Memo_Texto", "TEXTO");
    Grid1 = Create<DBGrid>(this, "Grid1");
    Grid1->SetParent(this);
    Grid1->SetDataSource(&DS_MainTable);
    Grid1->AddColumn("UF", "Estado");
    Grid1->AddColumn("TEXTO", "Fórmula");
    // Records the field, not the edit's text, so a test can see whether the value was written
    // before this handler ran.
    E_Texto->OnExit = [this](Component*) { exitSaw = MainTable.fieldByName("TEXTO").asText(); };
    // Reads the field at close-up, so the log shows whether the choice had already reached the
    // record.
    Lkp_Estado->OnCloseUp = [this](Component*) { log += "CloseUp " + MainTable.fieldByName("UF").asText() + ";"; };
    Grid1->OnTitleClick = [this](GridColumn* column) { log += "Title " + column->fieldName + ";"; };
    // Opened last, when the controls and handlers are in place, so the controls fill from the
    // opening itself.
    MainTable.open();
    Qr_Estado.open();
  }

  // The queries are declared before the data sources that point to them, so the sources are
  // destroyed first.
  db::Query MainTable;
  db::Query Qr_Estado;
  db::DataSource DS_MainTable{&MainTable};
  db::DataSource DS_Estado{&Qr_Estado};
  DBEdit* E_Id;
  DBEdit* E_Texto;
  DBLookupComboBox* Lkp_Estado;
  DBMemo* Memo_Texto;
  DBGrid* Grid1;
  std::string exitSaw;
  std::string log;

 private:
  // Creates a control that is owned by the form, placed on it and bound to one field of MainTable.
  template <class T>
  T* Place(const char* name, const char* field) {
    auto* control = Create<T>(this, name);
    control->SetParent(this);
    control->SetDataSource(&DS_MainTable);
    control->SetDataField(field);
    return control;
  }
};

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = CreateForm<FormulaForm>(nullptr, *database);
    form->Show();
  }
  void TearDown() override {
    Application::Instance().OnException.Clear();
    // Frees the form here, while the database, the driver and its scope, which are members of the
    // fixture, still exist.
    Application::Instance().FreeOwned();
  }
  std::unique_ptr<db::Database> database = MakeDatabase();
  scripted::ScriptedDriver driver;
  DriverScope scope{driver};
  FormulaForm* form = nullptr;
};

// Typing puts the dataset into edit mode but leaves the field alone; moving the focus to the memo
// is what writes it. The exit handler must already see the new value.
TEST_F(DataTest, LeavingAnEditWritesItsTextIntoTheFieldBeforeTheExitHandler) {
  EXPECT_EQ(form->E_Texto->Text(), "A+B");
  ASSERT_TRUE(form->UserType(*form->E_Texto, "A-B"));
  EXPECT_EQ(form->MainTable.state(), db::DataSetState::Edit);
  EXPECT_EQ(form->MainTable.fieldByName("TEXTO").asText(), "A+B");  // not written yet
  ASSERT_TRUE(form->Memo_Texto->UserFocus());
  EXPECT_EQ(form->MainTable.fieldByName("TEXTO").asText(), "A-B");
  EXPECT_EQ(form->exitSaw, "A-B");
  EXPECT_EQ(form->Memo_Texto->Text(), "A-B");  // the other control on the field follows
}

// No focus change happens here, so post() itself has to collect the typed text before it stores
// the record.
TEST_F(DataTest, PostTakesTheTextStillInTheFocusedEdit) {
  form->UserType(*form->E_Texto, "X+1");
  form->MainTable.post();
  EXPECT_EQ(form->MainTable.fieldByName("TEXTO").asText(), "X+1");
  EXPECT_FALSE(form->E_Texto->Modified());
}

TEST_F(DataTest, AnInvalidValueKeepsTheFocusAndTheField) {
  std::string handled;
  // The conversion error is expected here, in the application's handler, instead of being thrown
  // out of UserFocus().
  Application::Instance().OnException = [&handled](Component*, const std::exception& e) { handled = e.what(); };
  form->UserType(*form->E_Id, "abc");
  EXPECT_TRUE(form->E_Texto->UserFocus());  // the attempt is dispatched; the edit refuses to go
  EXPECT_FALSE(handled.empty());
  EXPECT_EQ(form->ActiveControl(), form->E_Id);
  // The refused text stays in the edit for correction, while the field keeps its old value 1.
  EXPECT_EQ(form->MainTable.fieldByName("ID").asText(), "1");
  EXPECT_EQ(form->E_Id->Text(), "abc");
}

TEST_F(DataTest, ScriptDrivesGridLookupAndFields) {
  // Script rows count from 1 and CellText() rows from 0, so "row 2" is the RJ record, found below
  // as CellText(1, 0). The last command is meant to fail, to show that an error names its script
  // line.
  const std::string script = R"(expect rows 3
expect field UF "SP"
grid Grid1 row 2
expect field TEXTO "A*2"
expect text E_Texto "A*2"
expect text Lkp_Estado "Rio de Janeiro"
select Lkp_Estado "Minas Gerais"
expect field UF "MG"
grid Grid1 title Fórmula
grid Grid1 title UF
grid Grid1 row 9
)";
  std::ostringstream out, err;
  EXPECT_EQ(driver.Run(script, out, err), 1);
  EXPECT_EQ(err.str(), "line 11: Grid1 has no row 9 (rows: 3)\n");
  // "CloseUp MG" shows that the field was written before the handler ran. A title is clicked by
  // its caption, Fórmula, but logged by its field, TEXTO.
  EXPECT_EQ(form->log, "CloseUp MG;Title TEXTO;Title UF;");
  // The failed jump to row 9 must leave the cursor on the row chosen before.
  EXPECT_EQ(form->MainTable.recNo(), 2);
  EXPECT_EQ(form->Grid1->CellText(1, 0), "MG");  // the row being edited, as typed
  EXPECT_EQ(form->Grid1->CellText(0, 0), "SP");  // another row, read while editing
  EXPECT_EQ(form->MainTable.state(), db::DataSetState::Edit);
  EXPECT_EQ(form->MainTable.recNo(), 2);
}

// Every row of the grid as "UF:TEXTO|", then "@" and the current row.
std::string GridRows(const DBGrid& grid) {
  std::string texts;
  for (int row = 0; row < grid.RowCount(); ++row) texts += grid.CellText(row, 0) + ":" + grid.CellText(row, 1) + "|";
  return texts + "@" + std::to_string(grid.CurrentRow());
}

// Painting a grid reads many rows, and this must not disturb the one in use: neither the position,
// nor a pending edit or insert, nor the scroll event that forms react to.
TEST_F(DataTest, TheGridReadsItsRowsWithoutMovingTheCursorOrFiringScroll) {
  // The steps build on each other, all at record 2. The insert step first cancels the edit, so A*2
  // returns, and then puts PR in front of RJ, giving four rows with the new one current.
  struct Step {
    const char* what;
    void (*act)(db::Query&);
    const char* rows;
  } steps[] = {
      {"browse", [](db::Query& q) { q.next(); }, "SP:A+B|RJ:A*2|MG:|@1"},
      {"edit",
       [](db::Query& q) {
         q.edit();
         q.fieldByName("TEXTO").setAsText("A*3");
       },
       "SP:A+B|RJ:A*3|MG:|@1"},
      {"insert",
       [](db::Query& q) {
         q.cancel();
         q.insert();
         q.fieldByName("UF").setAsText("PR");
       },
       "SP:A+B|PR:|RJ:A*2|MG:|@1"},
  };
  db::Query& table = form->MainTable;
  std::string scrolls;
  table.afterScroll = [&scrolls](db::Query&) { scrolls += "AfterScroll;"; };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(table);
    // Cleared after the action, because moving the cursor may fire the event itself; only events
    // caused by reading the grid count.
    scrolls.clear();
    EXPECT_EQ(GridRows(*form->Grid1), step.rows);
    EXPECT_EQ(scrolls, "");
    EXPECT_EQ(table.recNo(), 2);
  }
  // Reading all rows must not have posted or cancelled the pending insert.
  EXPECT_EQ(table.state(), db::DataSetState::Insert);
}

// Rows arrive in batches of 64: a grid reads up to the rows it shows, not every row.
TEST_F(DataTest, AGridReadsOnlyUpToTheRowItShows) {
  db::Query many(*database);
  many.setSql("select counted(n) v from muitos order by n");
  db::DataSource source(&many);
  auto* grid = Create<DBGrid>(form, "Grid2");
  grid->SetParent(form);
  grid->SetDataSource(&source);
  grid->AddColumn("V", "V");
  // Reset before opening, so that rows fetched by open() would be counted too.
  g_rowsRead = 0;
  many.open();
  // The counts are running totals. Rows 5 and 10 lie in the first batch of 64, and row 100 needs a
  // second, 128 in all. Looking for row 201 reads to the end, 200 rows, and the selection answers
  // false, printed as "0".
  struct Step {
    const char* what;
    std::function<std::string()> act;
    const char* result;
    int rowsRead;
  } steps[] = {
      {"cell of row 5", [&] { return grid->CellText(4, 0); }, "5", 64},
      {"select row 10",
       [&] {
         grid->UserSelectRow(9);
         return many.fieldByName("V").asText();
       },
       "10", 64},
      {"cell of row 100", [&] { return grid->CellText(99, 0); }, "100", 128},
      {"no row 201", [&] { return std::to_string(grid->UserSelectRow(200)); }, "0", 200},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.act(), step.result);
    EXPECT_EQ(g_rowsRead, step.rowsRead);
  }
}

// Hears everything a data source tells its controls.
class SourceProbe : public db::DataLink {
 public:
  std::string heard;

 protected:
  void activeChanged() override { heard += "active;"; }
  void dataSetChanged() override { heard += "changed;"; }
  void recordChanged(db::Field*) override { heard += "record;"; }
  void editingChanged() override { heard += "editing;"; }
  void scrolled() override { heard += "scrolled;"; }
};

// Every row of the lookup's list as "KEY:TEXT|".
std::string ListTexts(const DBLookupComboBox& lookup) {
  std::string texts;
  for (const DBLookupComboBox::Row& row : lookup.ListRows()) texts += row.key.asText() + ":" + row.text + "|";
  return texts;
}

// A peer reloads the list's items when the list tells it they changed: reading them must not
// tell it again.
TEST_F(DataTest, ReadingTheLookupListLeavesItsCursorAndItsControlsAlone) {
  // The second step edits a row of the list without posting it; the list must show the pending
  // text "Rio" and the edit must survive the reading.
  struct Step {
    const char* what;
    void (*act)(db::Query&);
    const char* rows;
  } steps[] = {
      {"browse", [](db::Query& q) { q.setRecNo(2); }, "MG:Minas Gerais|RJ:Rio de Janeiro|SP:São Paulo|"},
      {"edit",
       [](db::Query& q) {
         q.edit();
         q.fieldByName("NOME").setAsText("Rio");
       },
       "MG:Minas Gerais|RJ:Rio|SP:São Paulo|"},
  };
  db::Query& list = form->Qr_Estado;
  SourceProbe probe;
  // Attached to the list's own source, so it hears what any control bound there would be told.
  probe.setDataSource(&form->DS_Estado);
  std::string scrolls;
  list.afterScroll = [&scrolls](db::Query&) { scrolls += "AfterScroll;"; };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(list);
    // The action may notify by itself, so both records are emptied before the list is read.
    probe.heard.clear();
    scrolls.clear();
    EXPECT_EQ(ListTexts(*form->Lkp_Estado), step.rows);
    // MainTable is still on formula 1 with UF SP, while the list's cursor is on RJ; the displayed
    // text follows the key, not the list's cursor.
    EXPECT_EQ(form->Lkp_Estado->Text(), "São Paulo");  // the key of the record, on another row
    EXPECT_EQ(probe.heard, "");
    EXPECT_EQ(scrolls, "");
    EXPECT_EQ(list.recNo(), 2);
  }
  EXPECT_EQ(list.state(), db::DataSetState::Edit);
}

// Leaving an insert may remove its row or keep it, which shifts the rows below. The click must
// reach the record the user saw, not whatever ends up at the clicked index.
TEST_F(DataTest, ClickingARowBelowAnInsertGoesToThatRecordWhetherTheInsertIsKeptOrNot) {
  struct Case {
    const char* typed;
    const char* rowsAfter;
  } cases[] = {
      {"", "SP:A+B|RJ:A*2|MG:|@1"},       // nothing typed: the insert goes, RJ moves up
      {"PR", "SP:A+B|PR:|RJ:A*2|MG:|@2"},  // posted: RJ stays where it was clicked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    db::Query& table = form->MainTable;
    // Undoes the previous case, whose posted row would otherwise remain in the cache; then the
    // cursor goes back to RJ, in front of which the insert is placed.
    table.cancelUpdates();
    table.first();
    table.next();
    table.insert();
    if (*c.typed) table.fieldByName("UF").setAsText(c.typed);
    // With the blank or PR row at index 1, RJ is at index 2 in both cases before the click.
    ASSERT_EQ(form->Grid1->CellText(2, 0), "RJ");
    ASSERT_TRUE(form->Grid1->UserSelectRow(2));
    // If the empty insert vanishes, RJ becomes index 1 and index 2 would be MG, so checking the
    // index alone would not do.
    EXPECT_EQ(table.fieldByName("UF").asText(), "RJ");
    EXPECT_EQ(GridRows(*form->Grid1), c.rowsAfter);
  }
}

// Criteria rows edited in a control grid with a navigator, as a filter dialog does.
class CriteriaForm : public Form {
 public:
  CriteriaForm(Component* owner, db::Database& database) : Form(owner), Q_Criterio(database) {
    SetName("F_Criterio");
    Q_Criterio.setSql("select uf, texto from formula order by id");
    // Rows added and deleted through the navigator stay in the query's cache.
    Q_Criterio.setCachedUpdates(true);
    Nav = Create<DBNavigator>(this, "Nav");
    Nav->SetParent(this);
    Nav->SetDataSource(&DS_Criterio);
    Nav->SetVisibleButtons({NavButton::Insert, NavButton::Delete, NavButton::Post});
    // Without this the delete button would ask first, and the script has no step to answer.
    Nav->SetConfirmDelete(false);
    CtrlGrid1 = Create<DBCtrlGrid>(this, "CtrlGrid1");
    CtrlGrid1->SetParent(this);
    CtrlGrid1->SetDataSource(&DS_Criterio);
    Cmb_Uf = Create<DBComboBox>(this, "Cmb_Uf");
    // The parent is the control grid, not the form: the editors belong to its rows and show the
    // current one.
    Cmb_Uf->SetParent(CtrlGrid1);
    Cmb_Uf->SetStyle(ComboStyle::DropDownList);
    Cmb_Uf->SetItems({"SP", "RJ", "MG", "PR"});
    Cmb_Uf->SetDataSource(&DS_Criterio);
    Cmb_Uf->SetDataField("UF");
    Ed_Texto = Create<DBEdit>(this, "Ed_Texto");
    Ed_Texto->SetParent(CtrlGrid1);
    Ed_Texto->SetDataSource(&DS_Criterio);
    Ed_Texto->SetDataField("TEXTO");
    Q_Criterio.open();
  }
  db::Query Q_Criterio;
  db::DataSource DS_Criterio{&Q_Criterio};
  DBNavigator* Nav;
  DBCtrlGrid* CtrlGrid1;
  DBComboBox* Cmb_Uf;
  DBEdit* Ed_Texto;
};

TEST_F(DataTest, ControlGridRowsAreEditedThroughTheNavigator) {
  CreateForm<CriteriaForm>(nullptr, *database)->Show();
  // The insert adds a fourth row, Post keeps it as the current one, and Delete then removes that
  // same row, back to 3. The last line picks a value that is not in the combo box's items, so the
  // run must stop there with an error.
  const std::string script = R"(expect rows CtrlGrid1 3
click Nav Insert
select Cmb_Uf "PR"
type Ed_Texto "C/2"
expect field UF "PR"
click Nav Post
expect field TEXTO "C/2"
expect rows CtrlGrid1 4
click Nav Delete
expect rows CtrlGrid1 3
select Cmb_Uf "XX"
)";
  std::ostringstream out, err;
  // Run() returns 1 for the failed line, and the exact message below proves that the ten lines
  // before it passed.
  EXPECT_EQ(driver.Run(script, out, err), 1);
  EXPECT_EQ(err.str(), "line 11: Cmb_Uf has no item \"XX\" to select, or is read-only\n");
}

}  // namespace
}  // namespace korvo::ui::test
