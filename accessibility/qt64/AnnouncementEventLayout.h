#pragma once

// Used only where the program is built against Qt before 6.8, whose headers lack
// QAccessibleAnnouncementEvent (item 3 of accessibility/QtInternals.h); the tests built on 6.8
// hold it against the real class. Deleted with the last such Qt.

#include <QAccessible>
#include <QString>

class QObject;

namespace accessibility::qt64 {

// Qt 6.8's QAccessibleAnnouncementEvent member for member: the bridge of a Qt from 6.8 on
// reads an event of this type as the real class.
class AnnouncementEventLayout : public QAccessibleEvent {
public:
    // QAccessible::Announcement, which earlier headers do not name.
    static constexpr QAccessible::Event Type = QAccessible::Event(0x80D0);
    enum class Politeness { Polite, Assertive };

    AnnouncementEventLayout(QObject *object, const QString &message)
        : QAccessibleEvent(object, QAccessible::InvalidEvent), m_message(message)
    {
        m_type = Type;
    }
    AnnouncementEventLayout(QAccessibleInterface *iface, const QString &message)
        : QAccessibleEvent(iface, QAccessible::InvalidEvent), m_message(message)
    {
        m_type = Type;
    }

protected:
    QString m_message;
    Politeness m_politeness = Politeness::Polite;
};

} // namespace accessibility::qt64
