#pragma once

#include "ConversionError.h"
#include "UnitTypes.h"

#include <array>
#include <cstddef>

// The sixteen units and their rules, over the number type that carries the intermediate
// results. The core computes in Extended; the tests run the same rules on the x87 unit.
//
// Number must offer: explicit construction from a double and from a small int, both exact;
// + - * /, each rounded to a 64-bit significand, to nearest, ties to even; and
// RoundToDouble(Number), found by argument-dependent lookup, which rounds to double and
// throws ConversionError where the result would be infinite.
namespace conversion::rules {

enum class Family { Distance, Mass, Temperature };
enum class Rule { Factor, Kelvin, Fahrenheit, Reaumur };

struct UnitType {
    UnitTypeId id;
    Family family;
    Rule rule;
    double factor; // value x factor = base value; 0 for the formula units
};

constexpr UnitType Factor(UnitTypeId id, Family family, double factor)
{
    return {id, family, Rule::Factor, factor};
}
constexpr UnitType Formula(UnitTypeId id, Rule rule)
{
    return {id, Family::Temperature, rule, 0};
}

// Indexed by id - 1.
inline constexpr std::array<UnitType, UnitCount> Table{{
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
    Formula(Units::Kelvin, Rule::Kelvin),
    Formula(Units::Fahrenheit, Rule::Fahrenheit),
    Formula(Units::Reaumur, Rule::Reaumur),
}};

constexpr bool IdsMatchPositions()
{
    for (std::size_t i = 0; i < Table.size(); ++i)
        if (Table[i].id != i + 1)
            return false;
    return true;
}
static_assert(IdsMatchPositions(), "unit ids must be 1..UnitCount in table order");

inline const UnitType &Find(UnitTypeId id)
{
    if (id < 1 || id > Table.size())
        throw ConversionError("unknown unit type");
    return Table[id - 1];
}

// 273.15 as the extended value nearest to it: one correctly rounded division.
template <typename Number>
inline constexpr Number KelvinOffset = Number(27315) / Number(100);

// The formulas in the order written; each result is a double on the way out.
template <typename Number>
double FahrenheitToBase(double fahrenheit)
{
    return RoundToDouble((Number(fahrenheit) - Number(32)) * Number(5) / Number(9));
}
template <typename Number>
double FahrenheitFromBase(double celsius)
{
    return RoundToDouble(Number(celsius) * Number(9) / Number(5) + Number(32));
}

// Réaumur goes by way of Fahrenheit, with the Fahrenheit value in between a double.
template <typename Number>
double ToBase(const UnitType &unit, double value)
{
    switch (unit.rule) {
    case Rule::Factor:
        break;
    case Rule::Kelvin:
        return RoundToDouble(Number(value) - KelvinOffset<Number>);
    case Rule::Fahrenheit:
        return FahrenheitToBase<Number>(value);
    case Rule::Reaumur:
        return FahrenheitToBase<Number>(RoundToDouble(Number(value) * Number(9) / Number(4) + Number(32)));
    }
    return RoundToDouble(Number(value) * Number(unit.factor));
}

template <typename Number>
double FromBase(const UnitType &unit, double value)
{
    switch (unit.rule) {
    case Rule::Factor:
        break;
    case Rule::Kelvin:
        return RoundToDouble(Number(value) + KelvinOffset<Number>);
    case Rule::Fahrenheit:
        return FahrenheitFromBase<Number>(value);
    case Rule::Reaumur:
        return RoundToDouble((Number(FahrenheitFromBase<Number>(value)) - Number(32)) * Number(4) / Number(9));
    }
    return RoundToDouble(Number(value) / Number(unit.factor));
}

// ConvertValue in the given arithmetic.
template <typename Number>
double Convert(double value, UnitTypeId from, UnitTypeId to)
{
    const UnitType &source = Find(from);
    const UnitType &target = Find(to);
    if (source.family != target.family)
        throw ConversionError("units of different families");
    return FromBase<Number>(target, ToBase<Number>(source, value));
}

} // namespace conversion::rules
