#include "TabSelection.h"

#include <QAccessible>
#include <QTabBar>

namespace desktop {

void TellTabDeselected(QTabBar *bar, int left)
{
    if (!QAccessible::isActive())
        return;
    // The bridge sends a Selection event as the selected state of that tab, as it is now
    // (item 3 of QtInternals.h).
    QAccessibleEvent event(bar, QAccessible::Selection);
    event.setChild(left);
    QAccessible::updateAccessibility(&event);
}

} // namespace desktop
