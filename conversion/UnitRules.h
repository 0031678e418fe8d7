#pragma once

#include "ConversionError.h"
#include "UnitTypes.h"

#include <array>
#include <cstddef>
#include <iterator>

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
    Family family;
    Rule rule;
    double factor; // value x factor = base value; 0 for the formula units
};

constexpr UnitType Factor(Family family, double factor)
{
    return {family, Rule::Factor, factor};
}
constexpr UnitType Formula(Rule rule)
{
    return {Family::Temperature, rule, 0};
}

struct Row {
    UnitTypeId id;
    UnitType type;
};

// Each unit's rule, by its id, in any order.
inline constexpr Row Rows[] = {
    // distance (base: Meter)
    {Units::Millimeter, Factor(Family::Distance, 0.001)},
    {Units::Zentimeter, Factor(Family::Distance, 0.01)},
    {Units::Meter, Factor(Family::Distance, 1)},
    {Units::Kilometer, Factor(Family::Distance, 1000)},
    {Units::Zoll, Factor(Family::Distance, 0.0254)},
    {Units::Fuss, Factor(Family::Distance, 0.3048)},
    {Units::Yard, Factor(Family::Distance, 0.9144)},
    {Units::Meile, Factor(Family::Distance, 1609.344)},
    {Units::Seemeile, Factor(Family::Distance, 1852)},
    // mass (base: gram)
    {Units::Kilogramm, Factor(Family::Mass, 1000)},
    {Units::Unze, Factor(Family::Mass, 28.349523125)},
    {Units::Pfund, Factor(Family::Mass, 453.59237)},
    // temperature (base: Celsius)
    {Units::Celsius, Factor(Family::Temperature, 1)},
    {Units::Kelvin, Formula(Rule::Kelvin)},
    {Units::Fahrenheit, Formula(Rule::Fahrenheit)},
    {Units::Reaumur, Formula(Rule::Reaumur)},
};

} // namespace conversion::rules

namespace conversion {

// The ids of UnitTypes.h run from 1 to UnitCount; 0 and every id above it name no unit.
inline constexpr UnitTypeId UnitCount = std::size(rules::Rows);

} // namespace conversion

namespace conversion::rules {

// The rules indexed by id - 1.
inline constexpr std::array<UnitType, UnitCount> Table = [] {
    std::array<UnitType, UnitCount> table{};
    for (const Row &row : Rows)
        table[row.id - 1] = row.type;
    return table;
}();

constexpr bool EveryIdHasOneRow()
{
    std::array<int, UnitCount> rows{};
    for (const Row &row : Rows) {
        if (row.id < 1 || row.id > UnitCount)
            return false;
        ++rows[row.id - 1];
    }
    for (int count : rows)
        if (count != 1)
            return false;
    return true;
}
static_assert(EveryIdHasOneRow(), "every unit id from 1 to UnitCount has one row");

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
