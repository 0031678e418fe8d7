/*
 * Tests which settings the shared decimal separator takes and that ReadNumber and FormatNumber
 * both follow it, also when it is longer than one byte.
 */
#include "conversion/DecimalSeparator.h"
#include "conversion/NumberText.h"
#include "conversion/ConversionError.h"

#include <gtest/gtest.h>

namespace conversion {
namespace {

class DecimalSeparatorTest : public ::testing::Test {
protected:
    // The setting outlives a test, so it is put back here, where a failed check cannot skip it.
    void TearDown() override { SetDecimalSeparator("."); }
};

TEST_F(DecimalSeparatorTest, TakesOneCharacterAndFallsBackToFullStop)
{
    const struct {
        const char *setting;
        const char *separator;
    } cases[] = {
        {",", ","},
        {".", "."},
        {"\xD9\xAB", "\xD9\xAB"}, // U+066B ARABIC DECIMAL SEPARATOR
        {"", "."},
        {",,", "."},
        {"ab", "."},
        {"\xD9\xAB,", "."},
        {"\xAB", "."}, // a stray continuation byte is no character
    };
    for (const auto &c : cases) {
        // Each row starts from the comma, so a refused setting is seen to fall back to the full
        // stop and not to keep the previous separator.
        SetDecimalSeparator(",");
        SetDecimalSeparator(c.setting);
        EXPECT_EQ(DecimalSeparator(), c.separator) << "setting \"" << c.setting << '"';
    }
}

TEST_F(DecimalSeparatorTest, NonAsciiSeparatorReadsAndWrites)
{
    SetDecimalSeparator("\xD9\xAB");
    // The literal is in two parts because a hex escape takes in every hex digit that follows: the
    // 5 would become part of \xAB.
    EXPECT_EQ(ReadNumber("1\xD9\xAB" "5"), 1.5);
    EXPECT_EQ(ReadNumber("\xD9\xAB" "5E1"), 5.0);
    EXPECT_EQ(FormatNumber(-2.5), "-2\xD9\xAB" "5");
    EXPECT_THROW(ReadNumber("1.5"), ConversionError);
    EXPECT_THROW(ReadNumber("1\xD9"), ConversionError); // half of the separator
}

TEST_F(DecimalSeparatorTest, ChangeAppliesFromTheNextCall)
{
    SetDecimalSeparator(",");
    EXPECT_EQ(ReadNumber("1,5"), 1.5);
    EXPECT_EQ(FormatNumber(1.5), "1,5");
    SetDecimalSeparator(".");
    EXPECT_EQ(ReadNumber("1.5"), 1.5);
    EXPECT_THROW(ReadNumber("1,5"), ConversionError);
    EXPECT_EQ(FormatNumber(1.5), "1.5");
}

} // namespace
} // namespace conversion
