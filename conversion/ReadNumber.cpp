#include "ConversionError.h"
#include "Extended.h"
#include "NearestRounding.h"
#include "NumberFormat.h"
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace conversion {

namespace {

// Largest exponent the grammar takes; "1E5000" is refused even for a zero mantissa.
constexpr int MaxExponent = 4999;
// The mantissa, taken as an integer, must fit the extended format (largest about 1.19E4932).
constexpr std::size_t MaxMantissaDigits = 4933;
// Beyond these decimal exponents a value is surely out of range of a double, or surely zero.
constexpr long long OverflowExponent = 310;
constexpr long long UnderflowExponent = -330;

[[noreturn]] void Invalid()
{
    throw ConversionError("invalid number");
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A cursor over the text; each step consumes one element of the grammar.
struct Scanner {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const { return pos == text.size(); }
    bool Take(char c)
    {
        if (AtEnd() || text[pos] != c)
            return false;
        ++pos;
        return true;
    }
    bool Take(std::string_view s)
    {
        if (text.substr(pos, s.size()) != s)
            return false;
        pos += s.size();
        return true;
    }
    void SkipBlanks()
    {
        while (Take(' ')) {}
    }
    std::string_view Digits()
    {
        const std::size_t start = pos;
        while (!AtEnd() && IsDigit(text[pos]))
            ++pos;
        return text.substr(start, pos - start);
    }
};

// The mantissa digits as an integer, taken in digit by digit in extended precision (exact
// up to 19 digits), only for the few lengths where it may leave the extended range.
bool MantissaOverflowsExtended(std::string_view digits)
{
    const Extended ten(10);
    Extended m(0);
    for (char c : digits) {
        m = m * ten + Extended(c - '0');
        if (m.IsInfinite())
            return true;
    }
    return false;
}

// The double nearest to <digits> x 10^scale, by exact decimal rounding; the value is
// 0.<digits> x 10^exponent10. The digits become the text that from_chars reads, which
// computes in doubles for short texts, and so rounds as the caller's rounding mode says.
double NearestDouble(std::string digits, long long scale, long long exponent10)
{
    if (exponent10 > OverflowExponent)
        Invalid();
    if (exponent10 < UnderflowExponent)
        return 0.0;

    char exponentText[24] = {'e'};
    const char *exponentEnd = std::to_chars(exponentText + 1, std::end(exponentText), scale).ptr;
    digits.append(exponentText, static_cast<std::size_t>(exponentEnd - exponentText));

    double value = 0;
    const char *const end = digits.data() + digits.size();
    const NearestRounding nearest;
    const auto [stop, error] = std::from_chars(digits.data(), end, value, std::chars_format::scientific);
    if (error == std::errc::result_out_of_range) {
        // libstdc++ reports both overflow and underflow to zero this way.
        if (exponent10 > 0)
            Invalid();
        return 0.0;
    }
    if (error != std::errc() || stop != end || !std::isfinite(value))
        Invalid();
    return value;
}

} // namespace

double ReadNumber(std::string_view text, const NumberFormat &format)
{
    Scanner scan{text};
    scan.SkipBlanks();
    const bool negative = scan.Take('-');
    if (!negative)
        scan.Take('+');

    // The mantissa's digits in one piece, those of the fraction after those of the integer.
    std::string digits(scan.Digits());
    const bool hasSeparator = scan.Take(format.DecimalSeparator());
    if (digits.empty() && !hasSeparator)
        Invalid();
    const std::string_view fraction = hasSeparator ? scan.Digits() : std::string_view();
    digits += fraction;

    long long exponent = 0;
    if (scan.Take('E') || scan.Take('e')) {
        const bool negativeExponent = scan.Take('-');
        if (!negativeExponent)
            scan.Take('+');
        for (char c : scan.Digits()) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > MaxExponent)
                Invalid();
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    scan.SkipBlanks();
    if (!scan.AtEnd())
        Invalid();

    // The value is <digits> x 10^scale. Leading zeros are no significant digits.
    long long scale = exponent - static_cast<long long>(fraction.size());
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return negative ? -0.0 : 0.0;
    digits.erase(0, first);
    if (digits.size() > MaxMantissaDigits || (digits.size() == MaxMantissaDigits && MantissaOverflowsExtended(digits)))
        Invalid();

    // Trailing zeros only scale; leave them out of the digits handed on.
    const long long exponent10 = static_cast<long long>(digits.size()) + scale;
    const std::size_t kept = digits.find_last_not_of('0') + 1;
    scale += static_cast<long long>(digits.size() - kept);
    digits.resize(kept);

    const double value = NearestDouble(std::move(digits), scale, exponent10);
    return negative ? -value : value;
}

} // namespace conversion
