#include "TCheckBox.h"

TCheckBox::TCheckBox(QWidget *parent) : QCheckBox(parent)
{
    connect(this, &QAbstractButton::clicked, this,
            [this] { controls::Guarded([this] { controls::Fire(m_onClick, this); }); });
}
