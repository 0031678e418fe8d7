// Fuzzes reading and writing numbers. The first byte picks the decimal-separator setting;
// the rest is read as the text of the input field, and its first eight bytes as a double to
// write. Texts of 4,933 digits and more reach the mantissa limit, so the input limit is
// raised above the default 4,096 bytes (see CMakeLists.txt).
#include "conversion/ConversionError.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

using namespace conversion;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadAnyText(std::string_view text, const NumberFormat &format)
{
    try {
        Check(std::isfinite(ReadNumber(text, format)));
    } catch (const ConversionError &) {
    }
}

// What FormatNumber writes has at most Decimals decimals (15 digits in the E form), never
// "-0", and reads back to the value within the precision written.
void WriteAndReadBack(double value, const NumberFormat &format)
{
    if (!std::isfinite(value))
        return;
    const std::string text = FormatNumber(value, format);
    Check(text != "-0" && !text.empty());
    const std::string &separator = format.DecimalSeparator();
    const bool exponentForm = text.find('E') != std::string::npos;
    const std::size_t point = text.find(separator);
    if (point != std::string::npos) {
        const std::size_t end = exponentForm ? text.find('E') : text.size();
        const std::size_t decimals = end - point - separator.size();
        Check(decimals <= (exponentForm ? 14 : static_cast<std::size_t>(Decimals)));
    }

    double back = 0;
    try {
        back = ReadNumber(text, format);
    } catch (const ConversionError &) {
        // Only the E form next to the largest double rounds above it.
        Check(exponentForm && std::fabs(value) > 1.797693134862315e308);
        return;
    }
    const double magnitude = std::fabs(value);
    // Half a unit of the last decimal, and a little for the rounding of that figure.
    const double halfLastDecimal = 0.5 * std::pow(10.0, -Decimals) * (1 + 2e-7);
    const double tolerance = exponentForm ? magnitude * 1e-14 : halfLastDecimal + magnitude * 2.5e-16;
    Check(std::fabs(back - value) <= tolerance);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // ',' and '.' select themselves, so the seeds read naturally. The settings that would
    // make number text ambiguous, or are no UTF-8, must act as ".".
    static const std::string_view settings[] = {
        ",", ".", "\xD9\xAB", "", "E", "e", "5", "-", "+", " ", "\t", "\xC3", "\xED\xA0\x80",
    };
    const std::string_view setting = data[0] == ',' ? ","
        : data[0] == '.'                            ? "."
                                                    : settings[data[0] % std::size(settings)];
    const NumberFormat format(setting);
    // What a format holds is a setting that gives itself.
    Check(NumberFormat(format.DecimalSeparator()) == format);
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    ReadAnyText(text, format);

    double value = 0;
    if (text.size() >= sizeof value) {
        std::memcpy(&value, text.data(), sizeof value);
        WriteAndReadBack(value, format);
    }
    // Whatever was read is also written and read back.
    try {
        WriteAndReadBack(ReadNumber(text, format), format);
    } catch (const ConversionError &) {
    }
    return 0;
}
