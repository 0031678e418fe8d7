#pragma once

#include <cfenv>

namespace conversion {

// While it lives, double arithmetic rounds to nearest and raises no exception that traps;
// afterwards the caller's floating-point environment is as it was: its rounding, its masks and
// its flags, without those raised in between. For the one library call that computes in
// doubles (reading a short text), whose result would otherwise follow a thread's rounding
// mode (fesetround, or a library that left one) or trap where exceptions are unmasked.
//
// How the environment is saved and restored depends on the C library, so the constructor and
// destructor live in a file per system (posix/, windows/), chosen by the build.
class NearestRounding {
public:
    NearestRounding();
    ~NearestRounding();
    NearestRounding(const NearestRounding &) = delete;
    NearestRounding &operator=(const NearestRounding &) = delete;

private:
    int callerFlags_ = 0;
    bool whole_ = false;
    std::fenv_t caller_;
    // The SSE control and status register, where the C library's environment does not
    // carry it whole.
    unsigned sseState_ = 0;
};

} // namespace conversion
