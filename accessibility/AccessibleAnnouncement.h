#pragma once

#include <QAccessible>
#include <QString>

class QObject;

namespace accessibility {

// Has assistive technology say text now, as an announcement made by the object behind iface:
// Qt's bridge sends it as object:announcement, polite, which screen readers speak without
// moving the user anywhere. Returns whether it went out, which it does only on a Qt from 6.8
// on, whatever Qt the program was built against.
bool SendAnnouncement(QAccessibleInterface *iface, const QString &text);

// Qt 6.8's QAccessibleAnnouncementEvent member for member, for a program built against
// earlier headers that runs on Qt 6.8 or later (item 3 of QtInternals.h): the bridge reads
// an event of this type as the real class.
class AnnouncementEventLayout : public QAccessibleEvent {
public:
    // QAccessible::Announcement, which earlier headers do not name.
    static constexpr QAccessible::Event Type = QAccessible::Event(0x80D0);
    enum class Politeness { Polite, Assertive };

    AnnouncementEventLayout(QObject *object, const QString &message);
    AnnouncementEventLayout(QAccessibleInterface *iface, const QString &message);
    ~AnnouncementEventLayout() override;

protected:
    QString m_message;
    Politeness m_politeness = Politeness::Polite;
};

} // namespace accessibility
