#pragma once

#include <string>
#include <string_view>

namespace conversion {

// How number text looks apart from its digits: the decimal separator, used alike for
// reading and for writing. It holds the UTF-8 text of one character that has no other role
// in number text, so that every text reads one way only.
class NumberFormat {
public:
    // "." as decimal separator.
    NumberFormat() = default;

    // From the locale's decimal-separator setting (UTF-8). A setting of exactly one
    // character is used as it is, unless that character already has a role in number text
    // or cannot be told from one: a digit "0" to "9", "E" or "e", "+" or "-", a blank
    // (space) or a control character (U+0000 to U+001F, U+007F to U+009F). Every other
    // setting gives ".": an empty or a longer one, and malformed UTF-8 (a lone or stray
    // byte, an overlong form, a surrogate, a code point above U+10FFFF).
    explicit NumberFormat(std::string_view decimalSeparatorSetting);

    const std::string &DecimalSeparator() const { return separator_; }

    friend bool operator==(const NumberFormat &, const NumberFormat &) = default;

private:
    std::string separator_ = ".";
};

} // namespace conversion
