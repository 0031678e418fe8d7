#pragma once

#include <cstdint>

namespace conversion {

// A finite non-zero magnitude as 0.d1...d18 x 10^exponent, with digits = d1...d18 as an
// integer (10^17 <= digits < 10^18): rounded to nearest, ties to even; a carry to 10^18
// gives 10^17 one place higher.
struct SignificantDigits {
    static constexpr int Count = 18;
    std::uint64_t digits;
    int exponent;
};

SignificantDigits ToSignificantDigits(double magnitude);

} // namespace conversion
