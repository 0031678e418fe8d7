#include "DesktopColours.h"

#include "Shades.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QStyleHints>
#include <QTimer>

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

namespace controls {

DesktopColours::DesktopColours(QObject *parent) : QObject(parent)
{
    // Qt 6.5 and later name the desktop's scheme; read by name, so that a build against an
    // older Qt follows it too when it runs on a newer one.
    QStyleHints *hints = QGuiApplication::styleHints();
    const int signal = hints->metaObject()->indexOfSignal("colorSchemeChanged(Qt::ColorScheme)");
    if (signal >= 0)
        connect(hints, hints->metaObject()->method(signal), this,
                metaObject()->method(metaObject()->indexOfSlot("QtSchemeChanged()")));
    if (QDBusConnection::sessionBus().isConnected()) {
        ReadPortal();
        // Qt 6.4 refuses a signal connection made before the event loop has first run, and
        // changes while the program runs would never arrive: it is made from the loop
        // (controls/QtInternals.h, 7).
        QTimer::singleShot(0, this, &DesktopColours::FollowPortal);
    }
    QtSchemeChanged();
}

void DesktopColours::FollowPortal()
{
    // From any sender: only the portal sends this on its path, and naming its service would
    // cost a blocking lookup of the service's owner before the window shows.
    if (!QDBusConnection::sessionBus().connect(QString(), PortalPath, PortalSettings, QStringLiteral("SettingChanged"),
                                               this, SLOT(PortalSettingChanged(QString, QString, QDBusVariant))))
        qWarning("The desktop portal's setting changes cannot be followed.");
    // A change between the first answers and the connection is not lost.
    ReadPortal();
}

DesktopColours::Scheme DesktopColours::QtScheme() const
{
    // Qt::ColorScheme: 0 unknown, 1 light, 2 dark; no such property before Qt 6.5.
    const QVariant scheme = QGuiApplication::styleHints()->property("colorScheme");
    switch (scheme.isValid() ? scheme.toInt() : 0) {
    case 1:
        return Scheme::Light;
    case 2:
        return Scheme::Dark;
    default:
        return Scheme::NoPreference;
    }
}

void DesktopColours::ReadPortal()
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

void DesktopColours::Take(const QString &key, const QVariant &value)
{
    // color-scheme: 0 no preference, 1 dark, 2 light; contrast: 0 normal, 1 high.
    const uint number = value.toUInt();
    if (key == QLatin1String("color-scheme"))
        m_portalScheme = number == 1 ? Scheme::Dark : number == 2 ? Scheme::Light : Scheme::NoPreference;
    else if (key == QLatin1String("contrast"))
        m_highContrast = number == 1;
    else
        return;
    QtSchemeChanged();
}

void DesktopColours::QtSchemeChanged()
{
    const Scheme scheme = QtScheme();
    Follow(scheme != Scheme::NoPreference ? scheme : m_portalScheme, m_highContrast);
}

void DesktopColours::PortalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group == Appearance)
        Take(key, Unwrap(value.variant()));
}

void DesktopColours::Follow(Scheme scheme, bool highContrast)
{
    const QPalette theme = m_themePalette ? *m_themePalette : QGuiApplication::palette();
    const bool themeDark = IsDark(theme.color(QPalette::Window));
    std::optional<QPalette> wanted;
    if (highContrast)
        wanted = HighContrastPalette(scheme == Scheme::Dark || (scheme == Scheme::NoPreference && themeDark));
    else if (scheme == Scheme::Dark && !themeDark)
        wanted = DarkPalette();

    if (wanted) {
        if (!m_themePalette)
            m_themePalette = QGuiApplication::palette();
        m_applied = *wanted;
        QApplication::setPalette(*wanted);
    } else if (m_themePalette) {
        // Back to the theme's own, unless something else has set a palette since.
        if (QGuiApplication::palette() == m_applied)
            QApplication::setPalette(*m_themePalette);
        m_themePalette.reset();
    }
}

QPalette DesktopColours::DarkPalette()
{
    const QColor window(0x2b, 0x2d, 0x30), base(0x1c, 0x1d, 0x1f), button(0x35, 0x38, 0x3c), text(0xf2, 0xf2, 0xf2);
    QPalette palette(button, window);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        palette.setColor(role, text);
    palette.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3d, 0x41));
    palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    palette.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x78, 0xae, 0xed));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

QPalette DesktopColours::HighContrastPalette(bool dark)
{
    const QColor surface = dark ? Qt::black : Qt::white;
    const QColor ink = dark ? Qt::white : Qt::black;
    QPalette palette(ink, surface, surface, surface, surface, ink, ink, surface, surface);
    palette.setColor(QPalette::Button, surface);
    palette.setColor(QPalette::ButtonText, ink);
    palette.setColor(QPalette::ToolTipBase, surface);
    palette.setColor(QPalette::ToolTipText, ink);
    palette.setColor(QPalette::PlaceholderText, ink);
    palette.setColor(QPalette::Highlight, dark ? QColor(0xff, 0xff, 0x00) : QColor(0x00, 0x00, 0xa0));
    palette.setColor(QPalette::HighlightedText, surface);
    palette.setColor(QPalette::Link, dark ? QColor(0x00, 0xff, 0xff) : QColor(0x00, 0x00, 0xee));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

} // namespace controls
