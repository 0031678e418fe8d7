#pragma once

#include <QVersionNumber>

// What the accessibility code relies on in Qt's AT-SPI bridge beyond its documented API, in the
// form of controls/QtInternals.h, and the guards that ask the running Qt. Code that only a
// Qt 6.4 build needs lives in qt64/ and is marked where it is used.
//
// 1. The AT-SPI bridge's events on the accessibility bus (src/gui/accessible/linux:
//    dbusconnection.cpp, atspiadaptor.cpp). Its connection is named "a11y"; it names an
//    object "/org/a11y/atspi/accessible/" followed by QAccessible::uniqueId(), "root" for the
//    application; an Object event carries (detail, int, int, variant, (so) application).
//    Accessibility.cpp sends name and description changes itself in that shape, with the
//    new text where Qt 6.4 sends a reference to the object. Read and tried: 6.4.2. Qt 6.8.2
//    sends the new text itself and ends its events with a{sv} instead: nothing of ours goes
//    out there. Fails: e2e.assistive (the object a description change names), e2e.orca.
//
// 2. QAccessible::installUpdateHandler(), which Qt documents as internal: an installed
//    handler sees every event instead of the bridge, and updateAccessibility() with no
//    handler installed hands the event to the bridge. Accessibility.cpp takes the handler
//    out and puts it back around each event it passes on, which is the only way to reach
//    the bridge from a handler. Read and tried: 6.4.2, 6.8.2. Fails: e2e.orca (Orca hears
//    nothing), e2e.assistive.
//
// 3. Announcements from a binary built against Qt before 6.8 (qt64/AnnouncementEventLayout.h).
//    Its headers lack QAccessibleAnnouncementEvent, so an event of the same layout is built
//    by hand: a QAccessibleEvent of type 0x80D0 (QAccessible::Announcement) followed by the
//    message (QString) and the politeness (an enum of int size). The bridge casts to the real
//    class and reads both through accessors inline in Qt's header, so the layout is part of
//    Qt 6's binary compatibility from 6.8 on. Read and tried: 6.8.2. Fails:
//    accessibility.AccessibleAnnouncement.* (built against Qt 6.8) and e2e.orca with a binary built
//    on Qt 6.4 run on 6.8.
namespace accessibility::qtinternals {

// The Qt the program runs on, which the headers it was built with cannot tell.
const QVersionNumber &RunningQt();

// (1) The copied bridge events may go out: the program was built against Qt 6.4 (the
// caller's #if) and runs on it.
bool CopiedBridgeEventsHold(const QVersionNumber &running = RunningQt());

// (3) The bridge sends announcements: the program runs on Qt 6.8 or later.
bool BridgeSendsAnnouncements(const QVersionNumber &running = RunningQt());

} // namespace accessibility::qtinternals
