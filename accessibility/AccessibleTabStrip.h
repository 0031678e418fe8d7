#pragma once

class QAccessibleInterface;
class QTabBar;

namespace accessibility {

// The accessible interface of a TTabControl's tab strip: it reports the current tab as
// selected (Qt 6.4's own reports it as focused only), and its tabs' press action selects
// them, so assistive technology can tell and change the category.
QAccessibleInterface *NewAccessibleTabStrip(QTabBar *bar);

} // namespace accessibility
