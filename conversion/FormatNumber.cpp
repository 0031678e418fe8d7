/*
 * Instantiates the number-writing template at the one Decimals setting.
 */
#include "FormatWithDecimals.h"
#include "NumberFormat.h"
#include "NumberText.h"

#include <string>

namespace conversion {

std::string FormatNumber(double value, const NumberFormat &format)
{
    // With three decimals, -0.0004 becomes "0", without sign.
    return FormatWithDecimals<Decimals>(value, format);
}

} // namespace conversion
