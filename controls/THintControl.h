#pragma once

#include <QString>

class QEvent;
class QWidget;

// Short hints of a control: its Hint text shows as a tool tip when the mouse rests on it,
// but only while the hint is switched on for it: by its own ShowHint, or, with
// ParentShowHint, by its parent's. Setting ShowHint makes ParentShowHint false. Widgets that
// are no THintControl count as having hints switched off.
class THintControl {
public:
    QString Hint() const { return m_hint; }
    void setHint(const QString &hint) { m_hint = hint; }

    bool ShowHint() const;
    void setShowHint(bool show);

    bool ParentShowHint() const { return m_parentShowHint; }
    void setParentShowHint(bool parent) { m_parentShowHint = parent; }

    // How long the mouse rests on a control before its hint shows (ms), and how long the
    // hint stays visible.
    static constexpr int HintPause = 500;
    static constexpr int HintHidePause = 2500;

protected:
    explicit THintControl(QWidget *self) : m_self(self) {}
    ~THintControl() = default;

    // For the control's event(): shows or suppresses the hint on QEvent::ToolTip. Returns
    // true when the event was handled here.
    bool HintEvent(QEvent *event);

private:
    QWidget *m_self;
    QString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
};
