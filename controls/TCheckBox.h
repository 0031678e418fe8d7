#pragma once

#include "TEvents.h"

#include <QCheckBox>

// A check box. OnClick follows each toggle by the user (mouse, space, its accelerator);
// setting checked from the program raises nothing.
class TCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(TNotifyEvent OnClick READ GetOnClick WRITE SetOnClick)

public:
    explicit TCheckBox(QWidget *parent = nullptr);

    bool Checked() const { return isChecked(); }

    TNotifyEvent GetOnClick() const { return m_onClick; }
    void SetOnClick(TNotifyEvent handler) { m_onClick = std::move(handler); }

signals:
    // For the layout's connections only; never emitted (see TEvents.h).
    void OnClick(QObject *Sender);

private:
    TNotifyEvent m_onClick;
};
