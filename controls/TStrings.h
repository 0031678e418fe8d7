#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A list of texts owned by a control (the entries of an option group, the tabs of a tab
// strip). The control is told after every change so that it can rebuild what it shows, and
// whether the change emptied the list on the way (Clear). Between BeginUpdate() and
// EndUpdate() the changes are told once, at the end.
class TStrings {
public:
    explicit TStrings(std::function<void(bool cleared)> changed) : m_changed(std::move(changed)) {}
    TStrings(const TStrings &) = delete;
    TStrings &operator=(const TStrings &) = delete;

    void Clear();
    int Add(const QString &text);
    // Adds every text of other at the end.
    void AddStrings(const TStrings &other);
    int Count() const { return int(m_items.size()); }
    QString Strings(int index) const { return m_items.value(index); }
    QString operator[](int index) const { return Strings(index); }

    QStringList Text() const { return m_items; }
    void Assign(const QStringList &items);

    void BeginUpdate() { ++m_updating; }
    void EndUpdate();

private:
    void Changed(bool cleared);

    QStringList m_items;
    std::function<void(bool cleared)> m_changed;
    int m_updating = 0;
    bool m_pending = false;
    bool m_cleared = false;
};
