#include "controls/TLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(Label, SizesItselfToItsCaptionGrowingRight)
{
    TLabel label;
    label.setGeometry(80, 192, 3, 16);
    label.setFontHeight(-13);
    label.setCaption(QStringLiteral("Grad Fahrenheit"));
    EXPECT_EQ(label.pos(), QPoint(80, 192));
    EXPECT_EQ(label.width(), label.fontMetrics().horizontalAdvance(QStringLiteral("Grad Fahrenheit")));
    EXPECT_EQ(label.height(), label.fontMetrics().height());
    EXPECT_EQ(label.font().pixelSize(), 13);
    const int wide = label.width();
    label.setCaption(QStringLiteral("Zoll"));
    EXPECT_LT(label.width(), wide);
}

} // namespace
