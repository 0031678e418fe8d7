/*
 * Swaps the application's palette for a dark or high-contrast one when the desktop's preferences
 * call for it, and puts the theme's back afterwards. Qt's scheme signal and SetDesktopPreference
 * both end in QtSchemeChanged, which settles on one scheme and hands it to Follow. Follow does the
 * switching, and the theme palette it saves doubles as the mark that a replacement is applied.
 */
#include "DesktopColours.h"

#include "Shades.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QStyleHints>

namespace look {

DesktopColours::DesktopColours(QObject *parent) : QObject(parent)
{
    // Qt 6.5 and later name the desktop's scheme; read by name, so that a build against an
    // older Qt follows it too when it runs on a newer one.
    QStyleHints *hints = QGuiApplication::styleHints();
    const int signal = hints->metaObject()->indexOfSignal("colorSchemeChanged(Qt::ColorScheme)");
    // On a Qt without the signal the index is -1; the scheme is then read only below and on each
    // SetDesktopPreference.
    if (signal >= 0)
        connect(hints, hints->metaObject()->method(signal), this,
                metaObject()->method(metaObject()->indexOfSlot("QtSchemeChanged()")));
    QtSchemeChanged();
}

void DesktopColours::SetDesktopPreference(Scheme scheme, bool highContrast)
{
    m_desktopScheme = scheme;
    m_highContrast = highContrast;
    QtSchemeChanged();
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

void DesktopColours::QtSchemeChanged()
{
    const Scheme scheme = QtScheme();
    // With Qt saying Light and the desktop reporting Dark, Light is followed. Contrast is taken
    // from the last report either way.
    Follow(scheme != Scheme::NoPreference ? scheme : m_desktopScheme, m_highContrast);
}

void DesktopColours::Follow(Scheme scheme, bool highContrast)
{
    // Judged by the theme's palette, not the applied one: with the dark palette set, the current
    // window is dark, and a repeated call would find nothing wanted and switch back to light.
    const QPalette theme = m_themePalette ? *m_themePalette : QGuiApplication::palette();
    const bool themeDark = IsDark(theme.color(QPalette::Window));
    std::optional<QPalette> wanted;
    if (highContrast)
        wanted = HighContrastPalette(scheme == Scheme::Dark || (scheme == Scheme::NoPreference && themeDark));
    else if (scheme == Scheme::Dark && !themeDark)
        wanted = DarkPalette();

    if (wanted) {
        // Saved on the first switch only: going from dark to high contrast, the current palette is
        // no longer the theme's.
        if (!m_themePalette)
            m_themePalette = QGuiApplication::palette();
        m_applied = *wanted;
        QApplication::setPalette(*wanted);
    } else if (m_themePalette) {
        // Back to the theme's own, unless something else has set a palette since.
        if (QGuiApplication::palette() == m_applied)
            QApplication::setPalette(*m_themePalette);
        // Forgotten even when another palette was found in place, so that the next call judges
        // that one.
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
    // Must follow the loop above, since setColor without a group writes the disabled colours too.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

QPalette DesktopColours::HighContrastPalette(bool dark)
{
    const QColor surface = dark ? Qt::black : Qt::white;
    const QColor ink = dark ? Qt::white : Qt::black;
    // Light, dark and mid (third to fifth) equal the window, a contrast of 1, so ShadesShow is
    // false for this palette.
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

} // namespace look
