#pragma once

#include <QObject>
#include <QPalette>

#include <optional>

namespace look {

// The desktop's colour preferences, followed while the program runs. Where the desktop says
// it prefers dark colours but Qt's palette is light (Qt 6.8's gtk3 theme under GNOME), a dark
// palette is used; where it asks for high contrast, a high-contrast one (white on black, or
// black on white when the desktop prefers light). When the preference goes back, so does the
// palette the desktop's theme gave. A palette change reaches every window, menus included.
//
// The preferences come from Qt's QStyleHints::colorScheme where this Qt has it (6.5 on), and
// from what the desktop's integration reports (SetDesktopPreference: on Linux the XDG desktop
// portal's keys, which Qt does not read for contrast and Qt before 6.5 not at all).
class DesktopColours : public QObject {
    Q_OBJECT

public:
    enum class Scheme { NoPreference, Dark, Light };
    explicit DesktopColours(QObject *parent);

    // Applies the palette these preferences call for; called on every change.
    void Follow(Scheme scheme, bool highContrast);

    // The desktop's own word, where Qt does not say it: its scheme (Qt's, where it names
    // one, goes first) and whether it asks for high contrast.
    void SetDesktopPreference(Scheme scheme, bool highContrast);

    static QPalette DarkPalette();
    static QPalette HighContrastPalette(bool dark);

private slots:
    void QtSchemeChanged();

private:
    Scheme QtScheme() const;

    Scheme m_desktopScheme = Scheme::NoPreference;
    bool m_highContrast = false;
    // The desktop theme's palette while ours is applied.
    std::optional<QPalette> m_themePalette;
    QPalette m_applied;
};

} // namespace look
