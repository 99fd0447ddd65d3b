#include "platform/db/FormatSettings.h"

#include <utility>

namespace korvo::db {
namespace {
std::string& shortDateFormatSetting()
{
    static std::string format = "yyyy-mm-dd";
    return format;
}

char& decimalSeparatorSetting()
{
    static char separator = '.';
    return separator;
}

} // namespace

std::string shortDateFormat() { return shortDateFormatSetting(); }

void setShortDateFormat(std::string format) { shortDateFormatSetting() = std::move(format); }

char decimalSeparator() { return decimalSeparatorSetting(); }

void setDecimalSeparator(char separator) { decimalSeparatorSetting() = separator; }

} // namespace korvo::db
