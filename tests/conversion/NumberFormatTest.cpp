/*
 * Checks which settings NumberFormat accepts as a decimal separator and that it falls back to a
 * full stop for the others. The first three tests look only at DecimalSeparator(), going from
 * accepted characters through broken UTF-8 to characters that already have a meaning in number
 * text. The last two pass the resulting format to ReadNumber and FormatNumber, to show that the
 * separator chosen is the one both use.
 */
#include "conversion/NumberFormat.h"
#include "conversion/ConversionError.h"
#include "conversion/NumberText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace conversion {
namespace {

struct Setting {
    const char *name;
    // A std::string, because the NUL row would be an empty string if it were passed as a C string.
    std::string setting;
    const char *separator;
};

// The limit is one character, not one byte: D9 AB is two bytes but the single code point U+066B.
// Two characters are refused even when each would do alone, as with ",,".
TEST(NumberFormatTest, TakesOneCharacterOfItsOwn)
{
    const Setting cases[] = {
        {"comma", ",", ","},
        {"full stop", ".", "."},
        {"Arabic decimal separator U+066B", "\xD9\xAB", "\xD9\xAB"},
        {"decimal separator key symbol U+2396, three bytes", "\xE2\x8E\x96", "\xE2\x8E\x96"},
        {"highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"no-break space, no blank of number text", "\xC2\xA0", "\xC2\xA0"},
        {"apostrophe", "'", "'"},
        {"empty", "", "."},
        {"two characters", ",,", "."},
        {"two letters", "ab", "."},
        {"character and comma", "\xD9\xAB,", "."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberFormat(c.setting).DecimalSeparator(), c.separator) << c.name;
    // Without an argument the format is the same as for an empty setting.
    EXPECT_EQ(NumberFormat().DecimalSeparator(), ".");
}

TEST(NumberFormatTest, MalformedUtf8GivesFullStop)
{
    // The overlong, surrogate and out-of-range rows have well-placed continuation bytes, so only
    // the decoded number rules them out. C0 AE carries the bits of 2E, the full stop, yet must
    // give the one-byte "."; F4 90 80 80 comes to 0x110000, one past the last code point. The
    // literal before "a" is split because a hex escape would take the a as another digit.
    const Setting cases[] = {
        {"lone lead byte", "\xC3", "."},
        {"lead byte of three, one continuation", "\xE2\x82", "."},
        {"lead byte of four, two continuations", "\xF0\x9F\x98", "."},
        {"stray continuation byte", "\xAB", "."},
        {"byte UTF-8 never uses", "\xFF", "."},
        {"lead byte followed by ASCII",
         "\xC3"
         "a",
         "."},
        {"character and stray continuation byte", "\xC3\xA4\xA4", "."},
        {"overlong full stop, two bytes", "\xC0\xAE", "."},
        {"overlong comma, three bytes", "\xE0\x80\xAC", "."},
        {"overlong euro sign, four bytes", "\xF0\x82\x82\xAC", "."},
        {"first surrogate U+D800", "\xED\xA0\x80", "."},
        {"last surrogate U+DFFF", "\xED\xBF\xBF", "."},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "."},
        {"five-byte form", "\xF8\x88\x80\x80\x80", "."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberFormat(c.setting).DecimalSeparator(), c.separator) << c.name;
}

TEST(NumberFormatTest, CharactersOfNumberTextGiveFullStop)
{
    // C2 85 is well-formed UTF-8, so it is refused for being a control character and not for its
    // encoding. C2 A0 in the first test is accepted, which puts the limit between the two.
    const Setting cases[] = {
        {"digit zero", "0", "."},
        {"digit two", "2", "."},
        {"digit nine", "9", "."},
        {"exponent E", "E", "."},
        {"exponent e", "e", "."},
        {"plus sign", "+", "."},
        {"minus sign", "-", "."},
        {"blank", " ", "."},
        {"tab", "\t", "."},
        {"line feed", "\n", "."},
        {"NUL", std::string(1, '\0'), "."},
        {"DEL", "\x7F", "."},
        {"C1 control U+0085", "\xC2\x85", "."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberFormat(c.setting).DecimalSeparator(), c.separator) << c.name;
}

// Settings that once made texts read two ways: each reads and writes as with ".".
TEST(NumberFormatTest, AmbiguousSettingsReadAndWriteAsFullStop)
{
    const struct {
        const char *name;
        std::string setting;
        const char *text;
        std::optional<double> value; // nullopt: refused
    } reads[] = {
        {"E: 1E5 is an exponent, not 1.5", "E", "1E5", 100000},
        {"e: 1e5 is an exponent", "e", "1e5", 100000},
        {"E: 1E18 as written", "E", "1E18", 1e18},
        {"digit: 205 is a number, not 2.5", "0", "205", 205},
        {"minus: 1-5 is refused, not 1.5", "-", "1-5", std::nullopt},
        {"minus: -5 is negative", "-", "-5", -5},
        {"plus: 1+5 is refused", "+", "1+5", std::nullopt},
        {"blank: 1 5 is refused", " ", "1 5", std::nullopt},
        {"blank: 5 with blanks around", " ", " 5 ", 5},
        {"tab: 1<tab>5 is refused", "\t", "1\t5", std::nullopt},
        {"lone lead byte: half a character is refused", "\xC3",
         "1\xC3"
         "5",
         std::nullopt},
        {"lone lead byte: full stop reads", "\xC3", "1.5", 1.5},
    };
    for (const auto &c : reads) {
        // Built outside the EXPECT_THROW, so an exception from the constructor cannot count as the
        // refusal expected of ReadNumber.
        const NumberFormat format(c.setting);
        // Asks whether a value is expected, not whether it is nonzero; an expected 0 would still
        // be compared.
        if (c.value)
            EXPECT_EQ(ReadNumber(c.text, format), *c.value) << c.name;
        else
            EXPECT_THROW(ReadNumber(c.text, format), ConversionError) << c.name;
    }

    const struct {
        const char *name;
        std::string setting;
        double value;
        const char *text;
    } writes[] = {
        {"E: 10^18 reads back as 10^18, not 1.18", "E", 1e18, "1E18"},
        {"E: 1.5E20", "E", 1.5e20, "1.5E20"},
        {"digit: 2.5 is not written 205", "2", 2.5, "2.5"},
        {"minus", "-", -2.5, "-2.5"},
        {"blank", " ", 1234.5, "1234.5"},
        {"lone lead byte: valid UTF-8 written", "\xC3", 0.25, "0.25"},
        {"surrogate: valid UTF-8 written", "\xED\xA0\x80", 0.25, "0.25"},
    };
    for (const auto &c : writes) {
        const NumberFormat format(c.setting);
        // The text is checked and then read back with the same format. Equality can be exact
        // because these values need no more than three decimals or are written in the E form with
        // few digits, so writing loses nothing.
        const std::string text = FormatNumber(c.value, format);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(ReadNumber(text, format), c.value) << c.name;
    }
}

TEST(NumberFormatTest, NonAsciiSeparatorReadsAndWrites)
{
    const NumberFormat arabic("\xD9\xAB");
    // The literal is split because 5 is a hex digit and would be taken into the escape before it.
    EXPECT_EQ(ReadNumber("1\xD9\xAB"
                         "5",
                         arabic),
              1.5);
    // The separator may open the mantissa: 0.5 times 10 gives 5.
    EXPECT_EQ(ReadNumber("\xD9\xAB"
                         "5E1",
                         arabic),
              5.0);
    EXPECT_EQ(FormatNumber(-2.5, arabic),
              "-2\xD9\xAB"
              "5");
    // An accepted separator replaces the full stop and does not merely add to it.
    EXPECT_THROW(ReadNumber("1.5", arabic), ConversionError);
    EXPECT_THROW(ReadNumber("1\xD9", arabic), ConversionError); // half of the separator
}

} // namespace
} // namespace conversion
