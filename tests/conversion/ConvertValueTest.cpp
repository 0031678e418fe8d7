/*
 * Checks unit conversion against tables of literal results, from single conversions to the whole
 * way from typed text to shown text. Each test walks its own cases and calls ConvertValue; the
 * last one puts ReadNumber before it and FormatNumber after it. Results are compared as exact
 * doubles or exact strings, so a change in the order or rounding of the arithmetic can fail a
 * case. Name turns the unit ids into words for the failure messages, ids of no unit included. The
 * tests share only constant data and can run in any order.
 */
#include "conversion/ConversionError.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"
#include "conversion/UnitRules.h"
#include "conversion/UnitTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

namespace conversion {
namespace {

using namespace Units;

// Name searches this table by id, so the order of the rows doesn't matter.
const struct {
    const char *name;
    UnitTypeId id;
} AllUnits[] = {
    {"Millimeter", Millimeter},
    {"Zentimeter", Zentimeter},
    {"Meter", Meter},
    {"Kilometer", Kilometer},
    {"Zoll", Zoll},
    {"Fuß", Fuss},
    {"Yard", Yard},
    {"Meile", Meile},
    {"Seemeile", Seemeile},
    {"Kilogramm", Kilogramm},
    {"Unze", Unze},
    {"Pfund", Pfund},
    {"Celsius", Celsius},
    {"Kelvin", Kelvin},
    {"Fahrenheit", Fahrenheit},
    {"Reaumur", Reaumur},
};
// A unit added to UnitCount, 16 with the rows above, stops the build until it has a row. Only the
// number of rows is compared, so each id still has to be entered once.
static_assert(std::size(AllUnits) == UnitCount, "every unit has its name here");

// Ids that name no unit.
constexpr UnitTypeId NoUnit = 0;
// With 16 units this is 17.
constexpr UnitTypeId AfterTheLast = UnitCount + 1;
constexpr UnitTypeId LargestId = 0xFFFF;

// An unknown id gives a text as well, such as "no unit (17)", because the failure cases print
// their invalid ids through here.
std::string Name(UnitTypeId id)
{
    for (const auto &unit : AllUnits)
        if (unit.id == id)
            return unit.name;
    return "no unit (" + std::to_string(id) + ")";
}

struct Conversion {
    double value;
    UnitTypeId from;
    UnitTypeId to;
    // Compared bit for bit apart from the sign of zero; the failure cases put 0 here and never
    // read it.
    double expected;
};

TEST(ConvertValueTest, ConvertsWithinAFamily)
{
    // Results between two units follow from the base: 1 Seemeile is 1852 metres, and 1852 /
    // 1609.344 gives 1.1507794480235425 Meile.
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
    // Plain equality, without a tolerance, is what tells 2.9999999999999996 from 3.
    for (const auto &c : cases)
        EXPECT_EQ(ConvertValue(c.value, c.from, c.to), c.expected)
            << c.value << " " << Name(c.from) << " to " << Name(c.to);
}

TEST(ConvertValueTest, FailsOnOverflowUnknownUnitsAndMixedFamilies)
{
    // Several results would fit a double, and only the step before them does not. 8e307 Reaumur is
    // 1e308 Celsius, but times 2.25 it is 1.8e308 Fahrenheit, above the largest double of about
    // 1.797e308. LargestId stands on both sides so that equal ids are seen to be checked too.
    const Conversion cases[] = {
        {8e307, Reaumur, Celsius, 0}, // the Fahrenheit value in between overflows
        {1e308, Celsius, Reaumur, 0},     {1e308, Kilometer, Millimeter, 0},
        {1e308, Kilometer, Seemeile, 0}, // overflows already in metres
        {-1e308, Celsius, Fahrenheit, 0}, {1, NoUnit, Meter, 0},
        {1, Meter, AfterTheLast, 0},      {1, LargestId, LargestId, 0},
        {1, Meter, Kilogramm, 0},         {1, Celsius, Meter, 0},
    };
    for (const auto &c : cases)
        EXPECT_THROW(ConvertValue(c.value, c.from, c.to), ConversionError)
            << c.value << " " << Name(c.from) << " to " << Name(c.to);
}

// Each unit against its family's reference unit (Meter, Kilogramm, Celsius), exactly: one
// unit gives its defining value, one reference unit its inverse, and 7 of the unit taken to
// the base and back shows the rounding on the way.
TEST(ConvertValueTest, EveryUnitAgainstItsReference)
{
    const struct {
        UnitTypeId unit;
        UnitTypeId reference;
        // For temperatures this is a converted reading, not a factor: 1 Kelvin is -272.15 Celsius.
        double oneInReference;
        double oneReferenceInUnit;
        // Kelvin is off by about 2.3e-14, as it is for 0 and 1 in the first test: the error comes
        // from the size of the offset, not of the value.
        double sevenThereAndBack;
    } cases[] = {
        {Millimeter, Meter, 0.001, 1000, 7},
        {Zentimeter, Meter, 0.01, 100, 7.000000000000001},
        {Meter, Meter, 1, 1, 7},
        {Kilometer, Meter, 1000, 0.001, 7},
        {Zoll, Meter, 0.0254, 39.37007874015748, 7},
        {Fuss, Meter, 0.3048, 3.280839895013123, 6.999999999999999},
        {Yard, Meter, 0.9144, 1.0936132983377078, 7},
        {Meile, Meter, 1609.344, 0.0006213711922373339, 6.999999999999999},
        {Seemeile, Meter, 1852, 0.0005399568034557236, 7},
        {Kilogramm, Kilogramm, 1, 1, 7},
        {Unze, Kilogramm, 0.028349523125, 35.27396194958041, 7},
        {Pfund, Kilogramm, 0.45359237, 2.2046226218487757, 7},
        {Celsius, Celsius, 1, 1, 7},
        {Kelvin, Celsius, -272.15, 274.15, 7.000000000000023},
        {Fahrenheit, Celsius, -17.22222222222222, 33.8, 6.999999999999999},
        {Reaumur, Celsius, 1.25, 0.7999999999999987, 7}, // by way of 33.8 degrees Fahrenheit
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ConvertValue(1, c.unit, c.reference), c.oneInReference) << Name(c.unit);
        EXPECT_EQ(ConvertValue(1, c.reference, c.unit), c.oneReferenceInUnit) << Name(c.unit);
        EXPECT_EQ(ConvertValue(7, c.unit, c.unit), c.sevenThereAndBack) << Name(c.unit);
    }
}

TEST(ConvertValueTest, NothingOfAFailureCarriesOver)
{
    // The failure has to come first, and the next call repeats its units with a value that fits,
    // so that only something left behind could spoil it.
    EXPECT_THROW(ConvertValue(1e308, Kilometer, Millimeter), ConversionError);
    EXPECT_EQ(ConvertValue(1, Kilometer, Millimeter), 1e6);
    // Another family, whose conversion adds an offset as well as scaling.
    EXPECT_EQ(ConvertValue(1, Celsius, Fahrenheit), 33.8);
}

// The whole path of one keystroke: text in, text out.
TEST(KeystrokePathTest, ReadConvertWrite)
{
    const struct {
        const char *text;
        UnitTypeId from;
        UnitTypeId to;
        // At most three decimals, without trailing zeros. The exact tie 0.0625 goes up to "0,063",
        // not to the even "0,062", while 1,9995 comes out as "1,999".
        const char *shown;
    } cases[] = {
        {"1", Celsius, Celsius, "1"},        {"100", Celsius, Fahrenheit, "212"},
        {"100", Celsius, Reaumur, "80"},     {"1", Zoll, Zentimeter, "2,54"},
        {"1", Pfund, Kilogramm, "0,454"},    {"1", Meile, Kilometer, "1,609"},
        {"1", Unze, Pfund, "0,063"},         {"1,9995", Millimeter, Millimeter, "1,999"},
        {"0,0015", Kelvin, Kelvin, "0,001"}, {"0,0004", Meter, Meter, "0"},
        {"-40", Fahrenheit, Celsius, "-40"}, {"0", Kelvin, Fahrenheit, "-459,67"},
    };
    // One format serves both ends, so the comma is the decimal separator in the text read and in
    // the text written.
    const NumberFormat comma(",");
    for (const auto &c : cases)
        EXPECT_EQ(FormatNumber(ConvertValue(ReadNumber(c.text, comma), c.from, c.to), comma), c.shown)
            << c.text << " " << Name(c.from) << " to " << Name(c.to);
}

} // namespace
} // namespace conversion
