#pragma once

#include <bit>
#include <cstdint>

// Unsigned 128-bit integers, only as far as the extended arithmetic needs them: a full 64 x 64
// product, shifts, sums and a 128 / 64 division with its remainder. The compiler's own type
// where it has one (64-bit targets); two 64-bit words elsewhere (i686). Both are always
// compiled where the compiler has the type, so that the tests can hold them against each
// other on the same inputs.
namespace conversion::wide {

// Two 64-bit words, for targets without a 128-bit type. Every operation is exact; none
// depends on the byte order.
struct Words {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend constexpr bool operator==(Words, Words) = default;
};

namespace words {

constexpr std::uint64_t High(Words w)
{
    return w.hi;
}
constexpr std::uint64_t Low(Words w)
{
    return w.lo;
}
constexpr Words Make(std::uint64_t hi, std::uint64_t lo)
{
    return {hi, lo};
}

// a x b, all 128 bits: four 32 x 32 products.
constexpr Words Multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle column: at most 3 x (2^32 - 1), no overflow.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

constexpr Words Add(Words a, Words b)
{
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}

// a - b for a >= b.
constexpr Words Subtract(Words a, Words b)
{
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

// Shifts by 0 to 127 places.
constexpr Words ShiftLeft(Words w, int n)
{
    if (n == 0)
        return w;
    if (n >= 64)
        return {w.lo << (n - 64), 0};
    return {(w.hi << n) | (w.lo >> (64 - n)), w.lo << n};
}

constexpr Words ShiftRight(Words w, int n)
{
    if (n == 0)
        return w;
    if (n >= 64)
        return {0, w.hi >> (n - 64)};
    return {w.hi >> n, (w.lo >> n) | (w.hi << (64 - n))};
}

constexpr int CountLeadingZeros(Words w)
{
    return w.hi != 0 ? std::countl_zero(w.hi) : 64 + std::countl_zero(w.lo);
}

// n / d and n % d, for d > 0 and a quotient that fits 64 bits (n.hi < d): the long division
// of Hacker's Delight (divlu), two 32-bit quotient digits, each estimated from the leading
// digit of the normalised divisor and corrected at most twice.
constexpr std::uint64_t Divide(Words n, std::uint64_t d, std::uint64_t &remainder)
{
    constexpr std::uint64_t Base = std::uint64_t{1} << 32;
    const int s = std::countl_zero(d);
    d <<= s;
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFF;
    const std::uint64_t n32 = s == 0 ? n.hi : (n.hi << s) | (n.lo >> (64 - s));
    const std::uint64_t n10 = n.lo << s;
    const std::uint64_t n1 = n10 >> 32, n0 = n10 & 0xFFFFFFFF;

    std::uint64_t q1 = n32 / d1;
    std::uint64_t rest = n32 - q1 * d1;
    while (q1 >= Base || q1 * d0 > Base * rest + n1) {
        --q1;
        rest += d1;
        if (rest >= Base)
            break;
    }
    const std::uint64_t n21 = n32 * Base + n1 - q1 * d;

    std::uint64_t q0 = n21 / d1;
    rest = n21 - q0 * d1;
    while (q0 >= Base || q0 * d0 > Base * rest + n0) {
        --q0;
        rest += d1;
        if (rest >= Base)
            break;
    }
    remainder = (n21 * Base + n0 - q0 * d) >> s;
    return q1 * Base + q0;
}

} // namespace words

#if defined(__SIZEOF_INT128__)
namespace native {

__extension__ typedef unsigned __int128 Type;

constexpr std::uint64_t High(Type w)
{
    return static_cast<std::uint64_t>(w >> 64);
}
constexpr std::uint64_t Low(Type w)
{
    return static_cast<std::uint64_t>(w);
}
constexpr Type Make(std::uint64_t hi, std::uint64_t lo)
{
    return Type{hi} << 64 | lo;
}
constexpr Type Multiply(std::uint64_t a, std::uint64_t b)
{
    return Type{a} * b;
}
constexpr Type Add(Type a, Type b)
{
    return a + b;
}
constexpr Type Subtract(Type a, Type b)
{
    return a - b;
}
constexpr Type ShiftLeft(Type w, int n)
{
    return w << n;
}
constexpr Type ShiftRight(Type w, int n)
{
    return w >> n;
}
constexpr int CountLeadingZeros(Type w)
{
    return High(w) != 0 ? std::countl_zero(High(w)) : 64 + std::countl_zero(Low(w));
}
// n / d and n % d, for d > 0 and n < d x 2^64.
constexpr std::uint64_t Divide(Type n, std::uint64_t d, std::uint64_t &remainder)
{
    const auto quotient = static_cast<std::uint64_t>(n / d);
    remainder = Low(n) - quotient * d; // the remainder is below 2^64: the low words suffice
    return quotient;
}

} // namespace native
namespace chosen = native;
using UInt128 = native::Type;
#else
namespace chosen = words;
using UInt128 = Words;
#endif

} // namespace conversion::wide
