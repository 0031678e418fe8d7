#pragma once

#include <QPoint>
#include <QRect>

namespace forms {

// Where a window whose frame would cover `frame` opens on a screen whose free area (the
// screen without panels and docks) is `area`: at its own place where it lies whole inside;
// otherwise moved as little as makes it whole, edge to edge of the area. Along a side where
// it is larger than the area its top-left corner, and with it the title bar, starts at the
// area's edge.
QPoint PlaceInside(const QRect &frame, const QRect &area);

// The free area of the screen that holds the point, or of the screen nearest to it.
QRect AvailableAreaAt(const QPoint &point);

} // namespace forms
