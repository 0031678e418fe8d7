#include "NumberText.h"
namespace conversion {
std::string FormatNumber(double) { return "0"; }
}
