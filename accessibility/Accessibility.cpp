#include "Accessibility.h"

#include "AccessibleAnnouncement.h"
#include "QtInternals.h"
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0) // Qt 6.4's bridge
#include "qt64/CopiedBridgeEvents.h"
#endif

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

QAccessible::UpdateHandler PreviousHandler = nullptr;

void UpdateHandler(QAccessibleEvent *event);

// Hands an event to whoever would have had it without our handler.
void PassOn(QAccessibleEvent *event)
{
    if (PreviousHandler) {
        PreviousHandler(event);
        return;
    }
    // Nobody listens, so the bridge would drop it: spare every keystroke the detour below.
    if (!QAccessible::isActive())
        return;
    // Qt offers no other way to reach the bridge than updateAccessibility() without a
    // handler installed (which would pass a table's model change to the table twice; the
    // controls have no tables): item 2 of QtInternals.h.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&UpdateHandler);
}

// A description change of the focused control held back while an announcement says it.
QPointer<QObject> HeldDescription;

// Where Qt has announcements, a new description of the focused control (a result that
// follows the typing) is announced: a screen reader may drop a description change too like
// the last one it spoke ("1 Grad Celsius", "100 Grad Celsius"). The change itself goes out
// once the focus has left, so that the reader's copy stays right without saying it twice.
bool AnnouncedInstead(QAccessibleEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(event->object());
    if (event->type() != QAccessible::DescriptionChanged || event->child() >= 0 || !widget || !widget->hasFocus())
        return false;
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || !accessibility::SendAnnouncement(iface, iface->text(QAccessible::Description)))
        return false;
    HeldDescription = widget;
    return true;
}

void UpdateHandler(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    // Where the focus was told last, for the rule of selections below, followed while nobody
    // listens too.
    static QPointer<QObject> focusTold;
    if (type == QAccessible::Focus)
        focusTold = event->object();
    const bool active = QAccessible::isActive();
    // Nobody listens and no other handler does: the bridge would drop the event, and a held
    // description change as the focus leaves (below). Qt 6.8 calls this for every event even
    // then, each keystroke's among them.
    if (!active && !PreviousHandler) {
        if (type == QAccessible::Focus && HeldDescription != event->object())
            HeldDescription = nullptr;
        return;
    }
    if (active && (type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged)) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0) // Qt 6.4's bridge sends no new text
        const QAccessible::Text property =
            type == QAccessible::NameChanged ? QAccessible::Name : QAccessible::Description;
        QAccessibleInterface *iface = event->accessibleInterface();
        if (iface && accessibility::qtinternals::CopiedBridgeEventsHold()
            && accessibility::qt64::SendPropertyChange(iface, property, iface->text(property)))
            return;
#endif
        if (AnnouncedInstead(event))
            return;
    }
    // A text selection matters where the user is. An edit selects its text as the focus
    // arrives, before Qt tells of the focus, and lets go of it as the focus leaves: readers
    // said the selection twice on arriving and its end on leaving.
    if (type == QAccessible::TextSelectionChanged) {
        auto *widget = qobject_cast<QWidget *>(event->object());
        if (widget && (!widget->hasFocus() || widget != focusTold))
            return;
    }
    if (active && type == QAccessible::Focus && event->child() < 0) {
        // A tab strip that takes the focus has it on its current tab, where an arrow key
        // leads the reader too: name that tab, its state and place, not the strip.
        QAccessibleInterface *iface = event->accessibleInterface();
        QAccessibleInterface *tab = iface && iface->role() == QAccessible::PageTabList ? iface->focusChild() : nullptr;
        if (tab && tab != iface) {
            QAccessibleEvent tabFocus(tab, QAccessible::Focus);
            UpdateHandler(&tabFocus);
            return;
        }
    }
    PassOn(event);
    if (type == QAccessible::Focus && HeldDescription && HeldDescription != event->object()) {
        QAccessibleEvent held(std::exchange(HeldDescription, nullptr).data(), QAccessible::DescriptionChanged);
        PassOn(&held);
    }
}

void AnnounceNow(QWidget *window, const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        return;
    // Down to the part that has the focus, as the screen reader follows it: a tab of a strip.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(focus);
    for (int depth = 0; iface && depth < 8; ++depth) {
        QAccessibleInterface *child = iface->focusChild();
        if (!child || child == iface)
            break;
        iface = child;
    }
    if (!iface)
        return;
    const QString own = iface->text(QAccessible::Description);
    if (own == text || accessibility::SendAnnouncement(iface, text))
        return;
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0) // Qt 6.4 has no announcements: a description change
    if (!accessibility::qtinternals::CopiedBridgeEventsHold()
        || !accessibility::qt64::SendPropertyChange(iface, QAccessible::Description, text))
        return;
    // An empty description is not spoken; screen readers keep the last one they were sent.
    accessibility::qt64::SendPropertyChange(iface, QAccessible::Description, own);
#endif
}

} // namespace

namespace accessibility {

void InstallAccessibilityFixes()
{
    static const bool installed = [] {
        PreviousHandler = QAccessible::installUpdateHandler(&UpdateHandler);
        return true;
    }();
    Q_UNUSED(installed);
}

void Announce(QWidget *window, const QString &text)
{
    if (!QAccessible::isActive())
        return;
    // Once the event at hand is done: a key that checks an option moves the focus after the
    // check, and the reader should say where the focus went before what came of it.
    static QString pending;
    static QPointer<QWidget> target;
    const bool queued = !pending.isNull();
    pending = text;
    target = window;
    if (queued)
        return;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            const QString text = std::exchange(pending, QString());
            if (target)
                AnnounceNow(target, text);
        },
        Qt::QueuedConnection);
}

} // namespace accessibility
