/*
 * Announces a changed name or description as an AT-SPI PropertyChange signal on the accessibility
 * bus. SendPropertyChange() addresses the signal with PathFor() and closes it with a reference to
 * the application's root object, which the stream operators marshal. It returns false, with
 * nothing sent, for an invalid interface or a bus that is not connected.
 */
#include "accessibility/qt64/CopiedBridgeEvents.h"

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

// Written as the D-Bus structure (so), a string and then an object path; the reading operator must
// keep the same order.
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

} // namespace

namespace accessibility::qt64 {

bool SendPropertyChange(QAccessibleInterface *iface, QAccessible::Text property, const QString &text)
{
    if (!iface || !iface->isValid())
        return false;
    // Looks up a connection by name and opens none: where no such connection exists, isConnected()
    // is false.
    QDBusConnection bus(BridgeConnection);
    if (!bus.isConnected())
        return false;
    // Static, so the type is registered once, and before the signal is sent: D-Bus cannot marshal
    // a type it does not know.
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    Q_UNUSED(registered);
    QDBusMessage signal = QDBusMessage::createSignal(PathFor(iface), QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    const ObjectReference application{bus.baseService(), QDBusObjectPath(ObjectPathPrefix + QStringLiteral("root"))};
    const QString detail =
        property == QAccessible::Name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description");
    // QDBusVariant makes the text travel as a variant; a bare QString would change the signal's
    // signature.
    signal << detail << 0 << 0 << QVariant::fromValue(QDBusVariant(text)) << QVariant::fromValue(application);
    return bus.send(signal);
}

} // namespace accessibility::qt64
