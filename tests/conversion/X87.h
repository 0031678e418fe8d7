#pragma once

// The x87 unit as the tests' oracle for the core's extended arithmetic: its control and
// status words, the SSE control register, and a number type that computes on it. amd64 only.

#include "conversion/ConversionError.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#if !defined(__x86_64__)
#error "the x87 oracle needs amd64"
#endif

namespace conversion::x87 {

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double must be the 80-bit extended format");

// The x87 control word: exception masks (bits 0-5), precision control (bits 8-9: 00 24-bit,
// 10 53-bit, 11 64-bit significand), rounding control (bits 10-11: 00 to nearest, 01 down,
// 10 up, 11 toward zero). It is per thread.
using ControlWord = std::uint16_t;
// 64-bit significand, to nearest, every exception masked: the state the oracle computes in.
inline constexpr ControlWord Extended = 0x037F;

inline ControlWord ReadControlWord()
{
    ControlWord word;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

inline void LoadControlWord(ControlWord word)
{
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

// The x87 status word: exception flags (bits 0-5), stack fault (6), the summary of unmasked
// flags (7, mirrored in 15), the condition codes and the top of the register stack.
using StatusWord = std::uint16_t;

inline StatusWord ReadStatusWord()
{
    StatusWord word;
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

// While it lives, the x87 unit computes in the oracle's state; the caller's comes back after.
class ExtendedPrecision {
public:
    ExtendedPrecision() : caller_(ReadControlWord()) { LoadControlWord(Extended); }
    ~ExtendedPrecision() { LoadControlWord(caller_); }
    ExtendedPrecision(const ExtendedPrecision &) = delete;
    ExtendedPrecision &operator=(const ExtendedPrecision &) = delete;

private:
    ControlWord caller_;
};

// A long double on the x87 unit, with the operations the unit rules ask of a number type.
struct Number {
    long double value;

    constexpr explicit Number(double v) : value(v) {}
    constexpr explicit Number(int v) : value(v) {}
    constexpr explicit Number(long double v) : value(v) {}

    friend constexpr Number operator+(Number a, Number b) { return Number(a.value + b.value); }
    friend constexpr Number operator-(Number a, Number b) { return Number(a.value - b.value); }
    friend constexpr Number operator*(Number a, Number b) { return Number(a.value * b.value); }
    friend constexpr Number operator/(Number a, Number b) { return Number(a.value / b.value); }
    friend double RoundToDouble(Number n)
    {
        const double rounded = static_cast<double>(n.value);
        if (!std::isfinite(rounded))
            throw ConversionError("value out of range of a double");
        return rounded;
    }
};

} // namespace conversion::x87
