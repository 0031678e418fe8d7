/*
 * Shows a QTabBar to assistive technology as a strip with one child for each tab. The strip makes
 * a tab's interface when child() first needs it, registers it with Qt and keeps its id until the
 * strip itself goes. A tab holds just the bar and a position, so its name, place and state are
 * read from the bar at each call. Focus, name and hit tests on the strip go through child().
 */
#include "AccessibleTabStrip.h"

#include "controls/AcceleratorMarks.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>

namespace {

// The accessible tab strip. Qt's own marks the current tab as focused but never as
// selected, so assistive technology cannot tell which category is chosen while the focus
// is elsewhere. Each tab is a child of the strip; its press action selects it. The strip's
// scroll buttons are left out: the tabs of a window this size never need them.
class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleTab(QTabBar *bar, int index) : m_bar(bar), m_index(index) {}

    int Index() const { return m_index; }

    // A tab's interface can outlive its tab: with the count down from 3 to 2, index 2 turns
    // invalid, and valid again once there is a third tab. The methods that read the tab itself ask
    // this first.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    // With no object here, SendAnnouncement makes its event from the interface instead.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            if (const QString name = m_bar->accessibleTabName(m_index); !name.isEmpty())
                return name;
            return controls::WithoutAcceleratorMarks(m_bar->tabText(m_index));
        }
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // The strip's state is the base, so a disabled strip has disabled tabs. If tab 1 of a
        // focused strip is current, tab 0 comes out selectable but neither focused nor selected.
        state = parent()->state();
        const bool current = m_index == m_bar->currentIndex();
        state.focused = state.focused && current;
        state.selectable = true;
        state.selected = current;
        if (!m_bar->isTabVisible(m_index))
            state.invisible = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast moves the pointer to the action base; behind a void pointer the caller could
        // not do so.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // actionNames() offers the press even on a disabled strip, so the check has to be here.
        if (isValid() && m_bar->isEnabled() && action == pressAction())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class AccessibleTabStrip : public QAccessibleWidget {
public:
    explicit AccessibleTabStrip(QTabBar *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~AccessibleTabStrip() override
    {
        // child() registered these interfaces for the strip; deleting by id also takes them out of
        // Qt's registry.
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar *Bar() const { return static_cast<QTabBar *>(widget()); }

    int childCount() const override { return Bar()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        // The bar's count is the bound, not m_tabs, which keeps the entries of removed tabs. The
        // current index of an empty bar, -1, ends here too.
        if (index < 0 || index >= Bar()->count())
            return nullptr;
        if (index < m_tabs.size())
            return QAccessible::accessibleInterface(m_tabs[index]);
        // Tabs by position: a new list of tabs reuses the positions.
        while (m_tabs.size() <= index)
            m_tabs.append(QAccessible::registerAccessibleInterface(new AccessibleTab(Bar(), int(m_tabs.size()))));
        // The loop fills from the front so that list position and tab index agree: tab 2 asked of
        // an empty list makes 0, 1 and 2.
        return QAccessible::accessibleInterface(m_tabs[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Role and parent are checked first because the cast below holds just for interfaces made
        // by child().
        if (!child || child->role() != QAccessible::PageTab || child->parent() != this)
            return -1;
        return static_cast<const AccessibleTab *>(child)->Index();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int index = Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        // UpdateHandler and AnnounceNow get from the focused strip to its current tab through
        // this.
        return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        // As Qt's: the strip is called by its current tab.
        if (t == QAccessible::Name && Bar()->accessibleName().isEmpty()) {
            QAccessibleInterface *current = child(Bar()->currentIndex());
            return current ? current->text(t) : QString();
        }
        return QAccessibleWidget::text(t);
    }

private:
    mutable QList<QAccessible::Id> m_tabs;
};

} // namespace

namespace accessibility {

QAccessibleInterface *NewAccessibleTabStrip(QTabBar *bar)
{
    return new AccessibleTabStrip(bar);
}

} // namespace accessibility
