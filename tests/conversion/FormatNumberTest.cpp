#include "conversion/FormatWithDecimals.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>

namespace conversion {
namespace {

struct Written {
    double value;
    const char *text; // with "," as separator
};

// Each value is the double nearest to the literal.
const Written Cases[] = {
    {0, "0"},
    {-0.0, "0"},
    {1, "1"},
    {-2.5, "-2,5"},
    {12.5, "12,5"},
    {0.05, "0,05"},
    {0.0625, "0,063"}, // exact halves round away from zero
    {-0.0625, "-0,063"},
    {2.0005, "2,001"}, // double slightly above
    {1.0005, "1"}, // double slightly below
    {0.0195, "0,02"}, // below by less than half a unit of the 18th digit
    {0.0045, "0,004"}, // below by more than that
    {1.9995, "2"},
    {999.9995, "1000"},
    {9999.9995, "9999,999"},
    {0.0006, "0,001"},
    {0.0005, "0,001"},
    {0.0004, "0"},
    {0.0001, "0"},
    {-0.0003, "0"}, // no "-0"
    {0.00009, "0"},
    {-0.00001, "0"},
    {1e-310, "0"},
    {DBL_TRUE_MIN, "0"},
    {1000000, "1000000"},
    {1234567.8915, "1234567,891"},
    {12345678901234.567, "12345678901234,566"},
    {1000000000000000.25, "1000000000000000,25"},
    {1000000000000000.125, "1000000000000000,12"}, // 18th digit rounded ties to even
    {1234567890123456.789, "1234567890123456,75"},
    {123456789012345678.0, "123456789012345680"},
    {999999999999999872.0, "999999999999999872"},
    {-999999999999999872.0, "-999999999999999872"},
    {1e18, "1E18"},
    {-1.5e20, "-1,5E20"},
    {1.23456789012345678e20, "1,23456789012346E20"},
    {9.999999999999999e20, "1E21"},
    {1e100, "1E100"},
    {DBL_MAX, "1,79769313486232E308"},
    {-DBL_MAX, "-1,79769313486232E308"},
};

std::string WithFullStop(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

TEST(FormatNumberTest, WritesAtMostThreeDecimals)
{
    const NumberFormat comma(","), fullStop(".");
    for (const auto &c : Cases) {
        EXPECT_EQ(FormatNumber(c.value, comma), c.text) << "value " << c.value;
        EXPECT_EQ(FormatNumber(c.value, fullStop), WithFullStop(c.text)) << "value " << c.value;
    }
}

// The decimals are one setting: a copy with another count rounds at its own last decimal
// and writes everything that reaches it, the smallest values included.
TEST(FormatNumberTest, OtherDecimalCountsRoundAtTheirLastDecimal)
{
    const NumberFormat comma(",");
    const Written four[] = {
        {0.00005, "0,0001"},   {0.00009, "0,0001"},
        {-0.00005, "-0,0001"}, {0.00004, "0"},
        {0.00001, "0"},        {0.0625, "0,0625"},
        {0.12345, "0,1235"},   {1.00005, "1,0001"}, // double slightly above
        {2.00005, "2"}, // double slightly below
        {9.99995, "10"},       {1234567890123456.789, "1234567890123456,75"},
        {1e18, "1E18"},
    };
    for (const auto &c : four)
        EXPECT_EQ(FormatWithDecimals<4>(c.value, comma), c.text) << "value " << c.value;

    const Written none[] = {
        {0.5, "1"}, {-2.5, "-3"}, {0.4999999999999999, "0"}, {-0.4, "0"}, {0.05, "0"}, {9.99995, "10"},
    };
    for (const auto &c : none)
        EXPECT_EQ(FormatWithDecimals<0>(c.value, comma), c.text) << "value " << c.value;
}

} // namespace
} // namespace conversion
