/*
 * Holds one short date format for the whole process and writes dates by it, scanning the format
 * from left to right.
 */
#include "platform/db/FormatSettings.h"

#include <cstdio>
#include <string_view>
#include <utility>

namespace korvo::db {
namespace {
std::string& shortDateFormatSetting()
{
    // A static inside a function is ready on first use, even from another file's static
    // initialisation.
    static std::string format = "yyyy-mm-dd";
    return format;
}
} // namespace

std::string shortDateFormat() { return shortDateFormatSetting(); }

void setShortDateFormat(std::string format) { shortDateFormatSetting() = std::move(format); }

std::string dateToShortText(DateTime value)
{
    const DateParts parts = decodeDateTime(value);
    const std::string format = shortDateFormatSetting();
    const auto padded = [](int number, int digits) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*d", digits, number);
        return std::string(text);
    };
    std::string text;
    for (std::size_t at = 0; at < format.size();) {
        const std::string_view rest = std::string_view(format).substr(at);
        // Only the full runs yyyy, dd and mm are replaced, and each is consumed whole. A lone d or
        // a yy is copied as it stands: "d/mm" gives "d/12" for December.
        if (rest.starts_with("yyyy")) {
            text += padded(parts.year, 4);
            at += 4;
        } else if (rest.starts_with("dd")) {
            text += padded(parts.day, 2);
            at += 2;
        } else if (rest.starts_with("mm")) {
            text += padded(parts.month, 2);
            at += 2;
        } else {
            text += format[at++];
        }
    }
    return text;
}

} // namespace korvo::db
