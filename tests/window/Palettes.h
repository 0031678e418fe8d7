#pragma once

// Desktop palettes the window tests render under besides a style's own light one: a dark one
// as Plasma's Breeze Dark gives it, and black and white high-contrast ones as KDE colour
// schemes make them (every surface one colour, every text the other).

#include <QColor>
#include <QPalette>

inline QPalette BreezeDarkPalette()
{
    const QColor window(32, 35, 38), view(20, 22, 24), button(41, 44, 48), text(252, 252, 252);
    QPalette p(button, window);
    p.setColor(QPalette::Base, view);
    p.setColor(QPalette::AlternateBase, QColor(29, 31, 34));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, text);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(110, 113, 115));
    return p;
}

inline QPalette HighContrastPalette(const QColor &surface, const QColor &ink, const QColor &highlight)
{
    QPalette p;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole)
            p.setColor(QPalette::ColorRole(role), surface);
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                                     QPalette::BrightText, QPalette::PlaceholderText, QPalette::Link})
        p.setColor(role, ink);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, surface);
    return p;
}
