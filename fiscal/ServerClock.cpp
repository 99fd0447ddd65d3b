/*
 * Reads the local clock and compares two clock readings against a fixed tolerance, working in
 * whole milliseconds.
 */
#include "fiscal/ServerClock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace korvo::formulas {

namespace {

constexpr long long kMillisecondsPerDay = 86'400'000;
// An eighth of a day: 86,400,000 / 8 = 10,800,000 ms.
constexpr long long kToleranciaMs = kMillisecondsPerDay / 8;

} // namespace

db::DateTime HoraLocal()
{
    const std::time_t agora = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&agora, &local);
    return db::encodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, 0});
}

bool RelogiosDivergem(db::DateTime servidor, db::DateTime local)
{
    // Rounded before comparing: a difference of 0.125 day becomes exactly 10,800,000, which is not
    // above the limit.
    const long long diferenca = std::llround((servidor.days - local.days) * static_cast<double>(kMillisecondsPerDay));
    return std::llabs(diferenca) > kToleranciaMs;
}

} // namespace korvo::formulas
