#include "conversion/ConversionError.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace conversion {
namespace {

const NumberFormat Comma(",");

// The mantissa taken as an integer must stay below the extended format's largest value
// (about 1.19E4932): a 1 with this many zeros is the largest power of ten it holds.
constexpr std::size_t ExtendedPowerOfTen = 4932;
// The longest text a line edit takes.
constexpr std::size_t LongestLineEdit = 32767;
// Far beyond anything the user can enter.
constexpr std::size_t Huge = 100000;

double Read(std::string_view text)
{
    return ReadNumber(text, Comma);
}

struct Accepted {
    std::string text;
    double value;
};

TEST(ReadNumberTest, AcceptsTheGrammar)
{
    const Accepted cases[] = {
        {"12,5", 12.5},
        {"  -12,5  ", -12.5},
        {"+3", 3},
        {"5,", 5},
        {",5", 0.5},
        {"-,5", -0.5},
        {",", 0},
        {"1E3", 1000},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2,5E-2", 0.025},
        {"5E", 5},
        {"5E+", 5},
        {"5e-", 5},
        {",E5", 0},
        {"+,E", 0},
        {"0E4999", 0},
        {"1E-400", 0},
        {"1E308", 1e308},
        {"007", 7},
        {"0100,0100", 100.01}, // zeros on both ends and on both sides of the separator
        {"1200,", 1200},
        {"000,000", 0},
        {"1E0003", 1000},
        {"0,1", 0.1},
        {"9007199254740993", 9007199254740992.0}, // halfway: ties to even
        {"9007199254740993,0000000001", 9007199254740994.0}, // just above halfway
        {"1,7976931348623158E308", DBL_MAX}, // below the overflow threshold
        {"4,9406564584124654E-324", 4.9406564584124654e-324}, // smallest subnormal
        {"1E-310", 1e-310},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0,000000000000000000000000000000000000001", 1e-39},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Read(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumberTest, NegativeZeroKeepsItsSign)
{
    for (const char *text : {"-0", "-,", "-0E5", "-1E-400"}) {
        const double value = Read(text);
        EXPECT_EQ(value, 0) << text;
        EXPECT_TRUE(std::signbit(value)) << text;
    }
    EXPECT_FALSE(std::signbit(Read("1E-400")));
}

TEST(ReadNumberTest, RefusesEverythingElse)
{
    const std::string cases[] = {
        // out of range
        "1E0004999",
        "2E308",
        "1,8E308",
        "1,7976931348623159E308",
        "-2E308",
        "1E5000",
        "0E5000",
        "1E99999999999999999999",
        // no mantissa, lone signs and exponents
        "",
        "   ",
        "-",
        "+",
        "E5",
        "E",
        "-E5",
        // characters outside the grammar
        "12.5",
        "1.000",
        "1 000",
        "a",
        "abc",
        "INF",
        "NAN",
        "inf",
        "0x10",
        "1f",
        "1d",
        "\t5",
        "5\t",
        "\n5",
        "5\n",
        "\xC2\xA0"
        "5",
        std::string("5\0", 2),
        "ß",
        "\xC2\xBD",
        "5\xC2\xBD",
        "\xEF\xBC\x95",
        "\xFF",
        "1,5\xE2\x80\x8B",
        // misplaced blanks, signs, separators and exponents
        "- 5",
        "5 E3",
        "5E 3",
        "5E+ 3",
        "--5",
        "+-5",
        "-+5",
        "5-",
        "1,5,5",
        "1E3E3",
        "1E3,5",
        "1E+-3",
        "5 5",
    };
    for (const auto &text : cases)
        EXPECT_THROW(Read(text), ConversionError) << '"' << text << '"';
}

TEST(ReadNumberTest, FullStopSeparator)
{
    const NumberFormat fullStop(".");
    EXPECT_EQ(ReadNumber("12.5", fullStop), 12.5);
    EXPECT_EQ(ReadNumber(".5E1", fullStop), 5);
    EXPECT_THROW(ReadNumber("12,5", fullStop), ConversionError);
}

TEST(ReadNumberTest, MantissaLimitedToTheExtendedRange)
{
    const std::string zeros(ExtendedPowerOfTen, '0');
    const std::string scaledBack = "E-" + std::to_string(ExtendedPowerOfTen);
    EXPECT_EQ(Read("1" + zeros + scaledBack), 1);
    EXPECT_EQ(Read("1," + zeros), 1);
    EXPECT_THROW(Read("2" + zeros + scaledBack), ConversionError);
    EXPECT_THROW(Read("1" + zeros + "0E-" + std::to_string(ExtendedPowerOfTen + 1)), ConversionError);
    EXPECT_THROW(Read("1," + zeros + "0"), ConversionError);
    // Leading zeros are no significant digits.
    EXPECT_EQ(Read(std::string(Huge, '0') + "1"), 1);
    EXPECT_EQ(Read("0," + std::string(300, '0') + "1E301"), 1);
}

TEST(ReadNumberTest, LongTextsAreAnsweredExactly)
{
    // Digits far beyond the 17th still decide the rounding, up to the last one the mantissa
    // may have.
    const std::string halfway = "9007199254740993";
    const std::string zeros(ExtendedPowerOfTen - halfway.size(), '0');
    EXPECT_EQ(Read(halfway + "," + zeros), 9007199254740992.0);
    EXPECT_EQ(Read(halfway + "," + zeros.substr(1) + "1"), 9007199254740994.0);
    // Any mantissa one digit shorter than the limit fits; one of 4,933 threes does not.
    EXPECT_EQ(Read("0," + std::string(ExtendedPowerOfTen, '3')), 1.0 / 3);
    EXPECT_THROW(Read("0," + std::string(ExtendedPowerOfTen + 1, '3')), ConversionError);
    // Past the extended range of the mantissa, however many digits follow.
    EXPECT_THROW(Read("0," + std::string(LongestLineEdit - 1, '3')), ConversionError);
    EXPECT_THROW(Read(std::string(Huge, '9')), ConversionError);
    EXPECT_THROW(Read(std::string(Huge, ' ') + "x"), ConversionError);
    EXPECT_EQ(Read(std::string(Huge, ' ') + "1" + std::string(Huge, ' ')), 1);
}

TEST(ReadNumberTest, NothingOfAFailureCarriesOver)
{
    EXPECT_THROW(Read("2E308"), ConversionError);
    EXPECT_EQ(Read("1"), 1);
    EXPECT_EQ(FormatNumber(Read("1"), Comma), "1");
}

} // namespace
} // namespace conversion
