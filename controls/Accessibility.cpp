#include "Accessibility.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// The connection Qt's bridge opens to the accessibility bus, by the name it gives it.
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// An AT-SPI object reference: the bus name of the application and the object's path.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace {

QString PathFor(QAccessibleInterface *iface)
{
    if (iface->role() == QAccessible::Application)
        return ObjectPathPrefix + QStringLiteral("root");
    return ObjectPathPrefix + QString::number(QAccessible::uniqueId(iface));
}

// Sends object:property-change:accessible-name or -description as the AT-SPI registry
// defines it: the new text travels in the event.
bool SendPropertyChange(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    QDBusConnection bus(BridgeConnection);
    if (!iface || !iface->isValid() || !bus.isConnected())
        return false;
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    Q_UNUSED(registered);
    const bool name = event->type() == QAccessible::NameChanged;
    QDBusMessage signal = QDBusMessage::createSignal(PathFor(iface), QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    const ObjectReference application{bus.baseService(), QDBusObjectPath(ObjectPathPrefix + QStringLiteral("root"))};
    signal << (name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description")) << 0 << 0
           << QVariant::fromValue(QDBusVariant(iface->text(name ? QAccessible::Name : QAccessible::Description)))
           << QVariant::fromValue(application);
    return bus.send(signal);
}

QAccessible::UpdateHandler PreviousHandler = nullptr;

void UpdateHandler(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    if ((type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged) && SendPropertyChange(event))
        return;
    if (PreviousHandler) {
        PreviousHandler(event);
        return;
    }
    // Everything else goes to the bridge as before. Qt offers no other way to reach it than
    // updateAccessibility() without a handler installed (which would pass a table's model
    // change to the table twice; the controls have no tables).
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&UpdateHandler);
}

} // namespace

namespace controls {

void InstallAccessibilityFixes()
{
    static const bool installed = [] {
        PreviousHandler = QAccessible::installUpdateHandler(&UpdateHandler);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace controls
