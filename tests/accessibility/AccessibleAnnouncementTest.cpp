// Announcements as Qt's bridge receives them: an event of type QAccessible::Announcement that
// reads as QAccessibleAnnouncementEvent, on any Qt from 6.8 on, whatever Qt the program was
// built against; none at all before.
#include "accessibility/AccessibleAnnouncement.h"
#include "accessibility/AccessibleControls.h"
#include "accessibility/qt64/AnnouncementEventLayout.h"
#include "controls/TTabControl.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPushButton>
#include <QTabBar>
#include <QVersionNumber>

#include <functional>
#include <vector>

namespace {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using QtAnnouncement = QAccessibleAnnouncementEvent;
#else
// These headers lack it: the event built by hand, read as the bridge of Qt 6.8 reads its own.
struct QtAnnouncement : accessibility::qt64::AnnouncementEventLayout {
    // The base type keeps its message and politeness in members without readers of these names.
    // The two getters give the tests one way to read an event, whichever type QtAnnouncement
    // stands for.
    QString message() const { return m_message; }
    Politeness politeness() const { return m_politeness; }
};
#endif

// One event, copied out while the update handler runs, because the event itself need not outlive
// that call. For an event that is no announcement the message is empty and politeness is -1, a
// value neither politeness has. The source stays Qt's own: the pointer is only for comparing.
struct Heard {
    QAccessible::Event type;
    QAccessibleInterface *source;
    QString message;
    int politeness;
};

// What reached the bridge's side of QAccessible::updateAccessibility() meanwhile, read as the
// bridge reads it.
std::vector<Heard> HeardDuring(const std::function<void()> &action)
{
    // installUpdateHandler() takes a plain function pointer, so the lambda cannot capture `events`
    // and reaches it through this static. Calls must therefore not nest: the inner one would leave
    // the pointer null for the outer.
    static std::vector<Heard> *heard = nullptr;
    std::vector<Heard> events;
    heard = &events;
    // While this handler is installed, Qt hands events to it instead of to the platform's bridge.
    // The handler found before is kept and put back below.
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
        // The type decides whether the cast below is valid, so other events are recorded here and
        // go no further. They still count, so an unexpected extra event shows in the size of the
        // result.
        if (event->type() != accessibility::qt64::AnnouncementEventLayout::Type) {
            heard->push_back({event->type(), event->accessibleInterface(), QString(), -1});
            return;
        }
        const auto *announcement = static_cast<const QtAnnouncement *>(event);
        heard->push_back(
            {event->type(), event->accessibleInterface(), announcement->message(), int(announcement->politeness())});
    });
    action();
    // The old handler returns before the pointer is cleared, so no event can meet the lambda with
    // a null `heard`.
    QAccessible::installUpdateHandler(previous);
    heard = nullptr;
    return events;
}

// qVersion() names the library loaded at run time, QT_VERSION the headers compiled against. The
// two can differ, and what the bridge understands depends on the library.
bool RunningQtHasAnnouncements()
{
    return QVersionNumber::fromString(QString::fromLatin1(qVersion())) >= QVersionNumber(6, 8);
}

TEST(AccessibleAnnouncement, ReachesTheBridgeAsQtsOwnFromAWidgetAndFromATab)
{
    accessibility::InstallAccessibility();
    QPushButton button(QStringLiteral("Schließen"));
    TTabControl tabs;
    tabs.setTabs({QStringLiteral("Temperaturen"), QStringLiteral("Längen 1")});
    tabs.show();
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(tabs.TabBar());
    ASSERT_TRUE(strip);
    const struct {
        const char *name;
        QAccessibleInterface *source;
    } rows[] = {
        {"a widget", QAccessible::queryAccessibleInterface(&button)},
        {"a tab, which has no object of its own", strip->child(1)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.source);
        bool sent = false;
        const std::vector<Heard> heard = HeardDuring(
            [&] { sent = accessibility::SendAnnouncement(row.source, QStringLiteral("33,8 Grad Fahrenheit")); });
        // On an earlier library the refusal is the expected result: false is returned and no event
        // of any type goes out.
        if (!RunningQtHasAnnouncements()) {
            EXPECT_FALSE(sent);
            EXPECT_TRUE(heard.empty());
            continue;
        }
        EXPECT_TRUE(sent);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].type, accessibility::qt64::AnnouncementEventLayout::Type);
        // The same interface pointer has to come back, so an announcement from a tab must name
        // that tab and not the tab bar around it.
        EXPECT_EQ(heard[0].source, row.source);
        EXPECT_EQ(heard[0].message, QStringLiteral("33,8 Grad Fahrenheit"));
        EXPECT_EQ(heard[0].politeness, 0) << "polite";
    }
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// What a program built against earlier headers sends on Qt 6.8 reads as Qt's own event.
TEST(AccessibleAnnouncement, LayoutBuiltByHandReadsAsQtsOwnEvent)
{
    // The reader casts the event pointer without any conversion, so size, alignment and type
    // number must agree. A difference stops the build here.
    static_assert(sizeof(accessibility::qt64::AnnouncementEventLayout) == sizeof(QAccessibleAnnouncementEvent));
    static_assert(alignof(accessibility::qt64::AnnouncementEventLayout) == alignof(QAccessibleAnnouncementEvent));
    static_assert(accessibility::qt64::AnnouncementEventLayout::Type == QAccessible::Announcement);
    // Both politenesses, so that neither member can read right by chance.
    struct Assertive : accessibility::qt64::AnnouncementEventLayout {
        Assertive(QObject *object, const QString &message) : AnnouncementEventLayout(object, message)
        {
            m_politeness = Politeness::Assertive;
        }
    };
    QPushButton button;
    const std::vector<Heard> heard = HeardDuring([&] {
        accessibility::qt64::AnnouncementEventLayout polite(&button, QStringLiteral("1 Kilogramm"));
        // The handler runs inside this call, so an event on the stack lives long enough.
        QAccessible::updateAccessibility(&polite);
        Assertive assertive(&button, QStringLiteral("Zahl ungültig"));
        QAccessible::updateAccessibility(&assertive);
    });
    ASSERT_EQ(heard.size(), 2u);
    for (const Heard &event : heard) {
        EXPECT_EQ(event.type, QAccessible::Announcement);
        EXPECT_EQ(event.source, QAccessible::queryAccessibleInterface(&button));
    }
    EXPECT_EQ(heard[0].message, QStringLiteral("1 Kilogramm"));
    EXPECT_EQ(heard[0].politeness, int(QAccessible::AnnouncementPoliteness::Polite));
    EXPECT_EQ(heard[1].message, QStringLiteral("Zahl ungültig"));
    EXPECT_EQ(heard[1].politeness, int(QAccessible::AnnouncementPoliteness::Assertive));
}
#endif

} // namespace
