// Runs the core over seeded conversions and texts and prints what it made, as counts and one
// digest: two architectures that print the same lines computed the same bits. With --x87
// (amd64), it also holds every conversion and every long mantissa against the x87 unit.
//
//   conversion_differential [--values N] [--seed S] [--x87]
//
// Each value is converted between every pair of units of every family (106 conversions),
// the result written by FormatNumber; each also gives a text for ReadNumber.
#include "Differential.h"

#if defined(__x86_64__)
#include "X87.h"

#include "conversion/UnitRules.h"
#endif

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace conversion;
using namespace conversion::differential;

namespace {

// A run without arguments converts 10,000 values from seed 23, so two machines started plainly can
// be compared line for line.
struct Options {
    std::uint64_t values = 10000;
    std::uint64_t seed = 23;
    bool x87 = false;
};

// Ends the process with status 2 on bad usage, which keeps it apart from the status 1 that main
// returns for x87 differences. A repeated option overwrites the earlier one.
Options Parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        // The bound on i lets a final "--values" without its number fall through to the usage
        // message instead of reading past the arguments.
        if (!std::strcmp(argv[i], "--values") && i + 1 < argc)
            options.values = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--x87"))
            options.x87 = true;
        else {
            std::fprintf(stderr, "usage: %s [--values N] [--seed S] [--x87]\n", argv[0]);
            std::exit(2);
        }
    }
#if !defined(__x86_64__)
    // Refused rather than ignored, so that a run on another architecture cannot pass for one that
    // compared.
    if (options.x87) {
        std::fprintf(stderr, "--x87 needs amd64\n");
        std::exit(2);
    }
#endif
    return options;
}

#if defined(__x86_64__)
// Rebuilds the mantissa as an integer in long double, skipping the two characters before its
// decimals; the rest must be digits. Infinity is sticky, since infinity times 10 plus a digit
// stays infinite, so testing once at the end is enough. With 4,933 digits, one beginning 11 fits
// below about 1.19E4932 and one beginning 12 does not.
bool X87MantissaOverflows(const std::string &text)
{
    const x87::ExtendedPrecision precision;
    // Being volatile, m is loaded and stored at each step, while the oracle's control word is in
    // force.
    volatile long double m = 0;
    for (char c : text.substr(2))
        m = m * 10 + (c - '0');
    return __builtin_isinf(m);
}
#endif

} // namespace

int main(int argc, char **argv)
{
    const Options options = Parse(argc, argv);
    const NumberFormat comma(",");
    const auto pairs = UnitPairs();
    Values values(options.seed);
    // The three streams are seeded S, S + 1 and S + 2, so a change in how many numbers one draws
    // leaves the others as they were.
    std::mt19937_64 texts(options.seed + 1);
    Digest digest;
    std::array<std::uint64_t, KindNames.size()> conversions{}, failures{}, differing{};
    std::uint64_t textCount = 0, textFailures = 0, x87Compared = 0;

    for (std::uint64_t n = 0; n < options.values; ++n) {
        // The kind is taken before Next() is called, and all conversions of this value are counted
        // under it.
        const auto kind = static_cast<std::size_t>(values.NextKind());
        const double value = values.Next();
        for (const auto &[from, to] : pairs) {
            const Outcome outcome = Run([&] { return ConvertValue(value, from, to); });
            ++conversions[kind];
            digest.Add(outcome);
            if (outcome.failed)
                ++failures[kind];
            else
                digest.Add(FormatNumber(FromBits(outcome.bits), comma));
#if defined(__x86_64__)
            if (options.x87) {
                // Built only after the core has its outcome and dropped at the end of this block,
                // so the core computes and formats under the caller's control word.
                const x87::ExtendedPrecision precision;
                const Outcome oracle = Run([&] { return rules::Convert<x87::Number>(value, from, to); });
                ++x87Compared;
                // The increment stands behind the &&, so it counts each mismatch and no match,
                // while only the first five of a kind are printed. %a shows the exact bits.
                if (!(oracle == outcome) && ++differing[kind] <= 5)
                    std::printf("x87 differs: %a from %d to %d: %s%a, x87 %s%a\n", value, from, to,
                                outcome.failed ? "fails " : "", FromBits(outcome.bits), oracle.failed ? "fails " : "",
                                FromBits(oracle.bits));
            }
#endif
        }
        // Two declarators are evaluated in order, r before s. Drawn inside the argument list of
        // TextOf, their order would be up to the compiler, and the digest could differ between
        // equal cores.
        const std::uint64_t r = texts(), s = texts();
        const Outcome read = Run([&] { return ReadNumber(TextOf(r, s), comma); });
        ++textCount;
        textFailures += read.failed ? 1 : 0;
        digest.Add(read);
    }

    // Texts of 4,933 digits, one per thousand values: their reading checks the mantissa in
    // extended precision digit by digit.
    std::uint64_t longCount = 0, longFailures = 0, longDiffering = 0;
    std::mt19937_64 longTexts(options.seed + 2);
    // The + 1 gives at least one long text even for few values: 10,000 values make 11, and 500
    // make 1.
    for (std::uint64_t n = 0; n < options.values / 1000 + 1; ++n) {
        const std::string text = LongMantissa(longTexts);
        const Outcome read = Run([&] { return ReadNumber(text, comma); });
        ++longCount;
        longFailures += read.failed ? 1 : 0;
        digest.Add(read);
#if defined(__x86_64__)
        // A failed read is taken to mean an overflowing mantissa, so both sides must agree on
        // failure alone; the value read is left to the digest.
        if (options.x87 && read.failed != X87MantissaOverflows(text) && ++longDiffering <= 5)
            std::printf("x87 differs on a long mantissa beginning %s\n", text.substr(0, 30).c_str());
#endif
    }

    std::uint64_t total = 0, totalFailures = 0, totalDiffering = 0;
    for (std::size_t k = 0; k < KindNames.size(); ++k) {
        // The casts match %llu, because std::uint64_t is unsigned long on some targets and
        // unsigned long long on others.
        std::printf("%-26s %12llu conversions, %11llu failures\n", KindNames[k],
                    static_cast<unsigned long long>(conversions[k]), static_cast<unsigned long long>(failures[k]));
        total += conversions[k];
        totalFailures += failures[k];
        totalDiffering += differing[k];
    }
    std::printf("%-26s %12llu conversions, %11llu failures\n", "all", static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(totalFailures));
    std::printf("%-26s %12llu texts,       %11llu failures\n", "short texts",
                static_cast<unsigned long long>(textCount), static_cast<unsigned long long>(textFailures));
    std::printf("%-26s %12llu texts,       %11llu failures\n", "4,933-digit mantissas",
                static_cast<unsigned long long>(longCount), static_cast<unsigned long long>(longFailures));
    // Only the core's results enter the digest, so it is the same with and without --x87.
    std::printf("digest %016llx\n", static_cast<unsigned long long>(digest.Value()));
    if (options.x87) {
        std::printf("x87: %llu conversions compared, %llu differ; %llu long mantissas compared, %llu differ\n",
                    static_cast<unsigned long long>(x87Compared), static_cast<unsigned long long>(totalDiffering),
                    static_cast<unsigned long long>(longCount), static_cast<unsigned long long>(longDiffering));
        // Only the x87 comparison can make the run fail; without it the status is 0 and the
        // printed lines have to be compared.
        return totalDiffering == 0 && longDiffering == 0 ? 0 : 1;
    }
    return 0;
}
