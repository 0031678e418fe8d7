#pragma once

#include <QAccessible>
#include <QString>

namespace accessibility {

// Has assistive technology say text now, as an announcement made by the object behind iface:
// Qt's bridge sends it as object:announcement, polite, which screen readers speak without
// moving the user anywhere. Returns whether it went out, which it does only on a Qt from 6.8
// on, whatever Qt the program was built against.
bool SendAnnouncement(QAccessibleInterface *iface, const QString &text);

} // namespace accessibility
