#include "Shades.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace controls {

double Luminance(const QColor &colour)
{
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
    return Luminance(colour) < 0.2;
}

QColor Mix(const QColor &from, const QColor &to, double share)
{
    auto channel = [share](int start, int end) { return start + int(std::trunc((end - start) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QColor Midpoint(const QColor &a, const QColor &b)
{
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
    return Contrast(face, Qt::black) >= Contrast(face, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

bool ShadesShow(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    return Contrast(palette.color(QPalette::Dark), window) >= 1.5
        || Contrast(palette.color(QPalette::Light), window) >= 1.5;
}

QPalette WithVisibleShades(QPalette palette)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = QPalette::ColorGroup(group);
        const QColor shade =
            Midpoint(palette.color(colorGroup, QPalette::Window), palette.color(colorGroup, QPalette::WindowText));
        for (QPalette::ColorRole role :
             {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            palette.setColor(colorGroup, role, shade);
    }
    return palette;
}

} // namespace controls
