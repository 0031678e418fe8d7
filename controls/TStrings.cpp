#include "TStrings.h"

void TStrings::Clear()
{
    if (m_items.isEmpty())
        return;
    m_items.clear();
    m_changed();
}

int TStrings::Add(const QString &text)
{
    m_items.append(text);
    m_changed();
    return int(m_items.size()) - 1;
}

void TStrings::Assign(const QStringList &items)
{
    if (items == m_items)
        return;
    m_items = items;
    m_changed();
}
