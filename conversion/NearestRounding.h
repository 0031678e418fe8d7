#pragma once

#include <cfenv>

namespace conversion {

// While it lives, double arithmetic rounds to nearest and raises no exception (every one
// masked, its flags cleared); afterwards the caller's floating-point environment is back as
// it was: its rounding, its masks and its own flags, without those raised in between. For
// the few library calls that compute in doubles (reading a short text): a thread may run
// with another rounding (fesetround, a library that left one) or with exceptions unmasked.
class NearestRounding {
public:
    NearestRounding()
    {
        std::feholdexcept(&caller_);
        std::fesetround(FE_TONEAREST);
    }
    ~NearestRounding() { std::fesetenv(&caller_); }
    NearestRounding(const NearestRounding &) = delete;
    NearestRounding &operator=(const NearestRounding &) = delete;

private:
    std::fenv_t caller_;
};

} // namespace conversion
