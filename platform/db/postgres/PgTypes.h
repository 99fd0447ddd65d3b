// Values between the engine's Variants and PostgreSQL's text forms.
#pragma once

#include "platform/db/Field.h"
#include "platform/db/Variant.h"
#include "platform/db/postgres/PgLink.h"

#include <string>
#include <vector>

namespace korvo::db::postgres {

// Type identifiers of the pg_type catalog (fixed for built-in types).
enum : Oid {
    kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
    kOid = 26, kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082,
    kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700,
};

// How the engine differs from the Oracle server in its values; set per connection.
struct ValueQuirks {
    bool numbersAsFloat = true;    // parameter ENABLE INTEGERS=TRUE turns it off
    bool emptyTextIsNull = true;   // an empty text binds as null, as Oracle stores it
};

// The field class of a column of type `oid`.
DataType dataTypeOf(Oid oid, bool numbersAsFloat);

// A result column as the dataset needs it; the name as the engine gives it.
ColumnInfo describeColumn(const pg_result* result, int column, bool numbersAsFloat);

// A value in the text form of a column of type `oid`, read as `type`.
Variant readValue(const pg_result* result, int row, int column, DataType type);

// The values bound to one command: kept here so that the command's pointers stay valid.
class BoundValues {
public:
    void add(const Variant& value, const ValueQuirks& quirks);
    void addText(std::string text);
    void fill(Command& command) const;

private:
    struct Slot {
        bool null = false;
        bool binary = false;
        std::string bytes;
    };
    std::vector<Slot> slots_;
};

} // namespace korvo::db::postgres
