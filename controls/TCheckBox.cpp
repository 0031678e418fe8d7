#include "TCheckBox.h"

#include <QScopedValueRollback>

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent)
{
    // toggled rather than clicked: assistive technology toggles without a click.
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (m_settingChecked)
            return;
        controls::Guarded([this] { controls::Fire(m_onClick, this); });
    });
}

void TCheckBox::setChecked(bool checked)
{
    const QScopedValueRollback<bool> settingChecked(m_settingChecked, true);
    QCheckBox::setChecked(checked);
}
