#include "conversion/NearestRounding.h"

#if defined(__SSE_MATH__)
#include <xmmintrin.h>
#endif

namespace conversion {

namespace {

// Rounding to nearest, and (where the C library can tell) no exception unmasked. Where
// doubles are computed in SSE registers (amd64), glibc tells only of the x87 unit: the SSE
// control register is asked as well, its masks all set and its rounding to nearest.
bool IsUsual()
{
#if defined(__GLIBC__)
    bool usual = std::fegetround() == FE_TONEAREST && fegetexcept() == 0;
#if defined(__SSE_MATH__)
    constexpr unsigned SseMasksAndRounding = 0x7F80, SseDefault = 0x1F80;
    usual = usual && (_mm_getcsr() & SseMasksAndRounding) == SseDefault;
#endif
    return usual;
#else
    return false;
#endif
}

} // namespace

// The usual caller rounds to nearest with every exception masked; for it only the flags the
// call raised are cleared, which costs a fraction of saving and loading the whole
// environment (about 150 ns on amd64, as much as the rest of a keystroke's core path).
NearestRounding::NearestRounding() : callerFlags_(std::fetestexcept(FE_ALL_EXCEPT)), whole_(!IsUsual())
{
    if (whole_) {
        std::feholdexcept(&caller_);
        std::fesetround(FE_TONEAREST);
    }
}

NearestRounding::~NearestRounding()
{
    if (whole_) {
        std::fesetenv(&caller_);
        return;
    }
    const int raised = std::fetestexcept(FE_ALL_EXCEPT) & ~callerFlags_;
    if (raised != 0)
        std::feclearexcept(raised);
}

} // namespace conversion
