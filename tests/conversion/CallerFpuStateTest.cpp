#include "X87.h"

#include "conversion/ConversionError.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"
#include "conversion/UnitTypes.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace conversion {
namespace {

// States a caller may bring along: the x87 control word and the SSE rounding (fesetround
// sets both); every exception stays masked, as usual.
struct FpuState {
    const char *name;
    x87::ControlWord x87Control;
    x87::SseControl sseRounding;
};
const FpuState CallerStates[] = {
    {"53-bit, to nearest (a bare Windows process)", 0x027F, 0x0000},
    {"24-bit, to nearest", 0x007F, 0x0000},
    {"53-bit, downward", 0x067F, 0x2000},
    {"64-bit, upward", 0x0B7F, 0x4000},
    {"64-bit, toward zero", 0x0F7F, 0x6000},
    {"SSE alone upward", 0x037F, 0x4000},
};
constexpr FpuState DefaultState{"64-bit, to nearest", 0x037F, 0x0000};
constexpr x87::SseControl SseRounding = 0x6000;

// What the core made of one input: the bits of the double, or a failure; and the text
// written for it.
struct Outcome {
    bool failed = false;
    std::uint64_t bits = 0;
    std::string shown;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

Outcome Of(double value, const NumberFormat &format)
{
    Outcome outcome;
    std::memcpy(&outcome.bits, &value, sizeof value);
    outcome.shown = FormatNumber(value, format);
    return outcome;
}

Outcome Failed()
{
    Outcome outcome;
    outcome.failed = true;
    return outcome;
}

// Runs work in the caller's state `state`; the state must be the same afterwards. Nothing
// else happens in between, so that nothing but the core meets the state.
template <typename Work>
std::vector<Outcome> Under(const FpuState &state, Work work, bool &stateKept)
{
    const x87::ControlWord x87Before = x87::ReadControlWord();
    const x87::SseControl sseBefore = x87::ReadSseControl();
    const x87::SseControl callerSse = (sseBefore & ~SseRounding) | state.sseRounding;
    x87::LoadControlWord(state.x87Control);
    x87::LoadSseControl(callerSse);
    std::vector<Outcome> outcomes = work();
    stateKept =
        x87::ReadControlWord() == state.x87Control && (x87::ReadSseControl() & SseRounding) == state.sseRounding;
    x87::LoadControlWord(x87Before);
    x87::LoadSseControl(sseBefore);
    return outcomes;
}

// Compares the outcomes under each caller state with those under the default state, and
// names the first few inputs that differ. Returns those of the default state.
template <typename Work>
std::vector<Outcome> ExpectTheSameUnderEveryState(Work work, const std::vector<std::string> &inputs)
{
    bool stateKept = false;
    const std::vector<Outcome> expected = Under(DefaultState, work, stateKept);
    EXPECT_EQ(expected.size(), inputs.size());
    for (const auto &state : CallerStates) {
        const std::vector<Outcome> outcomes = Under(state, work, stateKept);
        EXPECT_TRUE(stateKept) << state.name << ": the caller's state is not given back";
        if (outcomes.size() != expected.size())
            continue;
        std::size_t differing = 0;
        std::string first;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (outcomes[i] == expected[i])
                continue;
            if (++differing <= 3)
                first += "\n  " + inputs[i].substr(0, 60) + (inputs[i].size() > 60 ? "..." : "") + ": "
                    + (expected[i].failed ? "fails" : expected[i].shown) + " becomes "
                    + (outcomes[i].failed ? "fails" : outcomes[i].shown);
        }
        EXPECT_EQ(differing, 0u) << state.name << " changes " << differing << " of " << outcomes.size()
                                 << " outcomes, among them:" << first;
    }
    return expected;
}

const std::vector<UnitTypeId> Families[] = {
    {Units::Millimeter, Units::Zentimeter, Units::Meter, Units::Kilometer, Units::Zoll, Units::Fuss, Units::Yard,
     Units::Meile, Units::Seemeile},
    {Units::Kilogramm, Units::Unze, Units::Pfund},
    {Units::Celsius, Units::Kelvin, Units::Fahrenheit, Units::Reaumur},
};

// Values as typed (a few digits, some decimals) and doubles spread over the whole range, the
// overflow limits included.
std::vector<double> SweepValues()
{
    std::mt19937_64 random(15);
    std::vector<double> values;
    for (int i = 0; i < 500; ++i) {
        const auto thousandths = static_cast<std::int64_t>(random() % 20000001) - 10000000;
        values.push_back(static_cast<double>(thousandths) / 1000);
    }
    for (int i = 0; i < 500; ++i) {
        const std::uint64_t sign = random() % 2 << 63;
        const std::uint64_t exponent = random() % 2047 << 52; // 0 to 2046: no infinity or NaN
        const std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t bits = sign | exponent | fraction;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    return values;
}

// Every pair of units of a family, the same unit included, over the sweep.
TEST(CallerFpuStateTest, ConversionsDoNotDependOnTheCallersState)
{
    struct Conversion {
        double value;
        UnitTypeId from;
        UnitTypeId to;
    };
    std::vector<Conversion> conversions;
    std::vector<std::string> inputs;
    for (double value : SweepValues())
        for (const auto &family : Families)
            for (UnitTypeId from : family)
                for (UnitTypeId to : family) {
                    conversions.push_back({value, from, to});
                    char text[64];
                    std::snprintf(text, sizeof text, "%a from %d to %d", value, from, to);
                    inputs.push_back(text);
                }

    const NumberFormat comma(",");
    ExpectTheSameUnderEveryState(
        [&] {
            std::vector<Outcome> outcomes;
            for (const Conversion &c : conversions) {
                try {
                    outcomes.push_back(Of(ConvertValue(c.value, c.from, c.to), comma));
                } catch (const ConversionError &) {
                    outcomes.push_back(Failed());
                }
            }
            return outcomes;
        },
        inputs);
}

// The mantissa limit is checked in extended precision: texts of 4,933 digits up to the
// largest extended value read, those above it do not. Shorter texts are rounded to double
// by the library, partly with SSE arithmetic.
TEST(CallerFpuStateTest, TextsDoNotDependOnTheCallersState)
{
    char largest[5000];
    std::snprintf(largest, sizeof largest, "%.0Lf", LDBL_MAX);
    const std::string digits = largest;
    ASSERT_EQ(digits.size(), 4933u);

    // The largest value's first 19 digits, stepped down and a little up; the rest as they are.
    constexpr std::uint64_t Below = 400, Above = 10;
    const std::uint64_t leading = std::stoull(digits.substr(0, 19));
    std::vector<std::string> inputs;
    for (std::uint64_t step = 0; step < Below; ++step)
        inputs.push_back("0," + std::to_string(leading - step) + digits.substr(19));
    for (std::uint64_t step = 1; step <= Above; ++step)
        inputs.push_back("0," + std::to_string(leading + step) + digits.substr(19));
    // And texts as typed, with up to 20 significant digits.
    for (const char *text : {"1", "-40", "12,5", "0,1", "2,5E-2", "453,59237", "1,9995", "1E308", "-2E308"})
        inputs.push_back(text);
    std::mt19937_64 random(15);
    for (int i = 0; i < 20000; ++i)
        inputs.push_back(std::to_string(random() % 100000000) + "," + std::to_string(random() % 1000000000000));

    const NumberFormat comma(",");
    const std::vector<Outcome> expected = ExpectTheSameUnderEveryState(
        [&] {
            std::vector<Outcome> outcomes;
            for (const std::string &text : inputs) {
                try {
                    outcomes.push_back(Of(ReadNumber(text, comma), comma));
                } catch (const ConversionError &) {
                    outcomes.push_back(Failed());
                }
            }
            return outcomes;
        },
        inputs);
    // The steps straddle the limit: the lowest text reads, those above the largest value fail.
    ASSERT_EQ(expected.size(), inputs.size());
    EXPECT_FALSE(expected[Below - 1].failed);
    for (std::size_t i = Below; i < Below + Above; ++i)
        EXPECT_TRUE(expected[i].failed) << i;
}

// Reading a text may raise flags in the library (an overflow it reports, inexact results);
// the caller finds its own as they were, whether it had any or not.
TEST(CallerFpuStateTest, TheCallersFlagsStayAsTheyWereAndNoneOfTheCoresAreLeft)
{
    constexpr x87::StatusWord X87Flags = 0x3F;
    constexpr x87::SseControl SseDivideByZero = 0x0004;
    for (const bool callerHasFlags : {false, true}) {
        SCOPED_TRACE(callerHasFlags ? "caller with flags" : "caller without flags");
        std::feclearexcept(FE_ALL_EXCEPT);
        if (callerHasFlags) {
            std::feraiseexcept(FE_UNDERFLOW);
            x87::LoadSseControl(x87::ReadSseControl() | SseDivideByZero);
            ASSERT_NE(x87::ReadStatusWord() & X87Flags, 0);
        }
        const x87::StatusWord x87Flags = x87::ReadStatusWord() & X87Flags;
        const x87::SseControl sse = x87::ReadSseControl();
        EXPECT_THROW(ConvertValue(1e308, Units::Kilometer, Units::Millimeter), ConversionError);
        EXPECT_THROW(ReadNumber("2E308", NumberFormat(",")), ConversionError);
        EXPECT_EQ(ConvertValue(12.5, Units::Zoll, Units::Zentimeter), 31.75);
        EXPECT_EQ(x87::ReadStatusWord() & X87Flags, x87Flags);
        EXPECT_EQ(x87::ReadSseControl(), sse);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

// A caller that has unmasked overflow (inherited, or left by a library) gets the core's
// failure, not SIGFPE, and its masks back, with no flag of the core's pending that would trap
// on its next instruction. In a child process, so that nothing else runs unmasked.
TEST(CallerFpuStateDeathTest, ACallerWithOverflowUnmaskedGetsTheFailureAndItsMasksBack)
{
    EXPECT_EXIT(
        {
            std::feclearexcept(FE_ALL_EXCEPT);
            // Overflow unmasked in both units, as feenableexcept(FE_OVERFLOW) does on glibc
            // (MinGW has no such call).
            x87::LoadControlWord(x87::ReadControlWord() & ~0x08);
            x87::LoadSseControl(x87::ReadSseControl() & ~0x0400);
            int failures = 0;
            try {
                ConvertValue(1e308, Units::Kilometer, Units::Millimeter);
            } catch (const ConversionError &) {
                ++failures;
            }
            try {
                ReadNumber("2E308", NumberFormat(","));
            } catch (const ConversionError &) {
                ++failures;
            }
            // The caller's own x87 and SSE arithmetic goes on.
            volatile long double extended = 3;
            extended = extended * 2;
            volatile double plain = 3;
            plain = plain * 2;
            const bool masksBack = (x87::ReadControlWord() & 0x3F) == (0x3F & ~0x08)
                && (x87::ReadSseControl() & 0x1F80) == (0x1F80 & ~0x0400);
            std::exit(failures == 2 && masksBack && !std::fetestexcept(FE_OVERFLOW) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace conversion
