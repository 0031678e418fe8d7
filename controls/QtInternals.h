#pragma once

#include <QVersionNumber>

// Everything the program relies on in Qt beyond its documented API, in one list per folder
// (this one for the controls, accessibility/QtInternals.h for the bridge): what is assumed,
// the Qt releases where it was read in Qt's sources and tried, and the test that fails when
// it stops holding. A binary built against one Qt runs on later ones (one built on Qt 6.4
// runs on 6.8), so code that relies on one of these asks below, at run time, whether it holds
// on the Qt the program runs on. A fix is never switched off by a Qt newer than those read:
// a guard is either open upwards or decided by what Qt actually does.
//
// 4. Key presses held by the bridge (qspiapplicationadaptor.cpp, atspiadaptor.cpp). While
//    any assistive technology listens for events, the bridge's application-wide filter takes
//    each spontaneous key press and release, asks the registry, and posts a copy (no longer
//    spontaneous) back unless a reader took the key; the ShortcutOverride before it passes
//    at once. The filter is installed when the first listener registers, after the form's
//    own, so it runs first. desktop/linux/HeldKeyCopies.cpp drops the copy of an Alt press that comes back after
//    Alt+letter opened a menu. Read and tried: 6.4.2 with Orca 43, 6.8.2 with Orca 48, 6.11.2
//    with Orca 51 (the same code in all; Orca 48 takes no key through the registry, so every
//    key comes back). Assumed of every later Qt: only a copy that does arrive is dropped.
//    Fails: e2e.assistive (the registry hears no typed key), e2e.orca (Alt+D opens the menu
//    in a fresh Orca session).
//
// 5. The bridge's Selection event (atspiadaptor.cpp): for a child of a tab bar it sends
//    state-changed:selected with the state the child has when the event is read, not a
//    selection change. TTabControl.cpp sends one for the tab left, so that a screen reader
//    unmarks it. Read and tried: 6.4.2, 6.8.2. Fails: e2e.orca (Temperaturen to lose its
//    selected state).
//
// 6. Qt::WA_WState_Created, documented as internal: set once the native window exists.
//    TForm.cpp creates the window itself before its first show, so that Left and Top place the
//    frame; a window already created is left to Qt. As it shows a window, Qt gives the native
//    window the widget's place where the two differ (QWidgetPrivate::show_sys), which takes
//    back its frame position: so the widget gets the frame's place first. Read and tried:
//    6.4.2, 6.8.2. Fails: e2e.window (the window's place), e2e.placement, e2e.desktops.
//
// 7. The session bus connection and the event loop: on 6.4.2, a signal connection made
//    before the application's event loop has first run is refused (connect() returns false
//    and sends no match rule), while one made from the loop holds; 6.8.2 takes either.
//    desktop/linux/PortalColours.cpp connects to the portal's changes from the loop on every Qt, which
//    costs nothing where Qt would have taken it earlier. Tried, not traced in Qt's sources:
//    6.4.2, 6.8.2. Fails: e2e.portal (the window to follow color-scheme while it runs).
namespace controls::qtinternals {

// The Qt the program runs on, which the headers it was built with cannot tell.
const QVersionNumber &RunningQt();

// (4) A non-spontaneous key press can be the bridge's copy of one held for a screen reader:
// accessibility is active, on any Qt from 6.4 on.
bool BridgeRepostsHeldKeys();

} // namespace controls::qtinternals
