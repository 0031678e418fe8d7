#include "FormKeys.h"

#include "controls/SteppedTabs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

FormKeys::FormKeys(QMainWindow *form) : QObject(form), m_form(form)
{
    // Only an application-wide filter sees a key before the focused control does.
    qApp->installEventFilter(this);
}

bool FormKeys::eventFilter(QObject *watched, QEvent *event)
{
    // It sees every event sent to any object: the key events alone go further.
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    if (DropsEvent && DropsEvent(event))
        return true;
    if (type == QEvent::KeyPress && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_form
        && PreviewKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return false;
}

bool FormKeys::PreviewKey(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;

    if (m_defaultCopyControl && m_copy.Matches(*event)) {
        QWidget *focused = QApplication::focusWidget();
        if (focused && !focused->inputMethodQuery(Qt::ImCurrentSelection).toString().isEmpty())
            return false;
        QApplication::clipboard()->setText(m_defaultCopyControl->text());
        return true;
    }

    // Ctrl+Tab and Ctrl+PageDown step to the next category tab, Ctrl+Shift+Tab and
    // Ctrl+PageUp to the previous one, from anywhere in the form and round, as a click on
    // that tab does.
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if ((modifiers & ~Qt::ShiftModifier) == Qt::ControlModifier) {
        int step = 0;
        if (key == Qt::Key_Backtab || key == Qt::Key_Tab)
            step = key == Qt::Key_Backtab || shift ? -1 : 1;
        else if (!shift && (key == Qt::Key_PageDown || key == Qt::Key_PageUp))
            step = key == Qt::Key_PageDown ? 1 : -1;
        QWidget *tabs = step != 0 ? TabControl() : nullptr;
        if (tabs) {
            StepTab(tabs, step > 0);
            return true;
        }
    }

    // Keys held with Alt are commands, never text. The window manager takes its own (Alt+F4,
    // Alt+Tab) before they get here; AltGr is a level of its own, not Alt. An accelerator,
    // with or without Shift, does what Alt+letter does; any other Alt key does nothing. Alt
    // alone passes, for the menu bar.
    const bool modifierKey = (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr
        || key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R
        || key == Qt::Key_Mode_switch;
    if (!modifiers.testFlag(Qt::AltModifier) || modifierKey)
        return false;
    if ((modifiers & ~Qt::ShiftModifier) == Qt::AltModifier) {
        if (QAbstractButton *button = AcceleratorButton(key)) {
            button->animateClick();
        } else if (QAction *entry = AcceleratorMenuEntry(key)) {
            if (auto *bar = qobject_cast<QMenuBar *>(m_form->menuWidget()))
                bar->setActiveAction(entry);
        }
    }
    return true;
}

bool FormKeys::PressAccelerator(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    if (modifiers != Qt::NoModifier || text.size() != 1 || !text.front().isLetterOrNumber())
        return false;
    QAbstractButton *button = AcceleratorButton(event->key());
    if (!button)
        return false;
    event->accept();
    button->click();
    return true;
}

QAbstractButton *FormKeys::AcceleratorButton(int key) const
{
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    const QList<QAbstractButton *> buttons = m_form->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->window() == m_form && button->isVisible() && button->isEnabled()
            && QKeySequence::mnemonic(button->text()) == wanted)
            return button;
    }
    return nullptr;
}

QAction *FormKeys::AcceleratorMenuEntry(int key) const
{
    const auto *bar = qobject_cast<QMenuBar *>(m_form->menuWidget());
    if (!bar || !bar->isVisible())
        return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    const QList<QAction *> entries = bar->actions();
    for (QAction *entry : entries) {
        if (entry->isVisible() && entry->isEnabled() && QKeySequence::mnemonic(entry->text()) == wanted)
            return entry;
    }
    return nullptr;
}

QWidget *FormKeys::TabControl() const
{
    // The one around the focus, or else the form's first that can be used.
    for (QWidget *w = QApplication::focusWidget(); w && w->window() == m_form; w = w->parentWidget())
        if (dynamic_cast<controls::SteppedTabs *>(w) && w->isEnabled())
            return w;
    const QList<QWidget *> all = m_form->findChildren<QWidget *>();
    for (QWidget *w : all)
        if (dynamic_cast<controls::SteppedTabs *>(w) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

void FormKeys::StepTab(QWidget *control, bool forward)
{
    auto *tabs = dynamic_cast<controls::SteppedTabs *>(control);
    tabs->StepTab(forward);
    // The options of the category left go with it: from one of them the focus goes to the
    // strip, where a click on a tab leaves it too.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != m_form)
        tabs->FocusAfterStep()->setFocus(Qt::TabFocusReason);
}
