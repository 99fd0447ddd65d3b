// The alignment sets of the listing: what prints right-aligned for each kind of grid.
#include "framework/ListingAlignment.h"

#include <gtest/gtest.h>

namespace korvo::formulas {
namespace {

// The declared type splits the strings: VARCHAR2(40) or an empty declaration goes right in both
// views, while CHAR(2), nchar(2) and NVARCHAR2(40) stay left in all three grids, as do Memo, Blob
// and Unknown. The two view columns of the table agree in each row.
TEST(ListingAlignment, NumbersRightEverywhereTextAndDatesRightOnlyInTheGridViews)
{
    using db::DataType;
    struct Case {
        DataType type;
        const char* declared;
        bool classic, view, banded;  // right-aligned?
    } cases[] = {
        {DataType::Integer, "INTEGER", true, true, true},
        {DataType::Float, "NUMBER(12,2)", true, true, true},
        {DataType::Float, "", true, true, true},
        {DataType::String, "VARCHAR2(40)", false, true, true},
        {DataType::String, "", false, true, true},
        {DataType::DateTime, "DATE", false, true, true},
        {DataType::String, "CHAR(2)", false, false, false},
        {DataType::String, "nchar(2)", false, false, false},
        {DataType::String, "NVARCHAR2(40)", false, false, false},
        {DataType::Memo, "CLOB", false, false, false},
        {DataType::Blob, "BLOB", false, false, false},
        {DataType::Unknown, "", false, false, false},
    };
    for (const Case& c : cases) {
        // The expectations do not stop the loop, so the type and its declaration name the row that
        // failed.
        const std::string what = std::string(db::dataTypeName(c.type)) + " " + c.declared;
        EXPECT_EQ(RightAligned(ListingGrid::Classic, c.type, c.declared), c.classic) << what;
        EXPECT_EQ(RightAligned(ListingGrid::TableView, c.type, c.declared), c.view) << what;
        EXPECT_EQ(RightAligned(ListingGrid::BandedView, c.type, c.declared), c.banded) << what;
    }
    // TableView puts VARCHAR2 text on the right, so a left answer here comes from the missing
    // field and not from the kind of grid.
    EXPECT_FALSE(RightAligned(ListingGrid::TableView, nullptr)) << "a column bound to no field";
}

} // namespace
} // namespace korvo::formulas
