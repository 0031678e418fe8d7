// The core's share of one keystroke: read the input, convert, write the result. Beside it
// two baselines doing the same job with standard routines and none of our rules:
// (a) strtod, one multiplication, snprintf("%.17e"); (b) std::from_chars, one
// multiplication, std::to_chars(scientific, 17).
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"
#include "conversion/UnitTypes.h"

#include <benchmark/benchmark.h>

#include <cfenv>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace conversion;

struct Keystroke {
    const char *text; // as typed, with "," as separator
    UnitTypeId from;
    UnitTypeId to;
};

const std::vector<Keystroke> Typical = {
    {"1", Units::Celsius, Units::Fahrenheit},         {"100", Units::Celsius, Units::Reaumur},
    {"12,5", Units::Zoll, Units::Zentimeter},         {"-40", Units::Fahrenheit, Units::Celsius},
    {"1,9995", Units::Millimeter, Units::Millimeter}, {"2,5E-2", Units::Meile, Units::Kilometer},
    {"453,59237", Units::Pfund, Units::Kilogramm},    {"0,0625", Units::Unze, Units::Pfund},
};

// The same texts with "." for the baselines, which know no other separator.
std::vector<std::string> WithFullStops()
{
    std::vector<std::string> texts;
    for (const auto &k : Typical) {
        std::string text = k.text;
        for (char &c : text)
            if (c == ',')
                c = '.';
        texts.push_back(text);
    }
    return texts;
}

void BM_KeystrokePath(benchmark::State &state)
{
    const NumberFormat comma(",");
    std::size_t i = 0;
    for (auto _ : state) {
        const Keystroke &k = Typical[i++ % Typical.size()];
        std::string shown = FormatNumber(ConvertValue(ReadNumber(k.text, comma), k.from, k.to), comma);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_KeystrokePath);

// The same path for a caller that rounds upward: reading sets its own rounding for the
// library and gives the caller's back; the conversion computes in integers either way.
void BM_KeystrokePathFromUpwardCaller(benchmark::State &state)
{
    const int before = std::fegetround();
    std::fesetround(FE_UPWARD);
    BM_KeystrokePath(state);
    std::fesetround(before);
}
BENCHMARK(BM_KeystrokePathFromUpwardCaller);

void BM_BaselineStrtodSnprintf(benchmark::State &state)
{
    const auto texts = WithFullStops();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string &text = texts[i++ % texts.size()];
        const double value = std::strtod(text.c_str(), nullptr) * 1.8;
        char out[40];
        std::snprintf(out, sizeof out, "%.17e", value);
        std::string shown = out;
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_BaselineStrtodSnprintf);

void BM_BaselineFromCharsToChars(benchmark::State &state)
{
    const auto texts = WithFullStops();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string &text = texts[i++ % texts.size()];
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        value *= 1.8;
        char out[40];
        char *end = std::to_chars(out, out + sizeof out, value, std::chars_format::scientific, 17).ptr;
        std::string shown(out, static_cast<std::size_t>(end - out));
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_BaselineFromCharsToChars);

// Pasted texts up to the longest a line edit takes (32,767 characters): valid blanks
// around a digit, and a digit run that is refused once the mantissa leaves the range.
void BM_ReadLongText(benchmark::State &state, bool digits)
{
    const NumberFormat comma(",");
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string text = digits ? "0," + std::string(length - 2, '3')
                                    : std::string(length / 2, ' ') + "1" + std::string(length - length / 2 - 1, ' ');
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ReadNumber(text, comma));
        } catch (const std::exception &) {
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_ReadLongText, blanks, false)->RangeMultiplier(2)->Range(1024, 32767)->Complexity();
BENCHMARK_CAPTURE(BM_ReadLongText, digits, true)->RangeMultiplier(2)->Range(1024, 32767)->Complexity();

} // namespace
