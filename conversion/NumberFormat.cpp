#include "NumberFormat.h"

#include <optional>
#include <string_view>

namespace conversion {

namespace {

// The code point of a text that is exactly one well-formed UTF-8 character: a valid lead
// byte, its continuation bytes, the shortest form, no surrogate, at most U+10FFFF.
std::optional<char32_t> OneCharacter(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt; // a continuation byte, or a byte UTF-8 never uses
    }
    if (text.size() != length)
        return std::nullopt;
    for (char c : text.substr(1)) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (byte & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

// As a separator these would make a text read two ways ("1E5", "205", "1-5", "1 5") or
// hide the separator from the user.
bool HasRoleInNumberText(char32_t c)
{
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    return control || (c >= U'0' && c <= U'9') || c == U'E' || c == U'e' || c == U'+' || c == U'-' || c == U' ';
}

} // namespace

NumberFormat::NumberFormat(std::string_view decimalSeparatorSetting)
{
    const std::optional<char32_t> c = OneCharacter(decimalSeparatorSetting);
    if (c && !HasRoleInNumberText(*c))
        separator_ = decimalSeparatorSetting;
}

} // namespace conversion
