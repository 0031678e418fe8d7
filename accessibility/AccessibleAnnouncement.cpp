#include "AccessibleAnnouncement.h"

#include "controls/QtInternals.h"

#include <QObject>

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using AnnouncementEvent = QAccessibleAnnouncementEvent;
#else
using AnnouncementEvent = accessibility::AnnouncementEventLayout;
#endif

} // namespace

namespace accessibility {

AnnouncementEventLayout::AnnouncementEventLayout(QObject *object, const QString &message)
    : QAccessibleEvent(object, QAccessible::InvalidEvent), m_message(message)
{
    m_type = Type;
}

AnnouncementEventLayout::AnnouncementEventLayout(QAccessibleInterface *iface, const QString &message)
    : QAccessibleEvent(iface, QAccessible::InvalidEvent), m_message(message)
{
    m_type = Type;
}

AnnouncementEventLayout::~AnnouncementEventLayout() = default;

bool SendAnnouncement(QAccessibleInterface *iface, const QString &text)
{
    if (!iface || !iface->isValid() || !controls::qtinternals::BridgeSendsAnnouncements())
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
