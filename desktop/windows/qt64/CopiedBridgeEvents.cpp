#include "accessibility/qt64/CopiedBridgeEvents.h"

namespace accessibility::qt64 {

// Windows' UI Automation reads a changed name or description from the control itself, so
// there is no event of another shape to send in its place.
bool SendPropertyChange(QAccessibleInterface *, QAccessible::Text, const QString &)
{
    return false;
}

} // namespace accessibility::qt64
