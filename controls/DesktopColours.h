#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QPalette>

#include <optional>

namespace controls {

// The desktop's colour preferences, followed while the program runs. Where the desktop says
// it prefers dark colours but Qt's palette is light (Qt 6.8's gtk3 theme under GNOME), a dark
// palette is used; where it asks for high contrast, a high-contrast one (white on black, or
// black on white when the desktop prefers light). When the preference goes back, so does the
// palette the desktop's theme gave. A palette change reaches every window, menus included.
//
// The preferences come from Qt's QStyleHints::colorScheme where this Qt has it (6.5 on), and
// from the XDG desktop portal's org.freedesktop.appearance keys color-scheme and contrast on
// the session bus, which Qt does not read for contrast and Qt before 6.5 not at all.
class DesktopColours : public QObject {
    Q_OBJECT

public:
    enum class Scheme { NoPreference, Dark, Light };
    explicit DesktopColours(QObject *parent);

    // Applies the palette these preferences call for; called on every change.
    void Follow(Scheme scheme, bool highContrast);

    static QPalette DarkPalette();
    static QPalette HighContrastPalette(bool dark);

private slots:
    void QtSchemeChanged();
    void PortalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    Scheme QtScheme() const;
    // Asks the portal for both keys, without waiting for the answers.
    void ReadPortal();
    // Listens to the portal's changes.
    void FollowPortal();
    void Take(const QString &key, const QVariant &value);

    Scheme m_portalScheme = Scheme::NoPreference;
    bool m_highContrast = false;
    // The desktop theme's palette while ours is applied.
    std::optional<QPalette> m_themePalette;
    QPalette m_applied;
};

} // namespace controls
