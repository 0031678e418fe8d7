#pragma once

#include "TEvents.h"

#include <QCheckBox>

// A check box. OnClick follows each toggle by the user, by whatever way it comes (mouse,
// space, its accelerator, assistive technology); setting Checked from the program through
// setChecked() raises nothing.
class TCheckBox : public QCheckBox {
    Q_OBJECT
    // The layout sets the state through this class, so that it counts as the program's change.
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)

public:
    explicit TCheckBox(QWidget *parent = nullptr);

    bool Checked() const { return isChecked(); }
    void setChecked(bool checked);

    TNotifyEvent GetOnClick() const { return m_onClick; }
    Q_INVOKABLE void SetOnClick(TNotifyEvent handler) { m_onClick = std::move(handler); }

private:
    bool m_settingChecked = false;
    TNotifyEvent m_onClick;
};
