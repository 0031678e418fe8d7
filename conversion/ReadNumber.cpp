#include "ConversionError.h"
#include "DecimalSeparator.h"
#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>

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
        if (AtEnd() || text[pos] != c) return false;
        ++pos;
        return true;
    }
    bool Take(std::string_view s)
    {
        if (text.substr(pos, s.size()) != s) return false;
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
        while (!AtEnd() && IsDigit(text[pos])) ++pos;
        return text.substr(start, pos - start);
    }
};

// The mantissa digits as an integer, taken in digit by digit in extended precision (exact
// up to 19 digits), only for the few lengths where it may leave the extended range.
bool MantissaOverflowsExtended(std::string_view intDigits, std::string_view fracDigits)
{
    long double m = 0;
    for (std::string_view part : {intDigits, fracDigits})
        for (char c : part) m = m * 10 + (c - '0');
    return std::isinf(m);
}

// The double nearest to 0.<digits> x 10^exponent10, by exact decimal rounding.
double NearestDouble(std::string_view intDigits, std::string_view fracDigits, std::size_t skip,
                     std::size_t count, long long exponent10)
{
    if (exponent10 > OverflowExponent) Invalid();
    if (exponent10 < UnderflowExponent) return 0.0;

    // "<digits>e<exponent>" for from_chars, which reads any length exactly; most texts fit
    // the buffer on the stack.
    char small[64];
    std::string large;
    char *out = small;
    const std::size_t needed = count + 8;
    if (needed > sizeof small) {
        large.resize(needed);
        out = large.data();
    }
    char *const begin = out;
    for (std::string_view part : {intDigits, fracDigits}) {
        const std::size_t from = std::min(skip, part.size());
        skip -= from;
        const std::size_t take = std::min(count, part.size() - from);
        out = std::copy_n(part.data() + from, take, out);
        count -= take;
    }
    const long long scale = exponent10 - (out - begin);
    *out++ = 'e';
    out = std::to_chars(out, begin + needed, scale).ptr;

    double value = 0;
    const auto [end, error] = std::from_chars(begin, out, value, std::chars_format::scientific);
    if (error == std::errc::result_out_of_range) {
        // libstdc++ reports both overflow and underflow to zero this way.
        if (exponent10 > 0) Invalid();
        return 0.0;
    }
    if (error != std::errc() || end != out || !std::isfinite(value)) Invalid();
    return value;
}

} // namespace

double ReadNumber(std::string_view text)
{
    Scanner scan{text};
    scan.SkipBlanks();
    const bool negative = scan.Take('-');
    if (!negative) scan.Take('+');

    const std::string_view intDigits = scan.Digits();
    const bool hasSeparator = scan.Take(DecimalSeparator());
    const std::string_view fracDigits = hasSeparator ? scan.Digits() : std::string_view();
    if (intDigits.empty() && !hasSeparator) Invalid();

    long long exponent = 0;
    if (scan.Take('E') || scan.Take('e')) {
        const bool negativeExponent = scan.Take('-');
        if (!negativeExponent) scan.Take('+');
        for (char c : scan.Digits()) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > MaxExponent) Invalid();
        }
        if (negativeExponent) exponent = -exponent;
    }
    scan.SkipBlanks();
    if (!scan.AtEnd()) Invalid();

    // Significant digits of the mantissa: without leading zeros, with trailing ones.
    const std::size_t allDigits = intDigits.size() + fracDigits.size();
    std::size_t leadingZeros = intDigits.find_first_not_of('0');
    if (leadingZeros == std::string_view::npos) {
        const std::size_t inFraction = fracDigits.find_first_not_of('0');
        leadingZeros = inFraction == std::string_view::npos ? allDigits : intDigits.size() + inFraction;
    }
    const std::size_t significant = allDigits - leadingZeros;
    if (significant > MaxMantissaDigits ||
        (significant == MaxMantissaDigits && MantissaOverflowsExtended(intDigits, fracDigits)))
        Invalid();
    if (significant == 0) return negative ? -0.0 : 0.0;

    // Trailing zeros change nothing of the value; leave them out of the digits handed on.
    const std::size_t lastInFraction = fracDigits.find_last_not_of('0');
    const std::size_t last = lastInFraction != std::string_view::npos
                                 ? intDigits.size() + lastInFraction
                                 : intDigits.find_last_not_of('0');
    const std::size_t kept = last + 1 - leadingZeros;

    const long long exponent10 =
        static_cast<long long>(significant) + exponent - static_cast<long long>(fracDigits.size());
    const double value = NearestDouble(intDigits, fracDigits, leadingZeros, kept, exponent10);
    return negative ? -value : value;
}

} // namespace conversion
