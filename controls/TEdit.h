#pragma once

#include "StandardKey.h"
#include "TEvents.h"
#include "THintControl.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPalette>

namespace controls {
class Backdrop;
}

// A single-line edit field. OnChange follows every change of the text made by the user, by
// whatever way it comes (typing, deleting, pasting, undo, drag and drop, assistive
// technology), not changes made by the program through setText(). A text set by the program
// shows from its first character. A read-only field keeps typed characters to itself, so they
// never reach the window's accelerator search. Whether Tab stops here is the focus policy
// (Qt::ClickFocus: no tab stop). On a control that keeps its drawing beneath it (see
// Backdrop.h) the field paints what lies beneath it from there and counts as opaque, at
// whole-numbered scales.
//
// As the desktop's single-line field: a paste (keys, context menu, middle click, drop) takes
// the text up to its first line break; a double click selects the run between blanks; and the
// keypad's decimal key types KeypadDecimal where one is set.
class TEdit : public QLineEdit, public THintControl {
    Q_OBJECT
    // The layout sets the text through this class, so that it counts as the program's change.
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QPalette::ColorRole Color READ Color WRITE setColor)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE setParentShowHint)
    Q_PROPERTY(QString KeypadDecimal READ KeypadDecimal WRITE setKeypadDecimal)

public:
    explicit TEdit(QWidget *parent = nullptr);

    // The program's own change of the text: raises no OnChange.
    void setText(const QString &text);

    // The palette role that fills the field (Base by default).
    QPalette::ColorRole Color() const { return m_color; }
    void setColor(QPalette::ColorRole role);

    // What the keypad's decimal key types, whatever the keyboard layout puts on it ("." or
    // ","); empty (the default): what the layout puts on it.
    QString KeypadDecimal() const { return m_keypadDecimal; }
    void setKeypadDecimal(const QString &text) { m_keypadDecimal = text; }

    TNotifyEvent GetOnChange() const { return m_onChange; }
    Q_INVOKABLE void SetOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ApplyColor();
    void UserChanged();
    void PaintOverBackdrop();
    void PasteLine(QClipboard::Mode mode);
    void RepaintAround();

    QPalette::ColorRole m_color = QPalette::Base;
    QString m_keypadDecimal;
    bool m_settingText = false;
    TNotifyEvent m_onChange;
    const controls::StandardKey m_paste{QKeySequence::Paste};
    // The parent whose picture the field paints beneath itself, or null: found as the parent
    // changes, not on every paint.
    controls::Backdrop *m_backdrop = nullptr;
};
