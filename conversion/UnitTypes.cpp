#include "UnitTypes.h"
#include "ConversionError.h"
namespace conversion {
double ConvertValue(double, UnitTypeId, UnitTypeId) { throw ConversionError("not yet"); }
}
