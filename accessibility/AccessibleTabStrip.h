#pragma once

class QTabBar;

namespace controls {

// From now on, the tab strip of every TTabControl gets an accessible interface that reports
// the current tab as selected (Qt 6.4's own reports it as focused only) and whose tabs' press
// action selects them, so assistive technology can tell and change the category. Qt keeps
// the interface it first made for a widget: install before the first strip is shown.
// Installing again changes nothing.
void InstallAccessibleTabStrip();

// Tells assistive technology that the tab at previous is no longer selected. Qt announces
// the newly current tab alone, so a screen reader would keep both marked as selected.
void TabSelectionMoved(QTabBar *bar, int previous);

} // namespace controls
