/*
 * Holds one replaceable number format, shared by all callers.
 */
#include "CurrentNumberFormat.h"

namespace {

conversion::NumberFormat current;

} // namespace

const conversion::NumberFormat &CurrentNumberFormat()
{
    return current;
}

void SetDecimalSeparator(std::string_view localeSetting)
{
    // Assigned in place, so references returned earlier see the new format.
    current = conversion::NumberFormat(localeSetting);
}
