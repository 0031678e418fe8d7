#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;

namespace desktop {

// A screen reader's bridge holds each key press until the reader has seen it and then hands
// it back (item 1 of desktop/linux/QtInternals.h). Alt+D opens the menu at once, as a shortcut, so the press
// of Alt can come back after the menu opened, which takes it for a new Alt press and closes.
// Such a press is dropped; an Alt pressed while the menu is open still closes it. A copy that
// never comes, where no bridge holds keys, leaves every press to pass.
class HeldKeyCopies {
public:
    // For an application-wide event filter, before anything else: whether event is the
    // bridge's late copy of an Alt press, to be dropped.
    bool IsStaleAltPress(QEvent *event);

private:
    bool m_altPressed = false;
    QPointer<QWidget> m_popupAtAltPress;
};

} // namespace desktop
