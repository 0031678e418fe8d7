#pragma once

// Everything the program relies on in Qt beyond its documented API, in one list: what is
// assumed, the Qt releases where it was read in Qt's sources and tried, and the test that
// fails when it stops holding. A binary built against one Qt runs on later ones (one built on
// Qt 6.4 runs on 6.8), so code that relies on one of these asks below, at run time, whether
// it holds on the Qt the program runs on, and otherwise leaves Qt to do as it does.
//
// 1. The AT-SPI bridge's events on the accessibility bus (src/gui/accessible/linux:
//    dbusconnection.cpp, atspiadaptor.cpp). Its connection is named "a11y"; it names an
//    object "/org/a11y/atspi/accessible/" followed by QAccessible::uniqueId(), "root" for the
//    application; an Object event carries (detail, int, int, variant, (so) application).
//    accessibility/Accessibility.cpp sends name and description changes itself in that shape, with the
//    new text where Qt 6.4 sends a reference to the object. Read and tried: 6.4.2. Qt 6.8.2
//    sends the new text itself and ends its events with a{sv} instead: nothing of ours goes
//    out there. Fails: e2e.assistive (the object a description change names), e2e.orca.
//
// 2. QAccessible::installUpdateHandler(), which Qt documents as internal: an installed
//    handler sees every event instead of the bridge, and updateAccessibility() with no
//    handler installed hands the event to the bridge. accessibility/Accessibility.cpp takes the handler
//    out and puts it back around each event it passes on, which is the only way to reach
//    the bridge from a handler. Read and tried: 6.4.2, 6.8.2. Fails: e2e.orca (Orca hears
//    nothing), e2e.assistive.
//
// 3. Announcements from a binary built against Qt before 6.8 (accessibility/AccessibleAnnouncement.h).
//    Its headers lack QAccessibleAnnouncementEvent, so an event of the same layout is built
//    by hand: a QAccessibleEvent of type 0x80D0 (QAccessible::Announcement) followed by the
//    message (QString) and the politeness (an enum of int size). The bridge casts to the real
//    class and reads both through accessors inline in Qt's header, so the layout is part of
//    Qt 6's binary compatibility from 6.8 on. Read and tried: 6.8.2. Fails:
//    accessibility.AccessibleAnnouncement.* (built against Qt 6.8) and e2e.orca with a binary built
//    on Qt 6.4 run on 6.8.
//
// 4. Key presses held by the bridge (qspiapplicationadaptor.cpp, atspiadaptor.cpp). While
//    any assistive technology listens for events, the bridge's application-wide filter takes
//    each spontaneous key press and release, asks the registry, and posts a copy (no longer
//    spontaneous) back unless a reader took the key; the ShortcutOverride before it passes
//    at once. The filter is installed when the first listener registers, after the form's
//    own, so it runs first. controls/FormKeys.cpp drops the copy of an Alt press that comes back after
//    Alt+letter opened a menu. Read and tried: 6.4.2 with Orca 43, 6.8.2 with Orca 48, 6.11.2
//    with Orca 51 (the same code in all; Orca 48 takes no key through the registry, so every
//    key comes back). Assumed of every later Qt: only a copy that does arrive is dropped.
//    Fails: e2e.assistive (the registry hears no typed key), e2e.orca (Alt+D opens the menu
//    in a fresh Orca session).
namespace controls::qtinternals {

// (1) The copied bridge events may go out: the program was built against Qt 6.4 and runs on it.
bool CopiedBridgeEventsHold();

// (3) The bridge sends announcements: the program runs on Qt 6.8 or later.
bool BridgeSendsAnnouncements();

// (4) A non-spontaneous key press can be the bridge's copy of one held for a screen reader:
// accessibility is active, on any Qt from 6.4 on.
bool BridgeRepostsHeldKeys();

} // namespace controls::qtinternals
