/*
 * Compares the popup active at an Alt key's ShortcutOverride with the one active when its KeyPress
 * arrives.
 */
#include "HeldKeyCopies.h"

#include "QtInternals.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace desktop {

bool HeldKeyCopies::IsStaleAltPress(QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Alt || !desktop::qtinternals::BridgeRepostsHeldKeys())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // A repeated override before the KeyPress keeps the popup recorded first.
        if (event->spontaneous() && !m_altPressed) {
            m_altPressed = true;
            m_popupAtAltPress = QApplication::activePopupWidget();
        }
        return false;
    }
    if (!m_altPressed)
        return false;
    m_altPressed = false;
    QWidget *popup = QApplication::activePopupWidget();
    // No popup then and a menu now gives true; the same menu both times gives false.
    return !event->spontaneous() && popup && popup != m_popupAtAltPress;
}

} // namespace desktop
