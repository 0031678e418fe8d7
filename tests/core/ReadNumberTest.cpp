/*
 * Fixes which texts ReadNumber accepts, the exact double each one gives and what it refuses with
 * ConversionError. The fixture sets the comma before each test and the full stop after it, as the
 * separator is shared state. Two limits are tested apart from each other: the range of a double
 * for the result, and a wider range for the mantissa read as an integer. Results are compared for
 * equality, so correct rounding is part of the contract.
 */
#include "conversion/ConversionError.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace conversion {
namespace {

class ReadNumberTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(","); }
    void TearDown() override { SetDecimalSeparator("."); }
};

struct Accepted {
    std::string text;
    double value;
};

TEST_F(ReadNumberTest, AcceptsTheGrammar)
{
    // An exponent without digits counts as 0, and a lone separator is a mantissa of 0. Results too
    // small for a double become 0 instead of an error. 9007199254740993 is 2^53 + 1, midway
    // between two doubles, so a single digit far behind the separator decides which one is taken.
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
        {"1E0003", 1000},
        {"0,1", 0.1},
        {"9007199254740993", 9007199254740992.0},        // halfway: ties to even
        {"9007199254740993,0000000001", 9007199254740994.0}, // just above halfway
        {"1,7976931348623158E308", DBL_MAX},              // below the overflow threshold
        {"4,9406564584124654E-324", 4.9406564584124654e-324}, // smallest subnormal
        {"1E-310", 1e-310},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0,000000000000000000000000000000000000001", 1e-39},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(ReadNumberTest, NegativeZeroKeepsItsSign)
{
    // -0 and 0 compare equal, so the sign has to be asked for separately. -1E-400 underflows to
    // zero and still keeps its minus.
    for (const char *text : {"-0", "-,", "-0E5", "-1E-400"}) {
        const double value = ReadNumber(text);
        EXPECT_EQ(value, 0) << text;
        EXPECT_TRUE(std::signbit(value)) << text;
    }
    EXPECT_FALSE(std::signbit(ReadNumber("1E-400")));
}

TEST_F(ReadNumberTest, RefusesEverythingElse)
{
    // The limit for rounding to DBL_MAX is about 1,79769313486231581E308: a mantissa ending in 8
    // is accepted above, the one ending in 9 is refused here. 0E5000 fails although its value
    // would be 0, while 0E4999 is accepted, so the exponent has a limit of its own. The string
    // built with a length of 2 keeps its zero byte, which a plain literal would lose.
    const std::string cases[] = {
        // out of range
        "1E0004999", "2E308", "1,8E308", "1,7976931348623159E308", "-2E308", "1E5000", "0E5000",
        "1E99999999999999999999",
        // no mantissa, lone signs and exponents
        "", "   ", "-", "+", "E5", "E", "-E5",
        // characters outside the grammar
        "12.5", "1.000", "1 000", "a", "abc", "INF", "NAN", "inf", "0x10", "1f", "1d",
        "\t5", "5\t", "\n5", "5\n", "\xC2\xA0" "5", std::string("5\0", 2), "ß", "\xC2\xBD", "5\xC2\xBD",
        "\xEF\xBC\x95", "\xFF", "1,5\xE2\x80\x8B",
        // misplaced blanks, signs, separators and exponents
        "- 5", "5 E3", "5E 3", "5E+ 3", "--5", "+-5", "-+5", "5-", "1,5,5", "1E3E3", "1E3,5", "1E+-3",
        "5 5",
    };
    for (const auto &text : cases)
        EXPECT_THROW(ReadNumber(text), ConversionError) << '"' << text << '"';
}

TEST_F(ReadNumberTest, FullStopSeparator)
{
    SetDecimalSeparator(".");
    EXPECT_EQ(ReadNumber("12.5"), 12.5);
    EXPECT_EQ(ReadNumber(".5E1"), 5);
    EXPECT_THROW(ReadNumber("12,5"), ConversionError);
}

// The mantissa as an integer must fit the extended format (about 1.19E4932), whatever the
// exponent makes of it.
TEST_F(ReadNumberTest, MantissaLimitedToTheExtendedRange)
{
    // A 1 with 4932 zeros is 1E4932 and fits; a 2 with as many zeros does not, although E-4932
    // would bring the value back to 2.
    const std::string zeros4932(4932, '0');
    EXPECT_EQ(ReadNumber("1" + zeros4932 + "E-4932"), 1);
    // Decimals count as digits of the integer, even zeros: this text is 1E4932 as a mantissa, and
    // one more zero makes it too large.
    EXPECT_EQ(ReadNumber("1," + zeros4932), 1);
    EXPECT_THROW(ReadNumber("2" + zeros4932 + "E-4932"), ConversionError);
    EXPECT_THROW(ReadNumber("1" + zeros4932 + "0E-4933"), ConversionError);
    EXPECT_THROW(ReadNumber("1," + zeros4932 + "0"), ConversionError);
    // Leading zeros are no significant digits.
    EXPECT_EQ(ReadNumber(std::string(100000, '0') + "1"), 1);
    // The 1 is the 301st decimal, so the value is 1E-301 * 1E301 = 1.
    EXPECT_EQ(ReadNumber("0," + std::string(300, '0') + "1E301"), 1);
}

TEST_F(ReadNumberTest, LongTextsAreAnsweredExactly)
{
    // Digits far beyond the 17th still decide the rounding.
    const std::string halfway = "9007199254740993";
    // The mantissa has 16 + 4900 digits and stays within the limit. The zeros leave an exact tie,
    // which goes to the even neighbour; the 1 at the end of the next text lifts it above the tie.
    EXPECT_EQ(ReadNumber(halfway + "," + std::string(4900, '0')), 9007199254740992.0);
    EXPECT_EQ(ReadNumber(halfway + "," + std::string(4900, '0') + "1"), 9007199254740994.0);
    // 4932 threes are about 3.3E4931 as an integer and fit. One more makes 3.3E4932, beyond
    // 1.19E4932.
    EXPECT_EQ(ReadNumber("0," + std::string(4932, '3')), 1.0 / 3);
    EXPECT_THROW(ReadNumber("0," + std::string(4933, '3')), ConversionError);
    // Past the extended range of the mantissa, however many digits follow.
    EXPECT_THROW(ReadNumber("0," + std::string(32766, '3')), ConversionError);
    EXPECT_THROW(ReadNumber(std::string(100000, '9')), ConversionError);
    // The number of blanks has no such limit, and a wrong character behind them is still found.
    EXPECT_THROW(ReadNumber(std::string(100000, ' ') + "x"), ConversionError);
    EXPECT_EQ(ReadNumber(std::string(100000, ' ') + "1" + std::string(100000, ' ')), 1);
}

TEST_F(ReadNumberTest, NothingOfAFailureCarriesOver)
{
    EXPECT_THROW(ReadNumber("2E308"), ConversionError);
    EXPECT_EQ(ReadNumber("1"), 1);
    EXPECT_EQ(FormatNumber(ReadNumber("1")), "1");
}

} // namespace
} // namespace conversion
