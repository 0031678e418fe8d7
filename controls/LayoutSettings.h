#pragma once

class QWidget;

namespace controls {

// Font height as layouts store it (negative: pixel size of the characters) applied to font.
void ApplyFontHeight(QWidget *widget, int height);

// Moves second right after first in the focus chain, whatever their focus policies.
void PlaceAfterInFocusChain(QWidget *first, QWidget *second);

// Puts the focus chain after first in the layout's tab order: the widgets below client
// carrying a "TabOrder" property, sorted by it within each parent, depth first.
void ApplyTabOrder(QWidget *first, QWidget *client);

} // namespace controls
