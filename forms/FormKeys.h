#pragma once

#include "controls/StandardKey.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QMainWindow;

// The keyboard of a form, which sees each key before the form's controls do: a key held with
// Alt is a command, never text (an accelerator, with or without Shift, or nothing), and
// Ctrl+C without a selection copies DefaultCopyControl; Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PageDown and Ctrl+PageUp change the tab of the form's tab control (any control with
// tabs to step through, SteppedTabs.h). Owned by the form it serves.
class FormKeys : public QObject {
public:
    explicit FormKeys(QMainWindow *form);

    // The field whose whole text Ctrl+C copies while the focused control has no selected
    // text, as in a calculator; none by default. With a selection, Ctrl+C copies it as usual.
    QLineEdit *DefaultCopyControl() const { return m_defaultCopyControl.data(); }
    void setDefaultCopyControl(QLineEdit *control) { m_defaultCopyControl = control; }

    // For a key that no control of the form took: a letter or digit presses the button whose
    // caption marks it with "&", as Alt with it does. Returns whether it pressed one.
    bool PressAccelerator(QKeyEvent *event);

    // Where the desktop hands some key presses over twice (a screen reader's bridge gives
    // back the keys it held), its integration drops the late copies here, before any form's
    // keyboard sees them; it is asked of KeyPress and ShortcutOverride events alone. None by
    // default.
    using EventDropper = std::function<bool(QEvent *event)>;
    static inline EventDropper DropsEvent;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool PreviewKey(QKeyEvent *event);
    // The control with tabs to step through (controls/SteppedTabs.h), or null.
    QWidget *TabControl() const;
    void StepTab(QWidget *control, bool forward);
    QAbstractButton *AcceleratorButton(int key) const;
    QAction *AcceleratorMenuEntry(int key) const;

    QMainWindow *m_form;
    QPointer<QLineEdit> m_defaultCopyControl;
    const controls::StandardKey m_copy{QKeySequence::Copy};
};
