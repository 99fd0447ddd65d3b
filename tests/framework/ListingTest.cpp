// The printed listing of a list screen: its columns from each kind of grid, the landscape turn,
// the company logo, the title, and the hand-off from the list screen's print button.
#include "tests/framework/FrameworkFixture.h"

#include "framework/U_Listagem5.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/grid/BandedTableView.h"
#include "platform/report/Picture.h"
#include "platform/ui/Application.h"
#include "session/U_Datamodule_Library.h"

#include <memory>
#include <optional>

namespace korvo::formulas::test {
namespace {

// Lets a unique_ptr own a component: it is released through its own Free() and not by a plain
// delete.
struct FreeComponent {
    void operator()(ui::Component* component) const { component->Free(); }
};

// The headless driver keeping the text of each report it is shown.
struct DumpingDriver : ui::scripted::ScriptedDriver {
    void PreviewReport(const ui::Printable& document) override
    {
        // Throwing before anything is stored means a failed preview adds neither a dump nor an
        // entry to the base driver's reports.
        if (fail)
            throw std::runtime_error("sem visualização");
        // The text is taken while the report is being shown, because the print button frees the
        // form before the click returns. The base call after it keeps Reports() filled for the
        // title and page checks.
        dumps.push_back(document.TextDump());
        ScriptedDriver::PreviewReport(document);
    }
    std::vector<std::string> dumps;
    bool fail = false;
};

// Holds a listing form and an open query over the seeded items. A test builds a grid on source,
// passes it to CriaRelatorio, then reads the result through Columns() or Dump(). Tests that need a
// second listing replace the form, and the new one no longer has the fixed clock set here.
class Listing : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        listing.reset(ui::Create<TF_Listagem5>(nullptr, "F_Listagem5"));
        // A fixed moment makes the footer's issue time predictable: it prints as 14/12/2023
        // 16:30:05.
        listing->QuickRep.clock = [] { return report::Moment{2023, 12, 14, 16, 30, 5}; };
        items.sql().assign(itemStatement());
        items.setDatabaseName("Data_Base");
        items.open();
    }
    void TearDown() override
    {
        // The listing goes first, while the query it printed from is still open, and the query
        // closes before the base fixture takes down what it runs on.
        listing.reset();
        items.close();
        FrameworkTest::TearDown();
    }

    // Each call lays the report out anew, so it shows changes made since the last one. It also
    // sets off the logo fetch when the image is enabled and not yet fetched.
    std::string Dump() const { return report::Document(listing->QuickRep).TextDump(); }
    // The header captions and the alignment of their column, "Nome<" or "Quantidade>".
    std::string Columns() const
    {
        std::string columns;
        for (const auto& item : listing->ColumnHeaderBand1->Items()) {
            // The cast is unchecked, so the header band may hold nothing but labels.
            const auto& label = static_cast<const report::Label&>(*item);
            columns += label.caption + (label.alignment == report::TextAlign::Right ? ">" : "<") + " ";
        }
        return columns;
    }

    std::unique_ptr<TF_Listagem5, FreeComponent> listing;
    db::Query items;
    // Declared after items because it takes the query's address, and so destroyed before it.
    db::DataSource source{&items};
};

// Pins the whole page. Columns stand 10 units apart: widths 60, 200 and 80 give left edges 0, 60 +
// 10 = 70 and 70 + 200 + 10 = 280. Detail rows advance by 17, from 87 to 104 to 121. The title
// ends at the band's right edge, 596.6 + 121.4 = 718, and so does the page number, 710.6 + 7.4.
TEST_F(Listing, ASmallListingLaysOutAsDesigned)
{
    ui::DBGrid grid(nullptr);
    grid.SetDataSource(&source);
    grid.AddColumn("CODIGO", "Código", 60);
    grid.AddColumn("NOME", "Nome", 200);
    grid.AddColumn("QUANTIDADE", "Quantidade", 80);
    listing->CriaRelatorio(&grid);
    // The caption may be set after the columns are built, since layout happens in Dump(); the
    // title's position follows from the width of this text.
    listing->QRLabel1->caption = "Listagem Itens";
    EXPECT_EQ(Dump(), "page 1 portrait\n"
                      "image 4,2 145x61 #0\n"
                      "text 596.6,40 w121.4 left \"Listagem Itens\" Arial 14\n"
                      "rect 0,66 718x20 fill C0C0C0\n"
                      "text 0,69 w60 right bold \"Código\" Arial 10\n"
                      "text 70,69 w200 left bold \"Nome\" Arial 10\n"
                      "text 280,69 w80 right bold \"Quantidade\" Arial 10\n"
                      "text 0,87 w60 right \"1\" Arial 10\n"
                      "text 70,87 w200 left \"Item 1\" Arial 10\n"
                      "text 280,87 w80 right \"10\" Arial 10\n"
                      "text 0,104 w60 right \"2\" Arial 10\n"
                      "text 70,104 w200 left \"Item 2\" Arial 10\n"
                      "text 280,104 w80 right \"20\" Arial 10\n"
                      "text 0,121 w60 right \"3\" Arial 10\n"
                      "text 70,121 w200 left \"Item 3\" Arial 10\n"
                      "text 280,121 w80 right \"30\" Arial 10\n"
                      "line 0,1013.9 718,1013.9 0.26\n"
                      "text 0,1017.9 w197.8 left \" KORVO - Sistemas Corporativos\" Arial 10\n"
                      "text 393,1017.9 w54.8 left \"Emissão:\" Arial 10\n"
                      "text 451,1017.9 w122.3 left \"14/12/2023 16:30:05\" Arial 10\n"
                      "text 624,1017.9 w45.2 left \"Página:\" Arial 10\n"
                      "text 710.6,1017.9 w7.4 left \"1\" Arial 10\n");
}

// Runs the same three fields through a classic grid, a table view and a banded view. Hidden
// columns are dropped for the banded view alone, and the text column NOME changes from left to
// right between the classic grid and the views.
TEST_F(Listing, EachGridKindGivesItsColumnsAndAlignments)
{
    ui::DBGrid classic(nullptr);
    classic.SetDataSource(&source);
    for (const char* field : {"CODIGO", "NOME", "QUANTIDADE"})
        classic.AddColumn(field, field, 80);
    classic.Column(1)->visible = false;
    listing->CriaRelatorio(&classic);
    EXPECT_EQ(Columns(), "CODIGO> NOME< QUANTIDADE> ") << "a hidden column of a classic grid prints";

    grid::TableView view;
    view.Controller().SetDataSource(&source);
    // The comma joins two steps in one loop body: create the column, then caption it as the last
    // one, at ColumnCount() - 1. Columns() reads captions, so each has to carry its field name.
    for (const char* field : {"CODIGO", "NOME", "QUANTIDADE"})
        view.CreateColumn(field).SetFieldName(field), view.GetColumn(view.ColumnCount() - 1).SetCaption(field);
    view.GetColumn(0).SetVisible(false);
    // A fresh form for each grid, so the captions read next belong to this grid alone.
    listing.reset(ui::Create<TF_Listagem5>(nullptr, "F_Listagem5"));
    listing->CriaRelatorio(&view);
    EXPECT_EQ(Columns(), "CODIGO> NOME> QUANTIDADE> ") << "text right-aligned in a view; its hidden column prints";

    grid::BandedTableView banded;
    banded.Controller().SetDataSource(&source);
    banded.AddBand({"Itens", 300, true});
    for (const char* field : {"CODIGO", "NOME", "QUANTIDADE"})
        banded.CreateColumn(field).SetFieldName(field), banded.GetColumn(banded.ColumnCount() - 1).SetCaption(field);
    banded.GetColumn(0).SetVisible(false);
    listing.reset(ui::Create<TF_Listagem5>(nullptr, "F_Listagem5"));
    listing->CriaRelatorio(&banded);
    EXPECT_EQ(Columns(), "NOME> QUANTIDADE> ") << "a hidden column of a banded view does not print";

    // With no column left to show, the three item rows must not add detail or pages, yet the
    // footer with its page label still prints.
    for (int i = 0; i < banded.ColumnCount(); ++i)
        banded.GetColumn(i).SetVisible(false);
    listing.reset(ui::Create<TF_Listagem5>(nullptr, "F_Listagem5"));
    listing->CriaRelatorio(&banded);
    EXPECT_EQ(Columns(), "") << "a view showing no column prints its header and no detail";
    EXPECT_EQ(report::Document(listing->QuickRep).PageCount(), 1);
    EXPECT_NE(Dump().find("\"Página:\""), std::string::npos);

    ui::DBGrid unbound(nullptr);
    listing.reset(ui::Create<TF_Listagem5>(nullptr, "F_Listagem5"));
    listing->CriaRelatorio(&unbound);
    EXPECT_EQ(Columns(), "") << "a grid without a dataset gives no columns";
    EXPECT_EQ(report::Document(listing->QuickRep).PageCount(), 1);
}

// Traces the column placement. A takes 0 to 400 and B would take 410 to 810, past the portrait
// width of 718, so the page turns and the width becomes 1046. C would end at 820 + 500 = 1320 and
// is left out without using up space, so D starts at the same 820 and ends at 1020.
TEST_F(Listing, ColumnsBeyondThePortraitPageTurnItOnceAndThoseTooWideAreLeftOut)
{
    ui::DBGrid grid(nullptr);
    grid.SetDataSource(&source);
    grid.AddColumn("CODIGO", "A", 400);
    grid.AddColumn("NOME", "B", 400);
    grid.AddColumn("QUANTIDADE", "C", 500);
    grid.AddColumn("NOME", "D", 200);
    listing->CriaRelatorio(&grid);
    EXPECT_EQ(listing->QuickRep.orientation, report::Orientation::Landscape);
    EXPECT_EQ(Columns(), "A> B< D< ");
    // The footer fields move right by the gain in width, 1046 - 718 = 328. C is too wide as well,
    // but the shift must be applied a single time.
    EXPECT_EQ(listing->QRLabel5->left, 393 + 328);
    EXPECT_EQ(listing->QRSysData1->left, 451 + 328);
    EXPECT_EQ(listing->QRLabel6->left, 624 + 328);
    const std::string dump = Dump();
    EXPECT_NE(dump.find("page 1 landscape"), std::string::npos);
    EXPECT_NE(dump.find("text 820,69 w200 left bold \"D\""), std::string::npos) << dump;
    // The line also sits higher, at 685.1 instead of the 1013.9 of the portrait page, because the
    // landscape page is shorter.
    EXPECT_NE(dump.find("line 0,685.1 1046,685.1"), std::string::npos) << "the footer spans the wider band\n" << dump;
}

TEST_F(Listing, TheLogoIsTheCurrentCompanysFetchedOncePerReport)
{
    // An absent logo and a null one differ: nullopt leaves the seeded row untouched, while an
    // empty Variant writes NULL into it.
    struct Case {
        const char* what;
        std::optional<db::Variant> logo;  // company 1's logo; none: the seeded one
        bool printed;
    } cases[] = {
        {"the company's bitmap", std::nullopt, true},
        {"no logo", db::Variant(), false},
        {"bytes that are no picture", db::Variant(db::Blob{'B', 'M', 0, 0}), false},
    };
    for (const Case& c : cases) {
        // Each case changes the company row inside a transaction and prints before the rollback,
        // so the listing sees the change and the next case starts again from the seeded logo.
        host->startTransaction();
        if (c.logo) {
            db::Query update(*host);
            update.setSql("UPDATE korvo_fis.empresa SET logotipo = :logo WHERE codigo_empresa = 1");
            update.paramByName("logo").setValue(*c.logo);
            update.execSql();
        }
        listing.reset(ui::Create<TF_Listagem5>(nullptr, "F_Listagem5"));
        // A 1x1 picture is put in beforehand, so the two cases without a usable logo pass only if
        // the fetch clears what was there.
        listing->QRImage1->picture = std::make_shared<const report::Picture>(1, 1, std::vector<std::uint32_t>{0});
        const std::string dump = Dump();
        EXPECT_EQ(dump.find("image ") != std::string::npos, c.printed) << c.what;
        // The tag turns to 1 once the fetch was tried, even when it found no picture.
        EXPECT_EQ(listing->QRImage1->tag, 1) << c.what;
        host->rollback();
    }
    // Fetched once: a logo removed after the first printing still prints.
    host->startTransaction();
    exec(*host, "UPDATE korvo_fis.empresa SET logotipo = NULL WHERE codigo_empresa = 1");
    EXPECT_EQ(Dump().find("image "), std::string::npos);
    host->rollback();
    listing.reset(ui::Create<TF_Listagem5>(nullptr, "F_Listagem5"));
    // Must be set before the first Dump(), as that is when the logo would be fetched.
    listing->QRImage1->enabled = false;
    EXPECT_EQ(Dump().find("image "), std::string::npos);
    EXPECT_EQ(listing->QRImage1->tag, 0) << "a disabled logo is not fetched";
}

// Drives the real button on the list screen. The language changes the first word of the title,
// while "Itens" stays. The global F_Listagem5 must be null after each click, so the printed text
// can be checked only through the driver's dumps.
TEST_F(Listing, ThePrintButtonShowsTheListingTitledAfterTheScreenAndFreesIt)
{
    DumpingDriver dumping;
    ui::DriverScope scope(dumping);
    TF_ItemList& list = showList();
    list.cxGridTV = list.View_Itens;
    struct Case {
        int language;
        const char* title;
    } cases[] = {{1, "Listagem Itens"}, {2, "Listado Itens"}, {3, "Report Itens"}};
    for (const Case& c : cases) {
        DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(c.language);
        ASSERT_TRUE(list.B_Print->UserClick());
        ASSERT_FALSE(dumping.dumps.empty());
        EXPECT_NE(dumping.dumps.back().find("\"" + std::string(c.title) + "\" Arial 14"), std::string::npos)
            << dumping.dumps.back();
        EXPECT_EQ(F_Listagem5, nullptr);
    }
    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(1);
    // The last recorded preview is the one made under language 3, before the switch back above.
    EXPECT_EQ(dumping.Reports().back().title, "Visualização");
    EXPECT_EQ(dumping.Reports().back().pages, 1);
    EXPECT_TRUE(errors.empty());

    // The click still counts as handled when the preview throws: the message lands in errors, and
    // the form is freed on that path too. The list was checked to be empty just before, so it must
    // hold this one message.
    dumping.fail = true;
    ASSERT_TRUE(list.B_Print->UserClick());
    EXPECT_EQ(F_Listagem5, nullptr) << "freed also when the preview fails";
    EXPECT_EQ(errors, std::vector<std::string>{"sem visualização"});
}

} // namespace
} // namespace korvo::formulas::test
