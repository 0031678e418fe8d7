#include "AccessibleAnnouncement.h"

#include "QtInternals.h"
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0) // headers without announcements
#include "qt64/AnnouncementEventLayout.h"
#endif

#include <QObject>

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using AnnouncementEvent = QAccessibleAnnouncementEvent;
#else
using AnnouncementEvent = accessibility::qt64::AnnouncementEventLayout;
#endif

} // namespace

namespace accessibility {

bool SendAnnouncement(QAccessibleInterface *iface, const QString &text)
{
    if (!iface || !iface->isValid() || !qtinternals::BridgeSendsAnnouncements())
        return false;
    // A widget's interface goes by its widget; a part without an object of its own (a tab)
    // by the interface's id, which an event made from the interface would also take for the
    // index of a child of that object.
    if (QObject *object = iface->object()) {
        AnnouncementEvent event(object, text);
        QAccessible::updateAccessibility(&event);
    } else {
        AnnouncementEvent event(iface, text);
        QAccessible::updateAccessibility(&event);
    }
    return true;
}

} // namespace accessibility
