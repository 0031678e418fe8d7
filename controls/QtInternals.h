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
//    frame; a window already created is left to Qt. Read and tried: 6.4.2, 6.8.2. Fails:
//    e2e.window (the window's place), e2e.desktops.
//
// 7. The paste entry of QLineEdit's standard context menu (qlineedit.cpp): an action of the
//    menu whose triggered() is connected to the field's paste() slot, by name on 6.4.2
//    (SIGNAL(triggered()), SLOT(paste())), by member pointer in later sources. TEdit.cpp takes
//    the entry that either connection leads from and connects it to its own paste of the first
//    line; where neither holds, the entry pastes as Qt's does, the whole text. Read and tried:
//    6.4.2, 6.8.2. Fails: controls_tests (Edit.PasteTakesTheTextUpToItsFirstLineBreak, the
//    context menu's rows).
//
// 8. The words of Qt's listener to the desktop's settings (qdbuslistener.cpp, category
//    qt.qpa.theme.dbus) in a session without a session bus: "Session DBus not running.", then
//    a line beginning "Application will not react to setting changes.". desktop/linux/QtMessages.cpp keeps
//    exactly these off standard error; should the words change, Qt's lines show again. Read
//    and tried: 6.8.2 (6.4.2 says neither). Fails: e2e.quiet (Xfce's variables, without a
//    session bus).
//
// 9. The order of a line edit's notices as a text is set (qwidgetlinecontrol.cpp,
//    finishChange, internalSetText): textChanged first, then the caret's cursorPositionChanged,
//    then the accessibility event of the new text with the caret's place. TEdit.cpp puts the
//    caret in front on textChanged, so that a text set by the program leaves it there, told of
//    no move to the end and back; were the order another, setText() would still put it in
//    front afterwards, told of both moves as before. Read: 6.4.2; tried: 6.4.2, 6.8.2. Fails:
//    controls_tests (Edit.ATextSetByTheProgramShowsFromItsFirstCharacter).
namespace controls::qtinternals {

// The Qt the program runs on, which the headers it was built with cannot tell.
const QVersionNumber &RunningQt();

// (4) A non-spontaneous key press can be the bridge's copy of one held for a screen reader:
// accessibility is active, on any Qt from 6.4 on.
bool BridgeRepostsHeldKeys();

} // namespace controls::qtinternals
