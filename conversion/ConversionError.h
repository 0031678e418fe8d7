#pragma once

#include <stdexcept>

namespace conversion {

// The one failure of the core: text that is no number, a value out of the range of a
// double, or an impossible conversion. Callers show their own text; the message is for
// developers only.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace conversion
