/*
 * Computes the colour decisions that drawing code shares. Luminance underlies the contrast, the
 * dark test and the end a midpoint starts from, while Distinct compares raw channels. Repeated
 * questions are answered from small static caches keyed by the colours or the palette's cache key,
 * so changed colours are computed anew.
 */
#include "Shades.h"

#include "Recent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace look {

double Luminance(const QColor &colour)
{
    // Undoes the sRGB curve before weighting: grey 0x80 comes to about 0.22, not 0.5, and so is
    // not dark for IsDark.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double first = Luminance(a), second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool IsDark(const QColor &colour)
{
    static Recent<quint64, bool, 2> answers;
    return answers.Get(colour.rgba64(), [&colour] { return Luminance(colour) < 0.2; });
}

QColor Mix(const QColor &from, const QColor &to, double share)
{
    auto channel = [share](int start, int end) { return start + int(std::trunc((end - start) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QColor Midpoint(const QColor &a, const QColor &b)
{
    // Mix truncates toward its start: black to white gives 127, white to black 128. Starting from
    // the darker one gives 127 in either argument order.
    return Luminance(a) <= Luminance(b) ? Mix(a, b, 0.5) : Mix(b, a, 0.5);
}

bool Distinct(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())})
        >= 16;
}

QColor InkOn(const QColor &face, const QColor &ink)
{
    if (Contrast(face, ink) >= 4.5)
        return ink;
    // The better of the two reaches at least about 4.58, the lowest being on a face of luminance
    // near 0.18, so the limit above is met.
    return Contrast(face, Qt::black) >= Contrast(face, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

bool ShadesShow(const QPalette &palette)
{
    // Asked of a palette and, where its shades do not show, of the one in its visible shades.
    static Recent<std::array<quint64, 3>, bool, 2> answers;
    const QColor window = palette.color(QPalette::Window);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    return answers.Get({window.rgba64(), dark.rgba64(), light.rgba64()},
                       [&] { return Contrast(dark, window) >= 1.5 || Contrast(light, window) >= 1.5; });
}

QPalette WithVisibleShades(QPalette palette)
{
    // Asked of each field's palette (their fills differ), known by its contents' cache key.
    static Recent<qint64, QPalette, 4> answers;
    QPalette shaded = answers.Get(palette.cacheKey(), [&palette] {
        QPalette result = palette;
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            const auto colorGroup = QPalette::ColorGroup(group);
            // Each group uses its own text: on black, white text gives 127 and disabled grey 0x80
            // gives 64.
            const QColor shade =
                Midpoint(result.color(colorGroup, QPalette::Window), result.color(colorGroup, QPalette::WindowText));
            for (QPalette::ColorRole role :
                 {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
                result.setColor(colorGroup, role, shade);
        }
        return result;
    });
    // The cache key does not cover the current group, so the cached palette may carry an earlier
    // caller's.
    shaded.setCurrentColorGroup(palette.currentColorGroup());
    return shaded;
}

} // namespace look
