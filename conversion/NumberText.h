#pragma once

#include "NumberFormat.h"

#include <string>
#include <string_view>

namespace conversion {

// Reads the text of the input field (UTF-8) as a number: optional blanks, sign, digits,
// decimal separator, digits, exponent, blanks. Returns the double nearest to the number
// denoted. Throws ConversionError for anything else and for values too large for a double;
// never returns an infinity or NaN.
double ReadNumber(std::string_view text, const NumberFormat &format);

// The decimals FormatNumber writes at most; it rounds at the last of them.
inline constexpr int Decimals = 3;

// Writes a finite value with at most Decimals decimals (with three, pattern "0.###"): 18
// significant digits, then half away from zero at the last decimal; from 10^18 on the E
// form with 15 significant digits. Never fails for finite values and never writes "-0".
std::string FormatNumber(double value, const NumberFormat &format);

} // namespace conversion
