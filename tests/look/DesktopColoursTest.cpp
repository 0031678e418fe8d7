// The desktop's dark and high-contrast preferences: the palette they call for replaces a
// theme's that does not follow them, and the theme's comes back when they end.

#include "look/DesktopColours.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>

namespace {

using Scheme = look::DesktopColours::Scheme;

bool Dark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

TEST(DesktopColours, PreferencesChooseThePaletteAndTheThemeComesBack)
{
    const QPalette light = QApplication::style()->standardPalette();
    QApplication::setPalette(light);
    look::DesktopColours colours(nullptr);
    QMenuBar menu;

    const struct {
        const char *step;
        Scheme scheme;
        bool highContrast;
        QPalette expected;
    } steps[] = {
        {"no preference keeps the theme", Scheme::NoPreference, false, light},
        {"dark on a light theme", Scheme::Dark, false, look::DesktopColours::DarkPalette()},
        {"high contrast while dark", Scheme::Dark, true, look::DesktopColours::HighContrastPalette(true)},
        {"high contrast while light", Scheme::Light, true, look::DesktopColours::HighContrastPalette(false)},
        {"back to no preference", Scheme::NoPreference, false, light},
    };
    // Qt tells the widgets of a new palette only while its event loop runs.
    QTimer::singleShot(0, [&] {
        for (const auto &step : steps) {
            colours.Follow(step.scheme, step.highContrast);
            EXPECT_EQ(QGuiApplication::palette(), step.expected) << step.step;
            // Every widget, the menu bar too, is told (by a posted event) and takes it.
            QCoreApplication::processEvents();
            EXPECT_EQ(menu.palette().color(QPalette::Window), step.expected.color(QPalette::Window)) << step.step;
        }
        QCoreApplication::quit();
    });
    QApplication::exec();

    // A theme that is dark already is left as it is.
    const QPalette themeDark = look::DesktopColours::DarkPalette();
    QPalette slightlyOther = themeDark;
    slightlyOther.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(slightlyOther);
    colours.Follow(Scheme::Dark, false);
    EXPECT_EQ(QGuiApplication::palette(), slightlyOther);
    EXPECT_TRUE(Dark(QGuiApplication::palette()));
}

} // namespace
