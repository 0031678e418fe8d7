#pragma once

#include "LongDouble.h"

#include <cstdint>

#if !defined(__x86_64__)
#error "long double arithmetic is expected on the x87 unit, double arithmetic on SSE"
#endif

namespace conversion {

// The x87 control word: exception masks (bits 0-5), precision control (bits 8-9: 00 24-bit,
// 10 53-bit, 11 64-bit significand), rounding control (bits 10-11: 00 to nearest, 01 down,
// 10 up, 11 toward zero). It is per thread.
using X87ControlWord = std::uint16_t;

inline X87ControlWord ReadX87ControlWord()
{
    X87ControlWord word;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

inline void LoadX87ControlWord(X87ControlWord word)
{
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

// The SSE control and status register (MXCSR), for double arithmetic: exception flags (bits
// 0-5), masks (bits 7-12), rounding control (bits 13-14, as in the x87 word), flush to zero.
using SseControl = std::uint32_t;

inline SseControl ReadSseControl()
{
    SseControl control;
    asm volatile("stmxcsr %0" : "=m"(control) : : "memory");
    return control;
}

inline void LoadSseControl(SseControl control)
{
    asm volatile("ldmxcsr %0" : : "m"(control) : "memory");
}

// While it lives, the x87 unit rounds every result to the full 64-bit significand, to
// nearest, and SSE double arithmetic (reading a text) rounds to nearest too: the state the
// core's results are defined in. A thread may have another one (a bare Windows process starts
// at 53-bit precision, fesetround or a library can leave any), so each entry point that
// computes sets this one and gives the caller's back on the way out, thrown or not. The
// exception masks stay the caller's (nothing is unmasked here), and so do the SSE flags.
class ExtendedPrecision {
public:
    ExtendedPrecision() : x87_(ReadX87ControlWord()), sse_(ReadSseControl())
    {
        const int x87 = (x87_ & ~X87PrecisionAndRounding) | X87FullPrecisionToNearest;
        LoadX87ControlWord(static_cast<X87ControlWord>(x87));
        if (sse_ & SseRounding)
            LoadSseControl(sse_ & ~SseRounding);
    }
    ~ExtendedPrecision()
    {
        LoadX87ControlWord(x87_);
        // Only the rounding is given back: flags raised meanwhile stay raised, as they would
        // in the caller's own arithmetic.
        if (sse_ & SseRounding)
            LoadSseControl(ReadSseControl() | (sse_ & SseRounding));
    }
    ExtendedPrecision(const ExtendedPrecision &) = delete;
    ExtendedPrecision &operator=(const ExtendedPrecision &) = delete;

private:
    static constexpr X87ControlWord X87PrecisionAndRounding = 0x0F00;
    static constexpr X87ControlWord X87FullPrecisionToNearest = 0x0300;
    static constexpr SseControl SseRounding = 0x6000; // 00: to nearest

    X87ControlWord x87_;
    SseControl sse_;
};

} // namespace conversion
