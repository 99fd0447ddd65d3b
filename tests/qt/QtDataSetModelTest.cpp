// The grid's item model makes rows known as the view scrolls, never moves the dataset's cursor,
// and follows edits, posts and reopens.
#include "platform/ui/qt/QtDataSetModel.h"
#include "tests/qt/GridFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace korvo::ui::qt::test {
namespace {

// Puts a QtDataSetModel over a fixture query of 1000 rows and checks how calls on either one show
// in the other. fetchMore and ensureRow load rows in batches of 50, and cellText reads them by a
// row counted from zero, while recNo and setRecNo count records from one. After a post or a close
// the row count is back to 0, so rows have to be fetched again before they are read.
class DataSetModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setBatchSize(50);
        model.setDataSource(&fixture.source());
        model.setColumns({{"DESCRICAO", "Benefício"}, {"UF", "UF", Qt::AlignCenter}});
    }
    GridFixture fixture{1000};
    QtDataSetModel model;
};

TEST_F(DataSetModelTest, RowsArriveInBatchesAsTheViewAsksAndTheCursorStays)
{
    fixture.query().setRecNo(3);
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_TRUE(model.canFetchMore());
    model.fetchMore();
    EXPECT_EQ(model.rowCount(), 50);
    EXPECT_EQ(model.cellText(0, 0).toStdString(), "Benefício 001");
    EXPECT_EQ(model.cellText(49, 0).toStdString(), "Benefício 050");
    EXPECT_TRUE(model.ensureRow(120));
    // Row 120 lies in the third batch (rows 100 to 149), and batches are loaded whole, so the
    // count is 150 and not 121.
    EXPECT_EQ(model.rowCount(), 150);
    EXPECT_EQ(model.cellText(120, 0).toStdString(), "Benefício 121");
    EXPECT_EQ(fixture.query().recNo(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString().toStdString(), "Benefício");
}

TEST_F(DataSetModelTest, TheLastBatchEndsFetching)
{
    // The last row is 999, so row 1000 cannot be reached; the attempt still loads all 20 batches.
    EXPECT_FALSE(model.ensureRow(1000));
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_EQ(model.cellText(999, 0).toStdString(), "Benefício 1000");
}

TEST_F(DataSetModelTest, AnEmptyDatasetShowsNoRows)
{
    GridFixture empty(0);
    model.setDataSource(&empty.source());
    EXPECT_FALSE(model.ensureRow(0));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.currentRow(), -1);
}

TEST_F(DataSetModelTest, TheEditedRecordShowsAsTypedAndScrollingLeavesItInEditState)
{
    model.ensureRow(10);
    fixture.query().setRecNo(5);
    fixture.query().edit();
    fixture.query().fieldByName("DESCRICAO").setAsText("Crédito presumido");
    // The text has not been posted yet; row 4 is record 5, the one being edited.
    EXPECT_EQ(model.cellText(4, 0).toStdString(), "Crédito presumido");
    EXPECT_TRUE(model.ensureRow(400));
    EXPECT_EQ(fixture.query().state(), db::DataSetState::Edit);
    EXPECT_EQ(fixture.query().recNo(), 5);

    fixture.query().post();
    EXPECT_EQ(model.rowCount(), 0) << "a post reads the rows anew";
    model.ensureRow(4);
    EXPECT_EQ(model.cellText(4, 0).toStdString(), "Crédito presumido");
}

TEST_F(DataSetModelTest, MovingTheCursorIsReportedAndReadingDoesNotMoveIt)
{
    QSignalSpy moved(&model, &QtDataSetModel::currentRowMoved);
    int scrolls = 0;
    // Counts the query's own scroll events, which would betray a cursor moved and put back while
    // rows are read.
    fixture.query().afterScroll = [&scrolls](db::Query&) { ++scrolls; };
    model.ensureRow(200);
    EXPECT_EQ(model.cellText(150, 1).toStdString(), "RJ");
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(scrolls, 0);
    fixture.query().setRecNo(7);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).toInt(), 6);
}

TEST_F(DataSetModelTest, ClosingTheDatasetEmptiesTheModel)
{
    model.ensureRow(10);
    fixture.query().close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore());
    fixture.query().open();
    EXPECT_TRUE(model.canFetchMore());
}

} // namespace
} // namespace korvo::ui::qt::test
