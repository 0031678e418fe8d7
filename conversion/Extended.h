#pragma once

#include "ConversionError.h"
#include "Wide128.h"

#include <bit>
#include <cstdint>

namespace conversion {

// A number of the 80-bit extended format, computed in integers alone: the same bits on every
// architecture and under any state of the floating-point unit (its precision, rounding,
// flush-to-zero or unmasked exceptions), for no floating-point instruction is used.
//
// The value is significand x 2^exponent, with the significand's top bit set, or zero (of
// either sign). Each operation rounds its exact result once, to a 64-bit significand, to
// nearest, ties to even, as the x87 unit does at its full precision; RoundToDouble then
// rounds that to double, again to nearest, ties to even (so twice in all, as on the x87).
//
// The exponent is not bounded below: the core's operands (doubles and small integers) give
// no result under 2^-2200, far above the smallest extended normal (2^-16382), so extended
// subnormals never arise and are not modelled. A result of 2^16384 or more after rounding
// is the extended infinity, which every later operation keeps and RoundToDouble refuses.
class Extended {
public:
    // Exactly the value of a double, subnormals and the sign of zero included. Throws
    // ConversionError for an infinity or NaN, which would fail on the way out in any case.
    explicit constexpr Extended(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        negative_ = bits >> 63 != 0;
        const auto field = static_cast<int>(bits >> 52 & 0x7FF);
        const std::uint64_t fraction = bits & (DoubleHidden - 1);
        if (field == 0x7FF)
            throw ConversionError("not a finite number");
        if (field == 0) {
            if (fraction == 0)
                return;
            const int zeros = std::countl_zero(fraction);
            significand_ = fraction << zeros;
            exponent_ = DoubleSubnormalExponent - zeros;
            return;
        }
        significand_ = (fraction | DoubleHidden) << 11;
        exponent_ = field - 1023 - 63;
    }

    // Exactly n.
    explicit constexpr Extended(int n) : negative_(n < 0)
    {
        const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        if (magnitude == 0)
            return;
        const int zeros = std::countl_zero(magnitude);
        significand_ = magnitude << zeros;
        exponent_ = -zeros;
    }

    constexpr bool IsInfinite() const { return exponent_ == InfiniteExponent; }

    friend constexpr Extended operator*(Extended a, Extended b)
    {
        const bool negative = a.negative_ != b.negative_;
        if (a.IsInfinite() || b.IsInfinite())
            return Infinity(negative);
        if (a.IsZero() || b.IsZero())
            return Zero(negative);
        return Round(negative, wide::chosen::Multiply(a.significand_, b.significand_), a.exponent_ + b.exponent_);
    }

    // b must not be zero; the core divides only by its non-zero factors and constants.
    friend constexpr Extended operator/(Extended a, Extended b)
    {
        const bool negative = a.negative_ != b.negative_;
        if (a.IsInfinite() || b.IsInfinite() || b.IsZero())
            return Infinity(negative);
        if (a.IsZero())
            return Zero(negative);
        // A 64-bit quotient with its top bit set: a's significand over b's shifted up by 63
        // places where it is the larger, else by 64.
        const bool larger = a.significand_ >= b.significand_;
        const auto dividend = larger ? wide::chosen::Make(a.significand_ >> 1, a.significand_ << 63)
                                     : wide::chosen::Make(a.significand_, 0);
        std::uint64_t remainder = 0;
        std::uint64_t quotient = wide::chosen::Divide(dividend, b.significand_, remainder);
        int exponent = a.exponent_ - b.exponent_ - (larger ? 63 : 64);
        // The part dropped is remainder / divisor: above one half, or exactly one half.
        const std::uint64_t toHalf = b.significand_ - remainder;
        if (remainder > toHalf || (remainder == toHalf && (quotient & 1) != 0))
            Increment(quotient, exponent);
        return Finish(negative, quotient, exponent);
    }

    friend constexpr Extended operator+(Extended a, Extended b) { return Sum(a, b); }
    friend constexpr Extended operator-(Extended a, Extended b)
    {
        b.negative_ = !b.negative_;
        return Sum(a, b);
    }

    // The double nearest to the value, ties to even, with subnormal results rounded once to
    // their own precision; a value too small for a double becomes a zero of its sign. Throws
    // ConversionError when the result would be an infinity (a magnitude of 2^1024 - 2^970 or
    // more, or the extended infinity).
    friend constexpr double RoundToDouble(Extended x)
    {
        if (x.IsInfinite())
            throw ConversionError("value out of range of a double");
        const std::uint64_t sign = x.negative_ ? std::uint64_t{1} << 63 : 0;
        if (x.IsZero())
            return std::bit_cast<double>(sign);
        int exponent = x.exponent_ + 63; // the value lies in [2^exponent, 2^(exponent + 1))
        if (exponent >= -1022) {
            std::uint64_t m = RoundOff(x.significand_, 11);
            if (m == DoubleHidden << 1) {
                m >>= 1;
                ++exponent;
            }
            if (exponent > 1023)
                throw ConversionError("value out of range of a double");
            return std::bit_cast<double>(sign | static_cast<std::uint64_t>(exponent + 1023) << 52
                                         | (m & (DoubleHidden - 1)));
        }
        // Subnormal: multiples of 2^-1074, fewer than 53 bits. A carry to 2^52 is the
        // smallest normal double, whose bits are just that.
        const int shift = DoubleSubnormalExponent - x.exponent_; // above 11
        return std::bit_cast<double>(sign | RoundOff(x.significand_, shift));
    }

private:
    static constexpr std::uint64_t Top = std::uint64_t{1} << 63;
    static constexpr std::uint64_t DoubleHidden = std::uint64_t{1} << 52;
    // The exponent of a double's subnormal unit, 2^-1074.
    static constexpr int DoubleSubnormalExponent = -1074;
    // The largest extended values lie below 2^16384.
    static constexpr int MaxExponent = 16383 - 63;
    static constexpr int InfiniteExponent = MaxExponent + 1;

    constexpr Extended() = default;

    constexpr bool IsZero() const { return significand_ == 0; }

    static constexpr Extended Zero(bool negative)
    {
        Extended x;
        x.negative_ = negative;
        return x;
    }
    static constexpr Extended Infinity(bool negative)
    {
        Extended x;
        x.negative_ = negative;
        x.significand_ = Top;
        x.exponent_ = InfiniteExponent;
        return x;
    }

    // A rounded significand (top bit set) and its exponent, or the infinity above the range.
    static constexpr Extended Finish(bool negative, std::uint64_t significand, int exponent)
    {
        if (exponent > MaxExponent)
            return Infinity(negative);
        Extended x;
        x.negative_ = negative;
        x.significand_ = significand;
        x.exponent_ = exponent;
        return x;
    }

    // One unit in the last place more; a carry out of the top gives 2^63 one place higher.
    static constexpr void Increment(std::uint64_t &significand, int &exponent)
    {
        if (++significand == 0) {
            significand = Top;
            ++exponent;
        }
    }

    // The non-zero value n x 2^exponent rounded to 64 bits. Bits that an operation dropped
    // below n must have been jammed into its lowest bit (see Sum), with at least two bits
    // of n below the rounding place.
    static constexpr Extended Round(bool negative, wide::UInt128 n, int exponent)
    {
        const int zeros = wide::chosen::CountLeadingZeros(n);
        n = wide::chosen::ShiftLeft(n, zeros);
        std::uint64_t significand = wide::chosen::High(n);
        const std::uint64_t rest = wide::chosen::Low(n);
        exponent += 64 - zeros;
        if (rest > Top || (rest == Top && (significand & 1) != 0))
            Increment(significand, exponent);
        return Finish(negative, significand, exponent);
    }

    // significand / 2^shift rounded to an integer, ties to even; shift from 1 on.
    static constexpr std::uint64_t RoundOff(std::uint64_t significand, int shift)
    {
        if (shift > 64)
            return 0; // below 2^-1 of the unit: below one half
        const std::uint64_t kept = shift == 64 ? 0 : significand >> shift;
        const std::uint64_t rest = shift == 64 ? significand : significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        return rest > half || (rest == half && (kept & 1) != 0) ? kept + 1 : kept;
    }

    // a + b, both of any sign, as one rounding of the exact sum.
    static constexpr Extended Sum(Extended a, Extended b)
    {
        if (a.IsInfinite() || b.IsInfinite())
            return Infinity(a.IsInfinite() ? a.negative_ : b.negative_);
        if (a.IsZero())
            return b.IsZero() ? Zero(a.negative_ && b.negative_) : b;
        if (b.IsZero())
            return a;
        if (b.exponent_ > a.exponent_ || (b.exponent_ == a.exponent_ && b.significand_ > a.significand_)) {
            const Extended larger = b;
            b = a;
            a = larger;
        }
        // Both significands 63 places up, so that a carry still fits and a cancellation keeps
        // 63 bits below a's last place; b then moves down to a's scale. What falls off the
        // bottom (only when b lies 64 or more places lower) is jammed into the lowest bit: the
        // sum then lies strictly between the same two neighbours as the exact sum, and can
        // meet neither a tie nor a place value the rounding looks at.
        const int distance = a.exponent_ - b.exponent_;
        const auto high = wide::chosen::Make(a.significand_ >> 1, a.significand_ << 63);
        auto low = wide::chosen::Make(0, 0);
        bool dropped = false;
        if (distance < 128) {
            low = wide::chosen::ShiftRight(wide::chosen::Make(b.significand_ >> 1, b.significand_ << 63), distance);
            const int lost = distance - 63; // bits of b's significand that fall off
            dropped = lost > 0 && (lost >= 64 ? true : (b.significand_ & ((std::uint64_t{1} << lost) - 1)) != 0);
        } else {
            dropped = true;
        }
        if (dropped)
            low = wide::chosen::Make(wide::chosen::High(low), wide::chosen::Low(low) | 1);
        const auto sum = a.negative_ == b.negative_ ? wide::chosen::Add(high, low) : wide::chosen::Subtract(high, low);
        if (wide::chosen::High(sum) == 0 && wide::chosen::Low(sum) == 0)
            return Zero(false); // x - x is +0 when rounding to nearest
        return Round(a.negative_, sum, a.exponent_ - 63);
    }

    bool negative_ = false;
    int exponent_ = 0;
    std::uint64_t significand_ = 0;
};

} // namespace conversion
