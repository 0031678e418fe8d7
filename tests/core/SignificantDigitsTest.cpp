/*
 * Compares ToSignificantDigits with std::to_chars at 18 significant digits, over powers of ten and
 * their neighbours, hand-picked values and random doubles. Both results are written as digits, "e"
 * and exponent, so one string comparison covers both parts.
 */
#include "conversion/SignificantDigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace conversion {
namespace {

// The 18 digits as the standard library rounds them (exact, ties to even).
std::string Reference(double magnitude)
{
    // The text has the form d.ddd...e+xx: one digit, the point and 17 decimals take 19 characters,
    // the "e" is at index 19 and the exponent starts at 20. A minus sign would shift all this, so
    // the magnitude must not be negative. Adding 1 puts the point before the first digit: 1.0
    // becomes 100000000000000000e1, read as 0.1 * 10^1.
    char text[32];
    char *end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17).ptr;
    const int exponent = std::stoi(std::string(text + 20, end)) + 1;
    return std::string(1, text[0]) + std::string(text + 2, 17) + "e" + std::to_string(exponent);
}

std::string Ours(double magnitude)
{
    const SignificantDigits d = ToSignificantDigits(magnitude);
    return std::to_string(d.digits) + "e" + std::to_string(d.exponent);
}

// The integer fast path must agree with exact decimal rounding everywhere, above all at
// powers of ten, where the decimal exponent changes.
TEST(SignificantDigitsTest, AgreesWithExactRounding)
{
    std::vector<double> values;
    for (int p = -6; p <= 20; ++p) {
        const double power = std::pow(10.0, p);
        // The first round adds the power itself, the next three the nearest doubles on either
        // side.
        double below = power, above = power;
        for (int i = 0; i < 4; ++i) {
            values.push_back(below);
            values.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
        }
        values.push_back(power * 0.5);
        values.push_back(power * 9.999999999999999);
    }
    values.insert(values.end(), {1000000000000000.125, 7.450580596923828125e-09, 0.0195, 0.0045, 1e-310});
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> exponent(-5, 19);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 200000; ++i) values.push_back(std::pow(10.0, exponent(random)));
    // Random bit patterns also reach very large and subnormal values. Infinities, NaN and zero are
    // left out, as they have no significant digits to compare.
    for (int i = 0; i < 200000; ++i) {
        const double any = std::fabs(std::bit_cast<double>(bits(random)));
        if (std::isfinite(any) && any != 0) values.push_back(any);
    }
    for (double v : values) ASSERT_EQ(Ours(v), Reference(v)) << v;
}

} // namespace
} // namespace conversion
