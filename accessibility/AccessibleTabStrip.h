#pragma once

class QAccessibleInterface;
class QTabBar;

namespace accessibility {

// The accessible interface of a TTabControl's tab strip: it reports the current tab as
// selected (Qt 6.4's own reports it as focused only), and its tabs' press action selects
// them, so assistive technology can tell and change the category. Installed on every Qt,
// not for 6.4 alone: its children are the tabs and nothing else (Qt's own strip counts its
// two scroll buttons among them), so a reader's "n of m" and the tree the tests walk are
// the same on every release.
QAccessibleInterface *NewAccessibleTabStrip(QTabBar *bar);

} // namespace accessibility
