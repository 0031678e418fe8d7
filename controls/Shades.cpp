/*
 * Colour arithmetic for judging and adjusting what a style draws. Contrast and darkness are
 * decided on luminance, while Distinct compares raw channels. IsDark and ShadesShow keep their
 * last answer in static storage, keyed by the colours asked about, so a changed palette is noticed
 * without a reset.
 */
#include "Shades.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace controls {

double Luminance(const QColor &colour)
{
    // Undoes the sRGB gamma, as the weights below hold for linear light only: a channel of 0.5
    // becomes about 0.214.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double first = Luminance(a), second = Luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool IsDark(const QColor &colour)
{
    // Asked of the window's colour for every field the style draws: the last answer is kept.
    static std::optional<std::pair<quint64, bool>> last;
    const quint64 asked = colour.rgba64();
    if (!last || last->first != asked)
        last.emplace(asked, Luminance(colour) < 0.2);
    return last->second;
}

QColor Mix(const QColor &from, const QColor &to, double share)
{
    // Truncation leans towards the start: half way from 0 to 255 is 127, from 255 to 0 it is 128.
    auto channel = [share](int start, int end) { return start + int(std::trunc((end - start) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QColor Midpoint(const QColor &a, const QColor &b)
{
    // Starting from the darker colour makes the rounding independent of argument order wherever
    // the luminances differ.
    return Luminance(a) <= Luminance(b) ? Mix(a, b, 0.5) : Mix(b, a, 0.5);
}

bool Distinct(const QColor &a, const QColor &b)
{
    // One channel is enough: 255 against 240 differs by 15 and is too close, against 239 it
    // counts.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())})
        >= 16;
}

QColor InkOn(const QColor &face, const QColor &ink)
{
    if (Contrast(face, ink) >= 4.5)
        return ink;
    return Contrast(face, Qt::black) >= Contrast(face, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

bool ShadesShow(const QPalette &palette)
{
    // Asked for every primitive and control the style draws, nearly always of one palette: the
    // last answer is kept, with the three colours it depends on.
    struct Answer {
        std::array<quint64, 3> colours;
        bool show;
    };
    static std::optional<Answer> last;
    const QColor window = palette.color(QPalette::Window);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    const std::array<quint64, 3> asked{window.rgba64(), dark.rgba64(), light.rgba64()};
    if (!last || last->colours != asked)
        last = Answer{asked, Contrast(dark, window) >= 1.5 || Contrast(light, window) >= 1.5};
    return last->show;
}

QPalette WithVisibleShades(QPalette palette)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = QPalette::ColorGroup(group);
        const QColor shade =
            Midpoint(palette.color(colorGroup, QPalette::Window), palette.color(colorGroup, QPalette::WindowText));
        // All five become one colour, so bevels lose their light and dark sides; Window and
        // WindowText stay untouched, so a second call changes nothing.
        for (QPalette::ColorRole role :
             {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            palette.setColor(colorGroup, role, shade);
    }
    return palette;
}

} // namespace controls
