#pragma once

// Shared by the theme and scaling tests: the real window as the program opens it, and the
// measures taken on its picture.

#include "tests/support/OpenWindow.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Same pixels everywhere: no display server, Qt's own Fusion style. Call before the shared test
// main creates the application (from the initialiser of a global).
inline bool UseFixedLook()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_STYLE_OVERRIDE", "Fusion");
    return true;
}

// WCAG relative luminance of a colour (0 black ... 1 white).
inline double Luminance(QRgb rgb)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// WCAG contrast ratio of two colours (1 ... 21).
inline double ContrastRatio(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
