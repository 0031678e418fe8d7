// Fuzzes ConvertValue. The first two bytes pick the units (ids 0 to UnitCount + 1: every
// unit and one unknown id on either side), the next eight are the value.
#include "conversion/ConversionError.h"
#include "conversion/UnitRules.h"
#include "conversion/UnitTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

using namespace conversion;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

enum class Family { None, Distance, Mass, Temperature };

// What the fuzzer knows of each id: its family and how far a value can grow on the way.
// For a factor unit, value x factor is the base value. For a temperature scale, `up` bounds
// the values on the way to Celsius relative to the input, and `down` those on the way from
// Celsius relative to the Celsius value; both pass through degrees Fahrenheit for Réaumur.
struct Unit {
    Family family;
    double factor;
    long double up;
    long double down;
};

constexpr Unit Distance(double factor)
{
    return {Family::Distance, factor, 0, 0};
}
constexpr Unit Mass(double factor)
{
    return {Family::Mass, factor, 0, 0};
}
constexpr Unit Temperature(long double up, long double down)
{
    return {Family::Temperature, 0, up, down};
}

constexpr Unit None{Family::None, 0, 0, 0};
// Indexed by id, from the unknown id 0 to the unknown id after the last unit.
const Unit Known[] = {
    None,
    Distance(0.001), // Millimeter
    Distance(0.01), // Zentimeter
    Distance(1), // Meter
    Distance(1000), // Kilometer
    Distance(0.0254), // Zoll
    Distance(0.3048), // Fuß
    Distance(0.9144), // Yard
    Distance(1609.344), // Meile
    Distance(1852), // Seemeile
    Mass(1000), // Kilogramm
    Mass(28.349523125), // Unze
    Mass(453.59237), // Pfund
    Temperature(1, 1), // Celsius
    Temperature(1, 1), // Kelvin
    Temperature(1, 1.8L), // Fahrenheit
    Temperature(2.25L, 1.8L), // Reaumur
    None,
};
static_assert(Units::Millimeter == 1 && Units::Kilogramm == 10 && Units::Celsius == 13 && Units::Reaumur == 16,
              "the table follows the unit ids");
static_assert(std::size(Known) == UnitCount + 2, "every unit and one unknown id on either side");

// The largest magnitude any value on the way from `from` to `to` may reach, for an input of 1.
long double Growth(const Unit &from, const Unit &to)
{
    if (from.family == Family::Temperature)
        return from.up * to.down;
    const long double base = from.factor;
    return std::max(base, base / to.factor);
}

// Rounding to double overflows from 2^1024 - 2^970 on; the bound allows for the rounding of
// the extended intermediate results.
const long double OverflowBound = (std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970)) * (1 - 1e-18L);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double value = 0;
    if (size < 2 + sizeof value)
        return 0;
    const auto from = static_cast<UnitTypeId>(data[0] % std::size(Known));
    const auto to = static_cast<UnitTypeId>(data[1] % std::size(Known));
    std::memcpy(&value, data + 2, sizeof value);
    if (!std::isfinite(value))
        return 0; // ReadNumber never hands one on

    const Unit &source = Known[from];
    const Unit &target = Known[to];
    const bool convertible = source.family != Family::None && source.family == target.family;
    double result = 0;
    try {
        result = ConvertValue(value, from, to);
    } catch (const ConversionError &) {
        // Unknown ids and mixed families fail; within a family only a value that overflows.
        Check(!convertible || std::fabs(static_cast<long double>(value)) * Growth(source, target) >= OverflowBound);
        return 0;
    }
    Check(convertible);
    Check(std::isfinite(result));
    // The base units of length and temperature give the input back unchanged, sign of zero
    // included.
    if ((from == Units::Meter && to == Units::Meter) || (from == Units::Celsius && to == Units::Celsius))
        Check(std::memcmp(&result, &value, sizeof value) == 0);
    return 0;
}
