#include "NumberText.h"
#include "ConversionError.h"
namespace conversion {
double ReadNumber(std::string_view) { throw ConversionError("not yet"); }
}
