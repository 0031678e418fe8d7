#include "SignificantDigits.h"

#include <charconv>

namespace conversion {

// The standard library rounds exactly, ties to even: "d.ddddddddddddddddde+XX".
SignificantDigits ToSignificantDigits(double magnitude)
{
    char text[32];
    const char *end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, SignificantDigits::Count - 1)
            .ptr;
    text[1] = text[0]; // drop the point: digits at text + 1 ... text + 18
    SignificantDigits result{};
    std::from_chars(text + 1, text + 1 + SignificantDigits::Count, result.digits);
    const char *exponentText = text + SignificantDigits::Count + 2; // after 'e'
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, end, result.exponent);
    ++result.exponent;
    return result;
}

} // namespace conversion
