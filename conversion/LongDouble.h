#pragma once

#include "ConversionError.h"

#include <cfloat>
#include <cmath>

namespace conversion {

// Intermediate results carry a 64-bit significand (x87 extended). The results the user sees
// depend on it to the last digit, so every file that computes in long double or relies on
// its range includes this header, and refuses to build where long double is anything else.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");
static_assert(LDBL_MAX_EXP == 16384, "long double must be the 80-bit extended format");

// Every value that is stored or passed on is rounded to double here. Overflow is a failure
// instead of an infinity; we check it rather than trapping, so no exception is ever unmasked.
inline double RoundToDouble(long double value)
{
    const double rounded = static_cast<double>(value);
    if (!std::isfinite(rounded))
        throw ConversionError("value out of range of a double");
    return rounded;
}

} // namespace conversion
