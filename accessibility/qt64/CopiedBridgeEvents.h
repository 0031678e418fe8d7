#pragma once

// Built only against Qt 6.4 (accessibility/CMakeLists.txt), whose bridge announces a change of
// an accessible name or description with a reference to the object instead of the new text:
// item 1 of accessibility/QtInternals.h. Each desktop sends it its own way (desktop/linux/qt64:
// AT-SPI over D-Bus; desktop/windows/qt64: nothing to send). Deleted with the last such Qt.

#include <QAccessible>
#include <QString>

namespace accessibility::qt64 {

// Sends object:property-change:accessible-name or -description as the AT-SPI registry
// defines it, the new text in the event, on the bridge's own connection and in the shape of
// its events. Returns false where it sent nothing; the caller asks first whether the program
// runs on Qt 6.4 too (qtinternals::CopiedBridgeEventsHold).
bool SendPropertyChange(QAccessibleInterface *iface, QAccessible::Text property, const QString &text);

} // namespace accessibility::qt64
