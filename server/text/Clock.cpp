/*
 * Gives the shifted local time as ISO text. The offset is added to the time point before it is
 * split into calendar fields, so a shift past midnight also carries into day, month and year.
 */
#include "server/text/Clock.h"

#include "platform/db/sqlite/functions/DateText.h"

#include <chrono>
#include <ctime>

namespace korvo::server {

std::string isoNow(double offsetSeconds)
{
    const auto now = std::chrono::system_clock::now()
                   + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(offsetSeconds));
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    db::DateParts parts;
    // tm_year counts from 1900 and tm_mon from 0: 125 and 0 mean January 2025.
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec;
    return db::sqlite::fn::isoText(parts);
}

} // namespace korvo::server
