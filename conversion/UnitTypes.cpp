#include "UnitTypes.h"

#include "ConversionError.h"
#include "FpuGuard.h"
#include "LongDouble.h"

#include <array>

namespace conversion {

namespace {

enum class Family { Distance, Mass, Temperature };

// Each rule takes a double and gives a double; the arithmetic inside runs in extended
// precision in the order written, and every result is rounded to double on the way out.
using Rule = double (*)(double);

struct UnitType {
    UnitTypeId id;
    Family family;
    double factor; // value x factor = base value; 0 for the formula units
    Rule toBase;
    Rule fromBase;
};

constexpr long double KelvinOffset = 273.15L;

double KelvinToBase(double kelvin)
{
    return RoundToDouble(kelvin - KelvinOffset);
}
double KelvinFromBase(double celsius)
{
    return RoundToDouble(celsius + KelvinOffset);
}

double FahrenheitToBase(double fahrenheit)
{
    return RoundToDouble((fahrenheit - 32.0L) * 5 / 9);
}
double FahrenheitFromBase(double celsius)
{
    return RoundToDouble(celsius * 9.0L / 5 + 32);
}

// Réaumur goes by way of Fahrenheit, with the Fahrenheit value in between a double.
double ReaumurToBase(double reaumur)
{
    return FahrenheitToBase(RoundToDouble(reaumur * 9.0L / 4 + 32));
}
double ReaumurFromBase(double celsius)
{
    return RoundToDouble((FahrenheitFromBase(celsius) - 32.0L) * 4 / 9);
}

constexpr UnitType Factor(UnitTypeId id, Family family, double factor)
{
    return {id, family, factor, nullptr, nullptr};
}
constexpr UnitType Formula(UnitTypeId id, Rule toBase, Rule fromBase)
{
    return {id, Family::Temperature, 0, toBase, fromBase};
}

// Indexed by id - 1.
constexpr std::array<UnitType, UnitCount> Table{{
    Factor(Units::Millimeter, Family::Distance, 0.001),
    Factor(Units::Zentimeter, Family::Distance, 0.01),
    Factor(Units::Meter, Family::Distance, 1),
    Factor(Units::Kilometer, Family::Distance, 1000),
    Factor(Units::Zoll, Family::Distance, 0.0254),
    Factor(Units::Fuss, Family::Distance, 0.3048),
    Factor(Units::Yard, Family::Distance, 0.9144),
    Factor(Units::Meile, Family::Distance, 1609.344),
    Factor(Units::Seemeile, Family::Distance, 1852),
    Factor(Units::Kilogramm, Family::Mass, 1000),
    Factor(Units::Unze, Family::Mass, 28.349523125),
    Factor(Units::Pfund, Family::Mass, 453.59237),
    Factor(Units::Celsius, Family::Temperature, 1),
    Formula(Units::Kelvin, KelvinToBase, KelvinFromBase),
    Formula(Units::Fahrenheit, FahrenheitToBase, FahrenheitFromBase),
    Formula(Units::Reaumur, ReaumurToBase, ReaumurFromBase),
}};

constexpr bool IdsMatchPositions()
{
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (Table[i].id != i + 1)
            return false;
    return true;
}
static_assert(IdsMatchPositions(), "unit ids must be 1..UnitCount in table order");

const UnitType &Find(UnitTypeId id)
{
    if (id < 1 || id > Table.size())
        throw ConversionError("unknown unit type");
    return Table[id - 1];
}

double ToBase(const UnitType &unit, double value)
{
    return unit.toBase ? unit.toBase(value) : RoundToDouble(static_cast<long double>(value) * unit.factor);
}

double FromBase(const UnitType &unit, double value)
{
    return unit.fromBase ? unit.fromBase(value) : RoundToDouble(static_cast<long double>(value) / unit.factor);
}

} // namespace

double ConvertValue(double value, UnitTypeId from, UnitTypeId to)
{
    const FpuGuard fpu;
    const UnitType &source = Find(from);
    const UnitType &target = Find(to);
    if (source.family != target.family)
        throw ConversionError("units of different families");
    return FromBase(target, ToBase(source, value));
}

} // namespace conversion
