#pragma once

#include <QColor>

class QStyle;
class QStyleOptionButton;
class QWidget;

namespace look {

// The colour a style fills a push button's face with: read from its drawing of the button's
// bevel alone, at the button's size, since some styles ignore the palette's Button colour.
// Each paint of a button's caption asks, so the answer is kept for the style, palette, state
// and size it was drawn for; a colour group whose colours are those of the active one (a
// window not active yet) shares its answer.
QColor DrawnFace(const QStyle *style, const QStyleOptionButton &button, const QWidget *widget);

} // namespace look
