#pragma once

#include <cstdint>

namespace conversion {

// Names one convertible unit. The window passes these numbers on and never interprets them.
using UnitTypeId = std::uint16_t;

namespace Units {
// distance
inline constexpr UnitTypeId Millimeter = 1;
inline constexpr UnitTypeId Zentimeter = 2;
inline constexpr UnitTypeId Meter = 3;
inline constexpr UnitTypeId Kilometer = 4;
inline constexpr UnitTypeId Zoll = 5;
inline constexpr UnitTypeId Fuss = 6;
inline constexpr UnitTypeId Yard = 7;
inline constexpr UnitTypeId Meile = 8;
inline constexpr UnitTypeId Seemeile = 9;
// mass
inline constexpr UnitTypeId Kilogramm = 10;
inline constexpr UnitTypeId Unze = 11;
inline constexpr UnitTypeId Pfund = 12;
// temperature
inline constexpr UnitTypeId Celsius = 13;
inline constexpr UnitTypeId Kelvin = 14;
inline constexpr UnitTypeId Fahrenheit = 15;
inline constexpr UnitTypeId Reaumur = 16;
} // namespace Units

// The ids above run from 1 to the number of units (UnitCount, UnitRules.h); 0 and every id
// above it name no unit.

// Converts value from one unit to another of the same family, by way of the family's base
// unit (no shortcut when from == to). Throws ConversionError for an unknown id, two
// families, or a value that overflows a double on the way.
double ConvertValue(double value, UnitTypeId from, UnitTypeId to);

} // namespace conversion
