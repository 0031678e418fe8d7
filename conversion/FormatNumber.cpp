#include "NumberFormat.h"
#include "NumberText.h"
#include "SignificantDigits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace conversion {

namespace {

constexpr int Decimals = 3;
constexpr int ExponentFormDigits = 15;

constexpr auto Powers = [] {
    std::array<std::uint64_t, 19> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The leading digits that are written: kept = d1...d(count) as an integer, and the value
// is 0.d1...d(count) x 10^exponent.
struct Kept {
    std::uint64_t kept;
    int count;
    int exponent;
};

// Keeps the first `keep` of the 18 digits, rounding half away from zero on the next one.
// This works on the digit string, not on the exact value of the double. A carry past d1
// leaves the single digit 1 one place higher.
Kept RoundTo(SignificantDigits value, int keep)
{
    const int dropped = SignificantDigits::Count - keep;
    std::uint64_t kept = value.digits / Powers[dropped];
    if (value.digits / Powers[dropped - 1] % 10 >= 5) ++kept;
    if (kept == Powers[keep]) return {1, 1, value.exponent + 1};
    return {kept, keep, value.exponent};
}

Kept WithoutTrailingZeros(Kept k)
{
    while (k.count > 0 && k.kept % 10 == 0) {
        k.kept /= 10;
        --k.count;
    }
    return k;
}

// The text of a number, built in place. Longest: sign, 18 digits, a separator of up to
// four bytes, three decimals.
class Text {
public:
    Text(bool negative, const NumberFormat &format) : separator_(format.DecimalSeparator())
    {
        if (negative) *end_++ = '-';
    }
    void Put(char c) { *end_++ = c; }
    void PutSeparator() { end_ = std::copy(separator_.begin(), separator_.end(), end_); }
    void PutNumber(std::uint64_t n) { end_ = std::to_chars(end_, buffer_ + sizeof buffer_, n).ptr; }
    // n with exactly `width` digits, leading zeros included.
    void PutDigits(std::uint64_t n, int width)
    {
        end_ += width;
        for (char *p = end_; p != end_ - width; n /= 10) *--p = static_cast<char>('0' + n % 10);
    }
    std::string str() const { return std::string(buffer_, static_cast<std::size_t>(end_ - buffer_)); }

private:
    const std::string &separator_;
    char buffer_[48];
    char *end_ = buffer_;
};

std::string ExponentForm(bool negative, SignificantDigits value, const NumberFormat &format)
{
    const Kept k = WithoutTrailingZeros(RoundTo(value, ExponentFormDigits));
    Text text(negative, format);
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

} // namespace

std::string FormatNumber(double value, const NumberFormat &format)
{
    // Below 10^-4 nothing is left at the third decimal (zero included).
    const double magnitude = std::fabs(value);
    if (magnitude < 1e-4) return "0";

    const bool negative = std::signbit(value);
    const SignificantDigits digits = ToSignificantDigits(magnitude);
    if (digits.exponent > SignificantDigits::Count) return ExponentForm(negative, digits, format);

    const int upToThirdDecimal = digits.exponent + Decimals;
    const Kept k = WithoutTrailingZeros(upToThirdDecimal < SignificantDigits::Count
                                            ? RoundTo(digits, upToThirdDecimal)
                                            : Kept{digits.digits, SignificantDigits::Count, digits.exponent});
    if (k.count == 0) return "0";

    // At most three digits stand after the separator.
    Text text(negative, format);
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
