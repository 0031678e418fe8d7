#pragma once

// What the Linux desktop's code relies on in Qt beyond its documented API, in the form of
// controls/QtInternals.h.
//
// 1. Key presses held by the AT-SPI bridge (qspiapplicationadaptor.cpp, atspiadaptor.cpp).
//    While any assistive technology listens for events, the bridge's application-wide filter
//    takes each spontaneous key press and release, asks the registry, and posts a copy (no
//    longer spontaneous) back unless a reader took the key; the ShortcutOverride before it
//    passes at once. The filter is installed when the first listener registers, after the
//    form's own, so it runs first. HeldKeyCopies.cpp drops the copy of an Alt press that comes
//    back after Alt+letter opened a menu. Read and tried: 6.4.2 with Orca 43, 6.8.2 with Orca
//    48, 6.11.2 with Orca 51 (the same code in all; Orca 48 takes no key through the registry,
//    so every key comes back). Assumed of every later Qt: only a copy that does arrive is
//    dropped. Fails: e2e.assistive (the registry hears no typed key), e2e.orca (Alt+D opens
//    the menu in a fresh Orca session).
//
// 2. The words of Qt's listener to the desktop's settings (qdbuslistener.cpp, category
//    qt.qpa.theme.dbus) in a session without a session bus: "Session DBus not running.", then
//    a line beginning "Application will not react to setting changes.". QtMessages.cpp keeps
//    exactly these off standard error; should the words change, Qt's lines show again. Read
//    and tried: 6.8.2 (6.4.2 says neither). Fails: e2e.quiet (Xfce's variables, without a
//    session bus).
//
// 3. The bridge's Selection event (atspiadaptor.cpp): for a child of a tab bar it sends
//    state-changed:selected with the state the child has when the event is read, not a
//    selection change. TabSelection.cpp sends one for the tab left, so that a screen reader
//    unmarks it. Read and tried: 6.4.2, 6.8.2. Fails: e2e.orca (Temperaturen to lose its
//    selected state).
namespace desktop::qtinternals {

// (1) A non-spontaneous key press can be the bridge's copy of one held for a screen reader:
// accessibility is active, on any Qt from 6.4 on.
bool BridgeRepostsHeldKeys();

} // namespace desktop::qtinternals
