#pragma once

#include "window/UnitLists.h"

#include <QString>
#include <QStringList>

// The window's categories and their units, as the tests read them: from the program's own
// table.
inline QStringList CategoryTabs()
{
    QStringList tabs;
    for (const unitlists::Category &category : unitlists::Categories)
        tabs.append(QString::fromUtf8(category.Tab));
    return tabs;
}

// The entry texts of the category on tab `tab`, in entry order.
inline QStringList UnitTexts(int tab)
{
    QStringList texts;
    for (const unitlists::UnitEntry &entry : unitlists::Categories[tab].Units)
        texts.append(QString::fromUtf8(entry.Text));
    return texts;
}

inline const QStringList Categories = CategoryTabs();
inline const QString InvalidNumber = QString::fromUtf8(unitlists::InvalidNumber);
