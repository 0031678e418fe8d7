// The colour rules (Shades.h): their rounding decides pixels of every high-contrast picture, and
// the answers the style keeps must be those of the palette asked about.
#include "look/Shades.h"

#include <gtest/gtest.h>

#include <QPalette>

namespace {

// The step away from the first colour loses its fraction: an eighth of 255 is 31.875, taken as 31,
// which gives 255 - 31 = 224 from white and 31 from black. Midpoint drops the half of 127.5 in
// either order, so swapping its colours changes nothing.
TEST(Shades, MixesRoundTowardTheirStartAndMidpointsTowardTheDarker)
{
    const struct {
        const char *what;
        QColor got;
        QColor expected;
    } cases[] = {
        {"an eighth from white to black", look::Mix(Qt::white, Qt::black, 0.125), QColor(224, 224, 224)},
        {"an eighth from black to white", look::Mix(Qt::black, Qt::white, 0.125), QColor(31, 31, 31)},
        {"half way, white first", look::Midpoint(Qt::white, Qt::black), QColor(127, 127, 127)},
        {"half way, black first", look::Midpoint(Qt::black, Qt::white), QColor(127, 127, 127)},
        {"half way, per channel", look::Midpoint(QColor(20, 22, 24), QColor(252, 252, 251)), QColor(136, 137, 137)},
    };
    // Names are #rrggbb texts, so 8-bit channels are compared and a failure prints readable
    // colours.
    for (const auto &c : cases)
        EXPECT_EQ(c.got.name(), c.expected.name()) << c.what;
}

TEST(Shades, DarkDistinctAndVisibleShadesHaveOneThresholdEach)
{
    EXPECT_TRUE(look::IsDark(QColor(0x2b, 0x2d, 0x30)));
    EXPECT_FALSE(look::IsDark(QColor(0xef, 0xef, 0xef)));
    // Relative luminance 0.2 lies between these two greys.
    EXPECT_TRUE(look::IsDark(QColor(123, 123, 123)));
    EXPECT_FALSE(look::IsDark(QColor(125, 125, 125)));

    // Against white the line runs between a difference of 16 and one of 15 in each channel.
    EXPECT_TRUE(look::Distinct(QColor(239, 239, 239), Qt::white));
    EXPECT_FALSE(look::Distinct(QColor(240, 240, 240), Qt::white));

    QPalette fusion(QColor(0xef, 0xef, 0xef));
    fusion.setColor(QPalette::Dark, QColor(0x9f, 0x9f, 0x9f));
    // Light and dark are as black as the window here, so edges drawn in them cannot be seen.
    QPalette contrast(Qt::white, Qt::black, Qt::black, Qt::black, Qt::black, Qt::white, Qt::white, Qt::black,
                      Qt::black);
    // Asked in turn, as the style asks them: each keeps its own answer.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(look::ShadesShow(fusion)) << round;
        EXPECT_FALSE(look::ShadesShow(contrast)) << round;
    }
}

TEST(Shades, VisibleShadesLieHalfWayAndKeepThePalettesColourGroup)
{
    QPalette contrast(Qt::white, Qt::black, Qt::black, Qt::black, Qt::black, Qt::white, Qt::white, Qt::black,
                      Qt::black);
    contrast.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    // Active comes again after Inactive so that an answer kept for the wrong group would show:
    // between black and white text the midpoint is 127, between black and the inactive 0x80 it is
    // 64.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Active}) {
        QPalette asked = contrast;
        asked.setCurrentColorGroup(group);
        const QPalette shaded = look::WithVisibleShades(asked);
        // Comparing palettes with == ignores the current group, so it is checked by itself; the
        // colours below are read from that group.
        EXPECT_EQ(shaded.currentColorGroup(), group);
        const QColor expected =
            look::Midpoint(contrast.color(group, QPalette::Window), contrast.color(group, QPalette::WindowText));
        EXPECT_EQ(shaded.color(QPalette::Dark).name(), expected.name()) << group;
        EXPECT_EQ(shaded.color(QPalette::Light).name(), expected.name()) << group;
        EXPECT_TRUE(look::ShadesShow(shaded));
    }
}

} // namespace
