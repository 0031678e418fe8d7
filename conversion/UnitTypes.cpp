/*
 * Binds the public conversion call to the rule templates, instantiated with Extended.
 */
#include "UnitTypes.h"

#include "Extended.h"
#include "UnitRules.h"

namespace conversion {

double ConvertValue(double value, UnitTypeId from, UnitTypeId to)
{
    return rules::Convert<Extended>(value, from, to);
}

} // namespace conversion
