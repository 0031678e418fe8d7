/*
 * Edits that alter the list end in Changed(), which calls the owner at once or leaves one call to
 * the outermost EndUpdate().
 */
#include "TStrings.h"

void TStrings::Clear()
{
    if (m_items.isEmpty())
        return;
    m_items.clear();
    Changed(true);
}

int TStrings::Add(const QString &text)
{
    m_items.append(text);
    Changed(false);
    return int(m_items.size()) - 1;
}

void TStrings::AddStrings(const TStrings &other)
{
    if (other.m_items.isEmpty())
        return;
    m_items.append(other.m_items);
    Changed(false);
}

void TStrings::Assign(const QStringList &items)
{
    if (items == m_items)
        return;
    m_items = items;
    Changed(false);
}

void TStrings::EndUpdate()
{
    // False loses nothing: m_cleared still remembers a Clear() made during the update.
    if (m_updating > 0 && --m_updating == 0 && m_pending)
        Changed(false);
}

void TStrings::Changed(bool cleared)
{
    m_cleared = m_cleared || cleared;
    if (m_updating > 0) {
        m_pending = true;
        return;
    }
    m_pending = false;
    const bool wasCleared = m_cleared;
    // Reset before the call, so that an edit made inside the callback starts afresh.
    m_cleared = false;
    m_changed(wasCleared);
}
