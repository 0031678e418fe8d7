#pragma once

#include "conversion/NumberFormat.h"

#include <string_view>

// The number format the window reads and writes with. It has "." as decimal separator until
// the program takes the locale's (ReadDecimalSeparator), at start and again whenever the
// system's settings change; a new one applies from the next result on.
const conversion::NumberFormat &CurrentNumberFormat();

// Makes conversion::NumberFormat(localeSetting) the current number format.
void SetDecimalSeparator(std::string_view localeSetting);
