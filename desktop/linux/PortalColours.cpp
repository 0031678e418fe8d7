#include "PortalColours.h"

#include "look/DesktopColours.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString Appearance = QStringLiteral("org.freedesktop.appearance");

// The portal wraps a value in one or two variants, depending on the method.
QVariant Unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

namespace desktop {

PortalColours::PortalColours(look::DesktopColours *colours, QObject *parent) : QObject(parent), m_colours(colours)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    Follow();
    Read();
}

void PortalColours::Follow()
{
    // The slot is found by its parameter types' names, which Qt knows only once the type is
    // registered; otherwise the connection holds only where something else (the
    // accessibility bridge) happened to register it first.
    qRegisterMetaType<QDBusVariant>();
    // From any sender: only the portal sends this on its path, and naming its service would
    // cost a blocking lookup of the service's owner before the window shows.
    if (!QDBusConnection::sessionBus().connect(QString(), PortalPath, PortalSettings, QStringLiteral("SettingChanged"),
                                               this, SLOT(SettingChanged(QString, QString, QDBusVariant))))
        qWarning("The desktop portal's setting changes cannot be followed.");
}

void PortalColours::Read()
{
    // Asked without waiting: the portal may first have to be started, and the window opens
    // meanwhile in the theme's colours.
    for (const QString &key : {QStringLiteral("color-scheme"), QStringLiteral("contrast")}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(PortalService, PortalPath, PortalSettings, QStringLiteral("Read"));
        call << Appearance << key;
        auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher *answer) {
            answer->deleteLater();
            const QDBusMessage reply = answer->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                Take(key, Unwrap(reply.arguments().constFirst()));
        });
    }
}

void PortalColours::Take(const QString &key, const QVariant &value)
{
    // color-scheme: 0 no preference, 1 dark, 2 light; contrast: 0 normal, 1 high.
    const uint number = value.toUInt();
    if (key == QLatin1String("color-scheme"))
        m_scheme = number;
    else if (key == QLatin1String("contrast"))
        m_highContrast = number == 1;
    else
        return;
    using Scheme = look::DesktopColours::Scheme;
    m_colours->SetDesktopPreference(m_scheme == 1       ? Scheme::Dark
                                        : m_scheme == 2 ? Scheme::Light
                                                        : Scheme::NoPreference,
                                    m_highContrast);
}

void PortalColours::SettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group == Appearance)
        Take(key, Unwrap(value.variant()));
}

} // namespace desktop
