#include "WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {

// The start of a stretch of `length` along a side from `start` to `end` (exclusive).
int FitAlong(int place, int length, int start, int end)
{
    if (length > end - start)
        return start;
    return std::clamp(place, start, end - length);
}

// How far a point lies from a rectangle, in steps along both axes; 0 inside.
int DistanceTo(const QRect &rect, const QPoint &point)
{
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx + dy;
}

} // namespace

namespace forms {

QPoint PlaceInside(const QRect &frame, const QRect &area)
{
    return {FitAlong(frame.left(), frame.width(), area.left(), area.left() + area.width()),
            FitAlong(frame.top(), frame.height(), area.top(), area.top() + area.height())};
}

QRect AvailableAreaAt(const QPoint &point)
{
    const QScreen *nearest = QGuiApplication::primaryScreen();
    int best = std::numeric_limits<int>::max();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const int distance = DistanceTo(screen->geometry(), point);
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest ? nearest->availableGeometry() : QRect();
}

} // namespace forms
