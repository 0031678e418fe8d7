#pragma once

#include "conversion/UnitTypes.h"

#include <span>

// What the window offers: one category per tab, in tab order, its tab text and its units in
// entry order. A unit or a category is added here and nowhere else; the tests read this table
// too, and the end-to-end scripts read the window.
namespace unitlists {

struct UnitEntry {
    const char *Text;
    conversion::UnitTypeId Unit;
};

struct Category {
    const char *Tab;
    std::span<const UnitEntry> Units;
};

namespace entries {
using namespace conversion::Units;

inline constexpr UnitEntry Temperaturen[] = {
    {"Grad Celsius", Celsius},
    {"Grad Fahrenheit", Fahrenheit},
    {"Grad Kelvin", Kelvin},
    {"Grad Réaumur", Reaumur},
};
inline constexpr UnitEntry Laengen1[] = {
    {"Millimeter", Millimeter}, {"Zentimeter", Zentimeter}, {"Zoll", Zoll}, {"Fuß", Fuss}, {"Yard", Yard},
    {"Meter", Meter},
};
inline constexpr UnitEntry Laengen2[] = {
    {"Kilometer", Kilometer},
    {"Engl. Meilen", Meile},
    {"Nautische Meilen", Seemeile},
};
inline constexpr UnitEntry Gewichte[] = {
    {"Kilogramm", Kilogramm},
    {"Unzen", Unze},
    {"engl. Pfund", Pfund},
};
} // namespace entries

inline constexpr Category Categories[] = {
    {"Temperaturen", entries::Temperaturen},
    {"Längen 1", entries::Laengen1},
    {"Längen 2", entries::Laengen2},
    {"Gewichte", entries::Gewichte},
};

// What the result field shows for any input that gives no result.
inline constexpr const char *InvalidNumber = "Zahl ungültig";

} // namespace unitlists
