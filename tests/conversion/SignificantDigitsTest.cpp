#include "conversion/SignificantDigits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace conversion {
namespace {

// The 18 digits of a magnitude and its decimal exponent, at the places where they are easy
// to get wrong: powers of ten, where the exponent changes; ties at the 19th digit; and a
// rounding that carries to 10^18.
TEST(SignificantDigitsTest, EdgeCases)
{
    const struct {
        const char *name;
        double magnitude;
        std::uint64_t digits;
        int exponent;
    } cases[] = {
        {"one", 1, 100000000000000000, 1},
        {"ten", 10, 100000000000000000, 2},
        {"0.1, a little above", 0.1, 100000000000000006, 0},
        {"10^-4, the smallest value written, a little above", 1e-4, 100000000000000005, -3},
        {"just below one", std::nextafter(1.0, 0.0), 999999999999999889, 0},
        {"10^17", 1e17, 100000000000000000, 18},
        {"largest double below 10^18", 999999999999999872.0, 999999999999999872, 18},
        {"10^18, the first value in the E form", 1e18, 100000000000000000, 19},
        {"10^23, below it by 8388608", 1e23, 999999999999999916, 23},
        {"tie rounded down to even", 1000000000000000.125, 100000000000000012, 16},
        {"tie rounded up to even", 1000000000000000.375, 100000000000000038, 16},
        {"2^-27, a tie far below one", 7.450580596923828125e-09, 745058059692382812, -8},
        {"10^153, carried to 10^18", 1e153, 100000000000000000, 154},
        {"largest double", DBL_MAX, 179769313486231571, 309},
        {"smallest subnormal", DBL_TRUE_MIN, 494065645841246544, -323},
    };
    for (const auto &c : cases) {
        const SignificantDigits d = ToSignificantDigits(c.magnitude);
        EXPECT_EQ(d.digits, c.digits) << c.name;
        EXPECT_EQ(d.exponent, c.exponent) << c.name;
    }
}

} // namespace
} // namespace conversion
