#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A list of texts owned by a control (the entries of an option group, the tabs of a tab
// strip). The control is told after every change so that it can rebuild what it shows.
class TStrings {
public:
    explicit TStrings(std::function<void()> changed) : m_changed(std::move(changed)) {}
    TStrings(const TStrings &) = delete;
    TStrings &operator=(const TStrings &) = delete;

    void Clear();
    int Add(const QString &text);
    int Count() const { return int(m_items.size()); }
    QString Strings(int index) const { return m_items.value(index); }
    QString operator[](int index) const { return Strings(index); }

    QStringList Text() const { return m_items; }
    void Assign(const QStringList &items);

private:
    QStringList m_items;
    std::function<void()> m_changed;
};
