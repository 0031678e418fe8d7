/*
 * Checks ConvertValue against tables of exact doubles and then runs ReadNumber, ConvertValue and
 * FormatNumber as one chain. Expected results are compared for equality, so the tables also fix
 * the rounding of the way through a family's base unit. Refused conversions have to arrive as
 * ConversionError. The decimal separator is shared state; the last test sets it to the comma and
 * back to the full stop.
 */
#include "conversion/ConversionError.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/NumberText.h"
#include "conversion/UnitTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace conversion {
namespace {

using namespace Units;

// Also used for the failure table, whose rows fill expected with a 0 that is not compared.
struct Conversion {
    double value;
    UnitTypeId from;
    UnitTypeId to;
    double expected;
};

TEST(ConvertValueTest, ConvertsWithinAFamily)
{
    const Conversion cases[] = {
        {100, Celsius, Fahrenheit, 212},
        {-40, Celsius, Fahrenheit, -40},
        {212, Fahrenheit, Celsius, 100},
        {0, Kelvin, Celsius, -273.15},
        {100, Celsius, Kelvin, 373.15},
        {100, Celsius, Reaumur, 80},
        {80, Reaumur, Celsius, 100},
        {1, Zoll, Zentimeter, 2.54},
        {10, Meter, Fuss, 32.808398950131235},
        {1, Meile, Kilometer, 1.609344},
        {1, Seemeile, Meile, 1.1507794480235425},
        {1, Pfund, Kilogramm, 0.45359237},
        {1, Unze, Pfund, 0.0625},
        {1, Yard, Fuss, 3},
        {1, Kilometer, Millimeter, 1e6},
        // No shortcut for the same unit: the value still goes to the base and back.
        {7, Zentimeter, Zentimeter, 7.000000000000001},
        {3, Zoll, Zoll, 2.9999999999999996},
        {1, Kelvin, Kelvin, 1.0000000000000226},
        {0, Kelvin, Kelvin, 2.273181642920008e-14},
        {0.1, Meter, Meter, 0.1},
        {-273.15, Celsius, Celsius, -273.15},
        // Values too small for a double are no failure.
        {5e-324, Millimeter, Kilometer, 0},
    };
    // No tolerance here: 3 Zoll to Zoll has to give 2.9999999999999996, so a shortcut that
    // returned the input unchanged would fail the row.
    for (const auto &c : cases)
        EXPECT_EQ(ConvertValue(c.value, c.from, c.to), c.expected)
            << c.value << " from " << c.from << " to " << c.to;
}

TEST(ConvertValueTest, FailsOnOverflowUnknownUnitsAndMixedFamilies)
{
    // 8e307 Reaumur would be 1e308 Celsius, which a double can hold, but in Fahrenheit it is 8e307
    // * 9/4 = 1.8e308, above the largest double of about 1.797e308. The row with 65535 on both
    // sides shows that equal ids do not get round the check for unknown units.
    const Conversion cases[] = {
        {8e307, Reaumur, Celsius, 0}, // the Fahrenheit value in between overflows
        {1e308, Celsius, Reaumur, 0},
        {1e308, Kilometer, Millimeter, 0},
        {1e308, Kilometer, Seemeile, 0}, // overflows already in metres
        {-1e308, Celsius, Fahrenheit, 0},
        {1, 0, Meter, 0},
        {1, Meter, 17, 0},
        {1, 65535, 65535, 0},
        {1, Meter, Kilogramm, 0},
        {1, Celsius, Meter, 0},
    };
    for (const auto &c : cases)
        EXPECT_THROW(ConvertValue(c.value, c.from, c.to), ConversionError)
            << c.value << " from " << c.from << " to " << c.to;
}

TEST(ConvertValueTest, EveryUnitRoundTripsThroughItsBase)
{
    // The list is kept by hand: a new unit is covered here once it is added. The tolerance of
    // 1e-12 leaves room for the rounding on the way to the base and back.
    const UnitTypeId all[] = {Millimeter, Zentimeter, Meter,     Kilometer, Zoll,       Fuss,
                              Yard,       Meile,      Seemeile,  Kilogramm, Unze,       Pfund,
                              Celsius,    Kelvin,     Fahrenheit, Reaumur};
    for (UnitTypeId unit : all)
        EXPECT_NEAR(ConvertValue(12.5, unit, unit), 12.5, 1e-12) << unit;
}

TEST(ConvertValueTest, NothingOfAFailureCarriesOver)
{
    // The first valid call uses the same pair of units as the failed one, so a leftover error
    // state would show at once.
    EXPECT_THROW(ConvertValue(1e308, Kilometer, Millimeter), ConversionError);
    EXPECT_EQ(ConvertValue(1, Kilometer, Millimeter), 1e6);
    EXPECT_EQ(ConvertValue(1, Celsius, Fahrenheit), 33.8);
}

// The whole path of one keystroke: text in, text out.
TEST(KeystrokePathTest, ReadConvertWrite)
{
    // At most three decimals are shown and trailing zeros are dropped. 1 Unze is exactly 0.0625
    // Pfund, and 0,063 shows that this tie goes up.
    const struct {
        const char *text;
        UnitTypeId from;
        UnitTypeId to;
        const char *shown;
    } cases[] = {
        {"1", Celsius, Celsius, "1"},
        {"100", Celsius, Fahrenheit, "212"},
        {"100", Celsius, Reaumur, "80"},
        {"1", Zoll, Zentimeter, "2,54"},
        {"1", Pfund, Kilogramm, "0,454"},
        {"1", Meile, Kilometer, "1,609"},
        {"1", Unze, Pfund, "0,063"},
        {"1,9995", Millimeter, Millimeter, "1,999"},
        {"0,0015", Kelvin, Kelvin, "0,001"},
        {"0,0004", Meter, Meter, "0"},
        {"-40", Fahrenheit, Celsius, "-40"},
        {"0", Kelvin, Fahrenheit, "-459,67"},
    };
    SetDecimalSeparator(",");
    for (const auto &c : cases)
        EXPECT_EQ(FormatNumber(ConvertValue(ReadNumber(c.text), c.from, c.to)), c.shown) << c.text;
    // EXPECT_EQ does not leave the test on a mismatch, so the full stop is set again after failed
    // rows too.
    SetDecimalSeparator(".");
}

} // namespace
} // namespace conversion
