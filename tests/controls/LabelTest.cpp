/*
 * Checks that a label fits its size to each new caption while its top left corner stays put, with
 * a negative font height taken as a size in pixels.
 */
#include "controls/TLabel.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace {

TEST(Label, SizesItselfToItsCaptionGrowingRight)
{
    TLabel label;
    // A width of 3 cannot hold the caption, so the width found later must come from the label
    // itself.
    label.setGeometry(80, 192, 3, 16);
    label.setFontHeight(-13);
    label.setCaption(QStringLiteral("Grad Fahrenheit"));
    EXPECT_EQ(label.pos(), QPoint(80, 192));
    EXPECT_EQ(label.width(), label.fontMetrics().horizontalAdvance(QStringLiteral("Grad Fahrenheit")));
    // At least the font's line, and room for the caption's ink below its baseline.
    EXPECT_GE(label.height(), label.fontMetrics().height());
    const QFontMetricsF exact(label.font());
    EXPECT_LT(exact.ascent() + exact.tightBoundingRect(label.text()).bottom(), label.height());
    EXPECT_EQ(label.font().pixelSize(), 13);
    const int wide = label.width();
    label.setCaption(QStringLiteral("Zoll"));
    EXPECT_LT(label.width(), wide);
}

} // namespace
