#pragma once

class QTabBar;

namespace desktop {

// Tells the AT-SPI bridge that the tab left is no longer selected: Qt tells of the newly
// current tab alone, so a screen reader would keep both marked as selected. For
// TTabControl::TellTabLeft.
void TellTabDeselected(QTabBar *bar, int left);

} // namespace desktop
