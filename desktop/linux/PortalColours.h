#pragma once

#include <QDBusVariant>
#include <QObject>

namespace look {
class DesktopColours;
}

namespace desktop {

// The XDG desktop portal's org.freedesktop.appearance keys color-scheme and contrast on the
// session bus, read at start and followed while the program runs, handed to the window's
// colours (look/DesktopColours.h). Without a session bus it does nothing.
class PortalColours : public QObject {
    Q_OBJECT

public:
    PortalColours(look::DesktopColours *colours, QObject *parent);

private slots:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    // Asks the portal for both keys, without waiting for the answers.
    void Read();
    // Listens to the portal's changes.
    void Follow();
    void Take(const QString &key, const QVariant &value);

    look::DesktopColours *m_colours;
    unsigned m_scheme = 0;
    bool m_highContrast = false;
};

} // namespace desktop
