#pragma once

#include "TEvents.h"
#include "THintControl.h"

#include <QLineEdit>
#include <QPalette>

// A single-line edit field. OnChange follows every change of the text made by the user
// (typing, deleting, pasting, undo), not changes made by the program. A read-only field
// keeps typed characters to itself, so they never reach the window's accelerator search.
// Whether Tab stops here is the focus policy (Qt::ClickFocus: no tab stop).
class TEdit : public QLineEdit, public THintControl {
    Q_OBJECT
    Q_PROPERTY(QPalette::ColorRole Color READ Color WRITE setColor)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE setParentShowHint)
    Q_PROPERTY(TNotifyEvent OnChange READ GetOnChange WRITE SetOnChange)

public:
    explicit TEdit(QWidget *parent = nullptr);

    // The palette role that fills the field (Base by default).
    QPalette::ColorRole Color() const { return m_color; }
    void setColor(QPalette::ColorRole role);

    TNotifyEvent GetOnChange() const { return m_onChange; }
    void SetOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

signals:
    // For the layout's connections only; never emitted (see TEvents.h).
    void OnChange(QObject *Sender);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ApplyColor();
    void UserChanged();

    QPalette::ColorRole m_color = QPalette::Base;
    TNotifyEvent m_onChange;
};
