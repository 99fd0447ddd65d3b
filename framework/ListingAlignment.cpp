/*
 * Decides alignment from the grid kind, the data type and the declared type. The field overload
 * handles a null field, then delegates to the other.
 */
#include "framework/ListingAlignment.h"

#include <cctype>
#include <string>

namespace korvo::formulas {

namespace {

// Blanks are dropped too, so "nchar (10)" becomes "NCHAR(10)" and the prefix tests can match it.
std::string Upper(std::string_view text)
{
    std::string upper;
    for (char c : text)
        if (c != ' ')
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Fixed-length or wide text: CHAR(n), NCHAR(n), NVARCHAR2(n), NVARCHAR(n).
bool FixedOrWideText(std::string_view declaredType)
{
    // Only the start counts: "VARCHAR2(30)" begins with V, matches none of the prefixes and so is
    // right-aligned in the views.
    const std::string type = Upper(declaredType);
    return type.starts_with("CHAR") || type.starts_with("NCHAR") || type.starts_with("NVARCHAR");
}

} // namespace

bool RightAligned(ListingGrid grid, db::DataType type, std::string_view declaredType)
{
    switch (type) {
    case db::DataType::Integer:
    case db::DataType::Float:
        return true;
    case db::DataType::String:
        return grid != ListingGrid::Classic && !FixedOrWideText(declaredType);
    case db::DataType::DateTime:
        return grid != ListingGrid::Classic;
    default:
        return false;
    }
}

bool RightAligned(ListingGrid grid, const db::Field* field)
{
    return field != nullptr && RightAligned(grid, field->dataType(), field->declaredType());
}

} // namespace korvo::formulas
