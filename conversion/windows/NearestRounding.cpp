#include "conversion/NearestRounding.h"

#include <xmmintrin.h>

namespace conversion {

namespace {

// MXCSR: the six exception masks (bits 7-12) all set, rounding (bits 13-14) to nearest, and
// no flags (bits 0-5).
constexpr unsigned SseMasks = 0x1F80, SseRounding = 0x6000, SseFlags = 0x3F;

} // namespace

// MinGW-w64's environment functions save and restore the x87 unit, where amd64 Windows
// computes no doubles, and set the SSE register, where it does, to a default of their own:
// fesetenv left a caller's upward rounding as rounding to nearest. So the x87 unit goes
// through them and the SSE register is kept here, whole, as the caller had it.
NearestRounding::NearestRounding() : sseState_(_mm_getcsr())
{
    std::feholdexcept(&caller_);
    std::fesetround(FE_TONEAREST);
    _mm_setcsr((sseState_ & ~(SseRounding | SseFlags)) | SseMasks);
}

NearestRounding::~NearestRounding()
{
    std::fesetenv(&caller_);
    _mm_setcsr(sseState_);
}

} // namespace conversion
