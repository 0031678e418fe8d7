#include "conversion/Extended.h"
#include "conversion/ConversionError.h"
#include "conversion/UnitRules.h"
#include "conversion/Wide128.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <random>

namespace conversion {
namespace {

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

Extended E(double value)
{
    return Extended(value);
}

// Results with one rounding to 64 bits and one to double, worked out by hand.
TEST(ExtendedTest, RoundsTwiceAsTheX87Does)
{
    const struct {
        const char *name;
        Extended value;
        double expected;
    } cases[] = {
        // 1 + 2^-53 + 2^-70: to 64 bits 1 + 2^-53, a tie for double, to even: 1. Rounded once
        // it would be the next double above 1.
        {"double rounding to a tie", E(1) + E(0x1p-53) + E(0x1p-70), 1},
        {"a tie to even, upward", E(1) + E(0x1.8p-52), 1 + 0x1p-51},
        {"a 64-bit tie to even", (E(1) + E(0x1p-63)) + E(0x1p-64), 1 + 0x1p-62},
        {"exact cancellation is +0", E(32) - E(32), 0},
        // 1 - (2^-65 + 2^-128): the subtrahend's last bit falls below the aligned sum, yet
        // puts the difference under the tie between 1 - 2^-64 and 1; it must round down.
        {"a dropped bit decides a near tie", (E(1) - (E(0x1p-65) + E(0x1p-128))) - E(1), -0x1p-64},
        {"a far smaller addend only rounds", E(273.15) + E(0x1p-900), 273.15},
        {"just below a far smaller subtrahend", E(1) - E(0x1p-900), 1},
        {"product", E(12.5) * E(0.0254), 0.3175},
        {"quotient", E(1852) / E(1609.344), 1.1507794480235425},
        {"273.15 nearest", rules::KelvinOffset<Extended>, 273.15},
        {"subnormal, a tie to even (zero)", E(0x1p-1074) * E(0.5), 0},
        {"subnormal, above a tie", E(0x1p-1074) * E(0.75), 0x1p-1074},
        {"subnormal up to the smallest normal", E(0x1.fffffffffffffp-1023) * E(1 + 0x1p-60), 0x1p-1022},
        {"largest double", E(DBL_MAX) + E(0x1p969), DBL_MAX},
        {"negative zero stays", E(-0.0) * E(5), -0.0},
        {"negative underflow is -0", E(-0x1p-1074) / E(4), -0.0},
        {"-0 + -0", E(-0.0) + E(-0.0), -0.0},
        {"-0 - 0", E(-0.0) - E(0.0), -0.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Bits(RoundToDouble(c.value)), Bits(c.expected)) << c.name;
}

TEST(ExtendedTest, OverflowFailsWhereADoubleWouldBeInfinite)
{
    // 2^1024 - 2^970 is the tie between the largest double and 2^1024: it fails.
    EXPECT_THROW(RoundToDouble(E(DBL_MAX) + E(0x1p970)), ConversionError);
    EXPECT_THROW(RoundToDouble(E(1e308) * E(1000)), ConversionError);
    EXPECT_THROW(RoundToDouble(E(-1e308) / E(0.001)), ConversionError);
    EXPECT_THROW(Extended(DBL_MAX * 2), ConversionError);
    // The extended range ends below 2^16384; what lies beyond stays infinite.
    Extended big(0x1p1000);
    for (int i = 0; i < 16; ++i)
        big = big * big;
    EXPECT_TRUE(big.IsInfinite());
    EXPECT_TRUE((big / E(1e300)).IsInfinite());
    EXPECT_THROW(RoundToDouble(big - E(1)), ConversionError);
    Extended largeButFinite(0x1p1023);
    for (int i = 0; i < 15; ++i)
        largeButFinite = largeButFinite * E(0x1p1023); // 2^16368
    EXPECT_FALSE(largeButFinite.IsInfinite());
}

#if defined(__SIZEOF_INT128__)
// The two-word integers of 32-bit targets give what the compiler's own 128-bit type gives.
TEST(ExtendedTest, TwoWordIntegersMatchTheNativeType)
{
    namespace native = wide::native;
    namespace words = wide::words;
    std::mt19937_64 random(128);
    auto same = [](wide::Words w, native::Type n) { return w.hi == native::High(n) && w.lo == native::Low(n); };
    for (int i = 0; i < 200000; ++i) {
        // Words of every length, so that short divisors and carries are met.
        const std::uint64_t a = random() >> (random() % 64), b = random() >> (random() % 64);
        const std::uint64_t c = random(), d = random();
        const int n = static_cast<int>(random() % 128);
        ASSERT_TRUE(same(words::Multiply(a, b), native::Multiply(a, b))) << a << " " << b;
        ASSERT_TRUE(same(words::Add(words::Make(a, c), words::Make(b, d)),
                         native::Add(native::Make(a, c), native::Make(b, d))));
        const auto [big, small] = a > b ? std::pair(a, b) : std::pair(b, a);
        ASSERT_TRUE(same(words::Subtract(words::Make(big, c), words::Make(small, d)),
                         native::Subtract(native::Make(big, c), native::Make(small, d))));
        ASSERT_TRUE(same(words::ShiftLeft(words::Make(a, c), n), native::ShiftLeft(native::Make(a, c), n)));
        ASSERT_TRUE(same(words::ShiftRight(words::Make(a, c), n), native::ShiftRight(native::Make(a, c), n)));
        ASSERT_EQ(words::CountLeadingZeros(words::Make(a, c)), native::CountLeadingZeros(native::Make(a, c)));
        if (big == 0)
            continue;
        std::uint64_t r1 = 0, r2 = 0;
        ASSERT_EQ(words::Divide(words::Make(small % big, c), big, r1),
                  native::Divide(native::Make(small % big, c), big, r2))
            << small % big << ":" << c << " / " << big;
        ASSERT_EQ(r1, r2);
    }
}
#endif

} // namespace
} // namespace conversion
