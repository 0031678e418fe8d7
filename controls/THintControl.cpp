#include "THintControl.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

bool THintControl::ShowHint() const
{
    if (!m_parentShowHint)
        return m_showHint;
    QWidget *parent = m_self->parentWidget();
    // The client area of a form is no control of its own; look through it.
    while (parent && !dynamic_cast<THintControl *>(parent))
        parent = parent->isWindow() ? nullptr : parent->parentWidget();
    if (auto *hintParent = dynamic_cast<THintControl *>(parent))
        return hintParent->ShowHint();
    return m_showHint;
}

void THintControl::setShowHint(bool show)
{
    m_showHint = show;
    m_parentShowHint = false;
}

bool THintControl::HintEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    if (!ShowHint() || m_hint.isEmpty()) {
        // Nothing to show here, and nothing from a parent either: the hint belongs to this
        // control alone.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    auto *help = static_cast<QHelpEvent *>(event);
    QToolTip::showText(help->globalPos(), m_hint, m_self, m_self->rect(), HintHidePause);
    return true;
}
