#pragma once

#include <string>
#include <string_view>

namespace conversion {

// The locale's decimal separator, used alike for reading and for writing numbers. Held as
// the UTF-8 text of exactly one character. Starts as ".".
const std::string &DecimalSeparator();

// Takes the locale's setting: exactly one character is used as it is; a longer or an empty
// setting (or one that is not valid UTF-8) gives ".".
void SetDecimalSeparator(std::string_view localeSetting);

} // namespace conversion
