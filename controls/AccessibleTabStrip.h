#pragma once

class QTabBar;
class QWidget;

namespace controls {

// A new tab strip for a TTabControl whose accessible interface reports the current tab as
// selected (Qt 6.4's own reports it as focused only) and whose tabs' press action selects
// them, so assistive technology can tell and change the category.
QTabBar *NewAccessibleTabStrip(QWidget *parent);

// Tells assistive technology that the tab at previous is no longer selected. Qt announces
// the newly current tab alone, so a screen reader would keep both marked as selected.
void TabSelectionMoved(QTabBar *bar, int previous);

} // namespace controls
