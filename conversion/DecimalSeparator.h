#pragma once

#include "NumberText.h"

#include <string>
#include <string_view>

namespace conversion {

// The locale's current number format, which the window reads and writes with. The program
// takes it at start and again when the system's settings change; until then it has ".".
const NumberFormat &CurrentNumberFormat();

// The current decimal separator: CurrentNumberFormat().DecimalSeparator().
const std::string &DecimalSeparator();

// Makes NumberFormat(localeSetting) the current number format.
void SetDecimalSeparator(std::string_view localeSetting);

} // namespace conversion
