#include "DecimalSeparator.h"

#include <algorithm>

namespace conversion {

namespace {

std::string separator = ".";

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// One UTF-8 character: a lead byte followed only by continuation bytes. A locale may have
// a separator outside ASCII (for example the Arabic decimal separator U+066B).
bool IsOneCharacter(std::string_view text)
{
    return !text.empty() && !IsContinuationByte(text.front()) && text.size() <= 4 &&
           std::all_of(text.begin() + 1, text.end(), IsContinuationByte);
}

} // namespace

const std::string &DecimalSeparator()
{
    return separator;
}

void SetDecimalSeparator(std::string_view localeSetting)
{
    separator = IsOneCharacter(localeSetting) ? std::string(localeSetting) : std::string(".");
}

} // namespace conversion
