#include "DecimalSeparator.h"
namespace conversion {
static std::string separator = ".";
const std::string &DecimalSeparator() { return separator; }
void SetDecimalSeparator(std::string_view s) { separator = s.size() == 1 ? std::string(s) : "."; }
}
