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

// The x87 status word: exception flags (bits 0-5), stack fault (6), the summary of unmasked
// flags that makes the next x87 instruction trap (7, mirrored in 15), the condition codes and
// the top of the register stack.
using X87StatusWord = std::uint16_t;

inline X87StatusWord ReadX87StatusWord()
{
    X87StatusWord word;
    asm volatile("fnstsw %0" : "=m"(word) : : "memory");
    return word;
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
// nearest, SSE double arithmetic (reading a text) rounds to nearest too, and every
// floating-point exception of both is masked: the state the core's results are defined in,
// where an overflow is a value the core checks (RoundToDouble), not a signal. A thread may
// have another one (a bare Windows process starts at 53-bit precision, fesetround or a
// library can leave any, a process can inherit unmasked exceptions), so each entry point that
// computes sets this one and gives the caller's back on the way out, thrown or not: its
// precision, rounding and masks, and its exception flags as they were, without those the core
// raised (an unmasked one left pending would trap on the caller's next x87 instruction).
class FpuGuard {
public:
    FpuGuard() : x87Control_(ReadX87ControlWord()), x87Flags_(ReadX87StatusWord() & X87Flags), sse_(ReadSseControl())
    {
        LoadX87ControlWord(static_cast<X87ControlWord>((x87Control_ & ~X87Settings) | X87CoreSettings));
        const SseControl sse = (sse_ & ~SseSettings) | SseCoreSettings;
        if (sse != sse_)
            LoadSseControl(sse);
    }
    ~FpuGuard()
    {
        if ((ReadX87StatusWord() & X87Flags) != x87Flags_)
            RestoreX87Flags();
        LoadX87ControlWord(x87Control_);
        if (ReadSseControl() != sse_)
            LoadSseControl(sse_);
    }
    FpuGuard(const FpuGuard &) = delete;
    FpuGuard &operator=(const FpuGuard &) = delete;

private:
    // Precision, rounding and masks; the core's: 64-bit, to nearest, all masked.
    static constexpr X87ControlWord X87Settings = 0x0F3F;
    static constexpr X87ControlWord X87CoreSettings = 0x033F;
    // The exception flags, stack fault and summary bits of the status word.
    static constexpr X87StatusWord X87Flags = 0x80FF;
    // Masks and rounding; the core's: all masked, to nearest. Flush to zero stays the caller's.
    static constexpr SseControl SseSettings = 0x7F80;
    static constexpr SseControl SseCoreSettings = 0x1F80;

    // The status word can only be written whole, with the environment around it; the
    // environment is stored and loaded as it stands, so the register stack is left alone.
    void RestoreX87Flags() const
    {
        if (x87Flags_ == 0) {
            asm volatile("fnclex" : : : "memory");
            return;
        }
        struct {
            std::uint32_t control, status, rest[5];
        } environment;
        asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
        environment.status = (environment.status & ~std::uint32_t{X87Flags}) | x87Flags_;
        asm volatile("fldenv %0" : : "m"(environment) : "memory");
    }

    X87ControlWord x87Control_;
    X87StatusWord x87Flags_;
    SseControl sse_;
};

} // namespace conversion
