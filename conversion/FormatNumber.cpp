#include "DecimalSeparator.h"
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace conversion {

namespace {

constexpr int SignificantDigits = 18;
constexpr int Decimals = 3;
constexpr int ExponentFormDigits = 15;

// The value as 0.d1...d18 x 10^exponent: its 18 significant digits rounded to nearest,
// ties to even.
struct Digits {
    char digit[SignificantDigits];
    int count = SignificantDigits;
    int exponent = 0;

    explicit Digits(double magnitude)
    {
        // "d.ddddddddddddddddde+XX": exact decimal rounding at the 18th digit, including a
        // carry into a new leading digit.
        char text[32];
        const char *end = std::to_chars(text, text + sizeof text, magnitude,
                                        std::chars_format::scientific, SignificantDigits - 1)
                              .ptr;
        digit[0] = text[0];
        std::memcpy(digit + 1, text + 2, SignificantDigits - 1);
        const char *exponentText = text + SignificantDigits + 2; // after 'e'
        if (*exponentText == '+') ++exponentText;
        int scientific = 0;
        std::from_chars(exponentText, end, scientific);
        exponent = scientific + 1;
    }

    // Keeps the first `keep` digits, rounding half away from zero on the next one. This
    // works on the digit string, not on the exact value. A carry past d1 leaves the single
    // digit 1 one place higher.
    void RoundTo(int keep)
    {
        count = keep;
        if (digit[keep] < '5') return;
        int i = keep - 1;
        while (i >= 0 && digit[i] == '9') --i;
        if (i < 0) {
            digit[0] = '1';
            count = 1;
            ++exponent;
            return;
        }
        ++digit[i];
        count = i + 1;
    }

    void DropTrailingZeros()
    {
        while (count > 0 && digit[count - 1] == '0') --count;
    }
};

std::string ExponentForm(bool negative, Digits digits)
{
    digits.RoundTo(ExponentFormDigits);
    digits.DropTrailingZeros();
    std::string text = negative ? "-" : "";
    text += digits.digit[0];
    if (digits.count > 1) {
        text += DecimalSeparator();
        text.append(digits.digit + 1, digits.count - 1);
    }
    text += 'E';
    text += std::to_string(digits.exponent - 1);
    return text;
}

} // namespace

std::string FormatNumber(double value)
{
    if (value == 0) return "0";
    const bool negative = std::signbit(value);
    Digits digits(std::fabs(value));
    if (digits.exponent > SignificantDigits) return ExponentForm(negative, digits);

    const int upToThirdDecimal = digits.exponent + Decimals;
    if (upToThirdDecimal < 0) return "0";
    if (upToThirdDecimal < SignificantDigits) digits.RoundTo(upToThirdDecimal);
    digits.DropTrailingZeros();
    if (digits.count == 0) return "0";

    const int exponent = digits.exponent;
    std::string text = negative ? "-" : "";
    if (exponent <= 0) {
        text += '0';
    } else {
        const int integerDigits = std::min(exponent, digits.count);
        text.append(digits.digit, integerDigits);
        text.append(exponent - integerDigits, '0');
    }
    if (digits.count > exponent) {
        text += DecimalSeparator();
        if (exponent < 0) text.append(-exponent, '0');
        const int first = std::max(exponent, 0);
        text.append(digits.digit + first, digits.count - first);
    }
    return text;
}

} // namespace conversion
