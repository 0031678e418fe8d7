#pragma once

// Seeded conversions and texts for comparing the core across architectures and against the
// x87 unit. The values are built from bits alone (no floating-point arithmetic), so every
// architecture generates the same ones from the same seed.

#include "conversion/ConversionError.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"
#include "conversion/UnitTypes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace conversion::differential {

// The kinds of value, taken in turn.
enum class Kind { UniformBits, Typed, ShortSignificand, Subnormal, NearOverflow, NearConstant, Count };
inline constexpr std::array<const char *, static_cast<int>(Kind::Count)> KindNames = {
    "uniform bits", "typed", "short significand (ties)", "subnormal", "near overflow", "near a constant"};

// Every ordered pair of units of one family, the same unit included.
inline std::vector<std::array<UnitTypeId, 2>> UnitPairs()
{
    const std::vector<std::vector<UnitTypeId>> families = {
        {Units::Millimeter, Units::Zentimeter, Units::Meter, Units::Kilometer, Units::Zoll, Units::Fuss, Units::Yard,
         Units::Meile, Units::Seemeile},
        {Units::Kilogramm, Units::Unze, Units::Pfund},
        {Units::Celsius, Units::Kelvin, Units::Fahrenheit, Units::Reaumur},
    };
    std::vector<std::array<UnitTypeId, 2>> pairs;
    for (const auto &family : families)
        for (UnitTypeId from : family)
            for (UnitTypeId to : family)
                pairs.push_back({from, to});
    return pairs;
}

inline double FromBits(std::uint64_t bits)
{
    return std::bit_cast<double>(bits);
}
inline std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// The n-th value of a seeded sequence; kinds follow each other in turn.
class Values {
public:
    explicit Values(std::uint64_t seed) : random_(seed) {}

    Kind NextKind() const { return static_cast<Kind>(count_ % static_cast<std::uint64_t>(Kind::Count)); }

    double Next()
    {
        const Kind kind = NextKind();
        ++count_;
        const std::uint64_t r = random_();
        const std::uint64_t sign = random_() & (std::uint64_t{1} << 63);
        const std::uint64_t fraction = r & FractionMask;
        switch (kind) {
        case Kind::UniformBits:
            return FromBits(r); // infinities and NaNs too: both ways fail
        case Kind::Typed: {
            // as typed: up to ten digits with up to four decimals, read by the core
            const std::string digits = std::to_string(random_() % 10000000000);
            const std::size_t decimals = random_() % 5;
            const std::size_t point = digits.size() - std::min(decimals, digits.size());
            std::string text = sign != 0 ? "-" : "";
            text.append(digits, 0, point).append(",").append(digits, point);
            try {
                return ReadNumber(text, NumberFormat(","));
            } catch (const ConversionError &) {
                return 0;
            }
        }
        case Kind::ShortSignificand: {
            // few significant bits: exact products, and ties at the last place of a double
            // (one draw a statement: the order must not be the compiler's choice)
            const int length = 1 + static_cast<int>(random_() % 53);
            const std::uint64_t n = (random_() & ((std::uint64_t{1} << length) - 1)) | 1;
            return Scaled(sign, n, static_cast<int>(random_() % 2100) - 1074);
        }
        case Kind::Subnormal: {
            // subnormal inputs, and normal ones that a factor takes below the normal range
            const std::uint64_t field = random_() % 3 == 0 ? 0 : random_() % 80;
            return FromBits(sign | field << 52 | fraction);
        }
        case Kind::NearOverflow: {
            // the largest exponents, less up to 12 (every factor and formula stays within
            // 2^12 of the limit), with fractions near the ends or random
            const std::uint64_t field = 2046 - random_() % 13;
            const std::uint64_t k = random_() % 64;
            const std::uint64_t f = random_() % 3 == 0 ? FractionMask - k : random_() % 3 == 0 ? k : fraction;
            return FromBits(sign | field << 52 | f);
        }
        case Kind::NearConstant: {
            // a few units in the last place around the values the formulas cancel at
            static constexpr std::array<double, 8> Constants = {32, -32, 273.15, -273.15, 0, -40, 491.67, -17.75};
            const double c = Constants[random_() % Constants.size()];
            const auto step = static_cast<std::int64_t>(random_() % 129) - 64;
            return c == 0 ? FromBits(sign | static_cast<std::uint64_t>(step < 0 ? -step : step))
                          : FromBits(Bits(c) + static_cast<std::uint64_t>(step));
        }
        case Kind::Count:
            break;
        }
        return 0;
    }

private:
    static constexpr std::uint64_t FractionMask = (std::uint64_t{1} << 52) - 1;

    // sign, n x 2^exponent for n < 2^53, from bits: normalised by hand.
    static double Scaled(std::uint64_t sign, std::uint64_t n, int exponent)
    {
        if (n == 0)
            return FromBits(sign);
        const int shift = std::countl_zero(n) - 11; // the top bit to bit 52
        n <<= shift;
        exponent -= shift;
        const int field = exponent + 52 + 1023;
        if (field <= 0) {
            const int down = 1 - field;
            return FromBits(sign | (down > 63 ? 0 : n >> down)); // truncated: any subnormal will do
        }
        if (field >= 2047)
            return FromBits(sign | std::uint64_t{2046} << 52 | (n & FractionMask));
        return FromBits(sign | static_cast<std::uint64_t>(field) << 52 | (n & FractionMask));
    }

    std::mt19937_64 random_;
    std::uint64_t count_ = 0;
};

// The first 19 digits of the largest extended value, about 1.19 x 10^4932: the texts of
// 4,933 digits that begin near them are the ones that may leave the extended range.
inline constexpr std::uint64_t LargestExtendedLeading = 1189731495357231765;
inline constexpr std::size_t LargestExtendedDigits = 4933;

// "0," and a mantissa of 4,933 digits: 19 near the largest value's, the rest random.
inline std::string LongMantissa(std::mt19937_64 &random)
{
    const auto step = static_cast<std::int64_t>(random() % 64) - 48;
    std::string text = "0," + std::to_string(LargestExtendedLeading + static_cast<std::uint64_t>(step));
    while (text.size() < 2 + LargestExtendedDigits)
        text += static_cast<char>('0' + random() % 10);
    return text;
}

// What the core made of one conversion: the bits of the double, or a failure.
struct Outcome {
    bool failed = false;
    std::uint64_t bits = 0;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

template <typename Convert>
Outcome Run(Convert convert)
{
    try {
        return {false, Bits(convert())};
    } catch (const ConversionError &) {
        return {true, 0};
    }
}

// FNV-1a over everything the core gave, so that two architectures compare one line.
class Digest {
public:
    void Add(std::uint64_t word)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (word >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3;
        }
    }
    void Add(const std::string &text)
    {
        for (char c : text) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001B3;
        }
        Add(text.size());
    }
    void Add(const Outcome &o) { Add(o.failed ? ~std::uint64_t{0} : o.bits); }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325;
};

// A text for ReadNumber from a value's bits: up to 20 digits, a separator somewhere, an
// exponent or not.
inline std::string TextOf(std::uint64_t r, std::uint64_t s)
{
    const std::string digits = std::to_string(r);
    const std::size_t place = r % 3 != 0 ? static_cast<std::size_t>(s % (digits.size() + 1)) : digits.size();
    std::string text = (s & 0x10) != 0 ? "-" : "";
    text.append(digits, 0, place);
    if (r % 3 != 0)
        text.append(",");
    text.append(digits, place);
    if (s % 4 == 0)
        text.append("E").append(std::to_string(static_cast<int>(s >> 8 & 0x3FF) - 512));
    return text;
}

} // namespace conversion::differential
