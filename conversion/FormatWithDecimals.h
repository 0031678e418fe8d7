#pragma once

#include "NumberFormat.h"
#include "SignificantDigits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// How FormatNumber writes, for any number of decimals. FormatNumber uses the one setting;
// the tests also take other counts, so that every figure here is seen to follow it.
namespace conversion {

namespace detail {

// From 10^18 on, the E form with this many significant digits.
inline constexpr int ExponentFormDigits = 15;
// The longest separator a NumberFormat holds: one UTF-8 character.
inline constexpr std::size_t LongestSeparator = 4;

inline constexpr auto Powers = [] {
    std::array<std::uint64_t, SignificantDigits::Count + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The leading digits that are written: kept = d1...d(count) as an integer, and the value
// is 0.d1...d(count) x 10^exponent.
struct Kept {
    std::uint64_t kept;
    int count;
    int exponent;
};

// Keeps the first `keep` (0 to 17) of the 18 digits, rounding half away from zero on the
// next one. This works on the digit string, not on the exact value of the double. A carry
// past d1 leaves the single digit 1 one place higher.
inline Kept RoundTo(SignificantDigits value, int keep)
{
    const int dropped = SignificantDigits::Count - keep;
    std::uint64_t kept = value.digits / Powers[dropped];
    if (value.digits / Powers[dropped - 1] % 10 >= 5)
        ++kept;
    if (kept == Powers[keep])
        return {1, 1, value.exponent + 1};
    return {kept, keep, value.exponent};
}

inline Kept WithoutTrailingZeros(Kept k)
{
    while (k.count > 0 && k.kept % 10 == 0) {
        k.kept /= 10;
        --k.count;
    }
    return k;
}

// The text of a number, built in place, of at most Capacity bytes.
template <std::size_t Capacity>
class Text {
public:
    Text(bool negative, const NumberFormat &format) : separator_(format.DecimalSeparator())
    {
        if (negative)
            *end_++ = '-';
    }
    void Put(char c) { *end_++ = c; }
    void PutSeparator() { end_ = std::copy(separator_.begin(), separator_.end(), end_); }
    void PutNumber(std::uint64_t n) { end_ = std::to_chars(end_, buffer_ + Capacity, n).ptr; }
    // n with exactly `width` digits, leading zeros included.
    void PutDigits(std::uint64_t n, int width)
    {
        end_ += width;
        for (char *p = end_; p != end_ - width; n /= 10)
            *--p = static_cast<char>('0' + n % 10);
    }
    std::string str() const { return std::string(buffer_, static_cast<std::size_t>(end_ - buffer_)); }

private:
    const std::string &separator_;
    char buffer_[Capacity];
    char *end_ = buffer_;
};

// Sign, one digit, separator, the other digits, "E" and the exponent of a double (at most
// three digits, never negative here).
inline std::string ExponentForm(bool negative, SignificantDigits value, const NumberFormat &format)
{
    const Kept k = WithoutTrailingZeros(RoundTo(value, ExponentFormDigits));
    Text<1 + 1 + LongestSeparator + (ExponentFormDigits - 1) + 1 + 3> text(negative, format);
    const std::uint64_t rest = Powers[k.count - 1];
    text.Put(static_cast<char>('0' + k.kept / rest));
    if (k.count > 1) {
        text.PutSeparator();
        text.PutDigits(k.kept % rest, k.count - 1);
    }
    text.Put('E');
    text.PutNumber(static_cast<std::uint64_t>(k.exponent - 1));
    return text.str();
}

} // namespace detail

// FormatNumber with DecimalCount in place of the setting: at most that many decimals, 18
// significant digits, then half away from zero at the last decimal.
template <int DecimalCount>
std::string FormatWithDecimals(double value, const NumberFormat &format)
{
    using namespace detail;
    // The decimals written are a remainder of the kept digits modulo a power of ten.
    static_assert(DecimalCount >= 0 && DecimalCount < static_cast<int>(Powers.size()),
                  "the table of powers of ten must cover the decimals");

    if (value == 0)
        return "0";
    const bool negative = std::signbit(value);
    const SignificantDigits digits = ToSignificantDigits(std::fabs(value));
    if (digits.exponent > SignificantDigits::Count)
        return ExponentForm(negative, digits, format);

    // The value is 0.d1d2... x 10^exponent; this many of its digits reach down to the last
    // decimal. With fewer than none it is below 10^-(DecimalCount + 1) and nothing is left at
    // the last decimal; with none, d1 alone decides the rounding.
    const int digitsToLastDecimal = digits.exponent + DecimalCount;
    if (digitsToLastDecimal < 0)
        return "0";
    const Kept k = WithoutTrailingZeros(digitsToLastDecimal < SignificantDigits::Count
                                            ? RoundTo(digits, digitsToLastDecimal)
                                            : Kept{digits.digits, SignificantDigits::Count, digits.exponent});
    if (k.count == 0)
        return "0";

    // Sign, at most all significant digits before the separator, the separator, the decimals.
    Text<1 + SignificantDigits::Count + LongestSeparator + DecimalCount> text(negative, format);
    const int decimals = k.count - k.exponent;
    if (decimals <= 0) {
        text.PutNumber(k.kept * Powers[-decimals]);
        return text.str();
    }
    text.PutNumber(k.exponent > 0 ? k.kept / Powers[decimals] : 0);
    text.PutSeparator();
    text.PutDigits(k.kept % Powers[decimals], decimals);
    return text.str();
}

} // namespace conversion
