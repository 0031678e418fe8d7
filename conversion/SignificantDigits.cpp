#include "SignificantDigits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace conversion {

namespace {

using Uint128 = unsigned __int128;

constexpr Uint128 Pow10(int n)
{
    Uint128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
constexpr std::uint64_t Lowest18 = static_cast<std::uint64_t>(Pow10(17));
constexpr std::uint64_t Beyond18 = static_cast<std::uint64_t>(Pow10(18));

// 10^0 ... 10^22: the scales the fast path needs (values from 10^-4 up, and a first
// guess of the exponent that may be one too low).
constexpr auto Powers = [] {
    std::array<Uint128, 23> powers{};
    for (int i = 0; i < 23; ++i) powers[i] = Pow10(i);
    return powers;
}();

// Any magnitude: exact digits from the standard library ("d.ddddddddddddddddde+XX").
SignificantDigits ByToChars(double magnitude)
{
    char text[32];
    const char *end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                                    SignificantDigits::Count - 1)
                          .ptr;
    text[1] = text[0]; // drop the point: digits at text + 1 ... text + 18
    SignificantDigits result{};
    std::from_chars(text + 1, text + 1 + SignificantDigits::Count, result.digits);
    const char *exponentText = text + SignificantDigits::Count + 2; // after 'e'
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, end, result.exponent);
    ++result.exponent;
    return result;
}

// round(m x 2^shift x 10^scale) with ties to even, for the magnitudes of the fast path,
// where the product stays below 2^128.
std::uint64_t ScaledRounded(std::uint64_t m, int shift, int scale)
{
    const Uint128 product = m * Powers[scale];
    if (shift >= 0) return static_cast<std::uint64_t>(product << shift);
    const int drop = -shift;
    const Uint128 quotient = product >> drop;
    const Uint128 remainder = product - (quotient << drop);
    const Uint128 half = static_cast<Uint128>(1) << (drop - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return static_cast<std::uint64_t>(quotient + (up ? 1 : 0));
}

} // namespace

// The result field shows values from 10^-4 to 10^18 with these digits on every keystroke,
// so they are worked out in integer arithmetic; the standard routine serves the rest.
SignificantDigits ToSignificantDigits(double magnitude)
{
    if (!(magnitude >= 1e-4 && magnitude < 1e18)) return ByToChars(magnitude);

    // A normal double here: magnitude = m x 2^shift with 2^52 <= m < 2^53.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = biased - 1075;

    // floor(log10 2^(biased - 1023)) + 1 is the decimal exponent or one below it.
    int exponent = (((biased - 1023) * 78913) >> 18) + 1;
    std::uint64_t n = ScaledRounded(m, shift, SignificantDigits::Count - exponent);
    if (n > Beyond18) {
        ++exponent;
        n = ScaledRounded(m, shift, SignificantDigits::Count - exponent);
    }
    if (n == Beyond18) {
        n = Lowest18;
        ++exponent;
    }
    return {n, exponent};
}

} // namespace conversion
