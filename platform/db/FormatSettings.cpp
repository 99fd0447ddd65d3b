#include "platform/db/FormatSettings.h"

#include <utility>

namespace korvo::db {
namespace {
std::string& shortDateFormatSetting()
{
    static std::string format = "yyyy-mm-dd";
    return format;
}
} // namespace

std::string shortDateFormat() { return shortDateFormatSetting(); }

void setShortDateFormat(std::string format) { shortDateFormatSetting() = std::move(format); }

} // namespace korvo::db
