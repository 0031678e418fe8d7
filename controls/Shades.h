#pragma once

#include <QColor>
#include <QPalette>

namespace controls {

// The contrast ratio of two colours, 1 (alike) to 21 (black and white).
double Contrast(const QColor &a, const QColor &b);
// Relative luminance, 0 (black) to 1 (white).
double Luminance(const QColor &colour);

// The ink, unless it could hardly be read on the face (a contrast under 4.5, as for body
// text): then black or white, whichever stands out more.
QColor InkOn(const QColor &face, const QColor &ink);

// Whether the palette's shades (Light, Dark), from which frames, bevels and outlines are
// drawn, stand out from the window; in a high-contrast palette they are the window's colour.
bool ShadesShow(const QPalette &palette);
// The palette with its shades half way between the window and its text.
QPalette WithVisibleShades(QPalette palette);

} // namespace controls
