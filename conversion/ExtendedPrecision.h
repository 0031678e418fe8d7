#pragma once

#include "Extended.h"

#include <cstdint>

#if !defined(__x86_64__) && !defined(__i386__)
#error "long double arithmetic is expected on the x87 unit"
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

// While it lives, the x87 unit rounds every result to the full 64-bit significand, to
// nearest: the state the core's results are defined in. A thread may have another one (a bare
// Windows process starts at 53-bit precision, a library can leave any), so each entry point
// that computes in long double sets this one and gives the caller's back on the way out,
// thrown or not. The exception masks stay the caller's: nothing is unmasked here.
class ExtendedPrecision {
public:
    ExtendedPrecision() : caller_(ReadX87ControlWord())
    {
        const int own = (caller_ & ~PrecisionAndRounding) | FullPrecisionToNearest;
        LoadX87ControlWord(static_cast<X87ControlWord>(own));
    }
    ~ExtendedPrecision() { LoadX87ControlWord(caller_); }
    ExtendedPrecision(const ExtendedPrecision &) = delete;
    ExtendedPrecision &operator=(const ExtendedPrecision &) = delete;

private:
    static constexpr X87ControlWord PrecisionAndRounding = 0x0F00;
    static constexpr X87ControlWord FullPrecisionToNearest = 0x0300;

    X87ControlWord caller_;
};

} // namespace conversion
