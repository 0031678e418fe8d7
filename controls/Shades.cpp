#include "Shades.h"

#include <algorithm>
#include <cmath>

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
        const QColor window = palette.color(colorGroup, QPalette::Window);
        const QColor text = palette.color(colorGroup, QPalette::WindowText);
        const QColor shade((window.red() + text.red()) / 2, (window.green() + text.green()) / 2,
                           (window.blue() + text.blue()) / 2);
        for (QPalette::ColorRole role :
             {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            palette.setColor(colorGroup, role, shade);
    }
    return palette;
}

} // namespace controls
