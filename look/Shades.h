#pragma once

#include <QColor>
#include <QPalette>

// The colour rules of the controls and of the style, each fact in one place: how light a
// colour is, when it counts as dark, how two colours are mixed, when two surfaces are told
// apart, which ink reads on a face, and when a palette's shades show.
namespace look {

// Relative luminance, 0 (black) to 1 (white).
double Luminance(const QColor &colour);
// The contrast ratio of two colours, 1 (alike) to 21 (black and white).
double Contrast(const QColor &a, const QColor &b);

// Whether a colour counts as dark (a palette's window, a button's face): a relative luminance
// under 0.2.
bool IsDark(const QColor &colour);

// `from` moved `share` of the way to `to`, each channel's step rounded toward `from`.
QColor Mix(const QColor &from, const QColor &to, double share);
// Half way between two colours, from the darker one.
QColor Midpoint(const QColor &a, const QColor &b);

// Whether two surfaces are told apart at a glance: a channel differs by 16 or more. A thin line
// needs more than that to be seen (ShadesShow).
bool Distinct(const QColor &a, const QColor &b);

// The ink, unless it could hardly be read on the face (a contrast under 4.5, as for body
// text): then black or white, whichever stands out more.
QColor InkOn(const QColor &face, const QColor &ink);

// Whether the palette's shades (Light, Dark), from which frames, bevels and outlines are
// drawn, stand out from the window (a contrast of 1.5 for either); in a high-contrast palette
// they are the window's colour.
bool ShadesShow(const QPalette &palette);
// The palette with its shades half way between the window and its text.
QPalette WithVisibleShades(QPalette palette);

} // namespace look
