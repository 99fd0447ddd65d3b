// The clock rule of the register: the server's clock and this computer's may be three hours
// (0.125 day) apart either way, no more.
#pragma once

#include "platform/db/DateTime.h"

namespace korvo::formulas {

// This computer's date and time, to the second (the server's clock has no finer grain).
db::DateTime HoraLocal();

// True when the two readings are more than three hours apart; exactly three hours either way
// still agrees. Compared to the millisecond, so that day fractions carry no rounding noise.
bool RelogiosDivergem(db::DateTime servidor, db::DateTime local);

} // namespace korvo::formulas
