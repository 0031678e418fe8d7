/*
 * Checks that the close kind supplies caption and icon and closes the button's window by key and
 * by mouse, and that a caption set beforehand is kept.
 */
#include "controls/TBitBtn.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

TEST(BitBtn, CloseKindGivesCaptionGlyphAndClosesItsWindow)
{
    QWidget window;
    auto *button = new TBitBtn(&window);
    button->setKind(TBitBtn::bkClose);
    EXPECT_EQ(button->text(), QStringLiteral("S&chließen"));
    EXPECT_FALSE(button->isDefault());
    EXPECT_EQ(button->iconSize(), QSize(18, 18));
    // A sharp glyph at both pixel ratios.
    EXPECT_EQ(button->icon().pixmap(QSize(18, 18), 1.0).size(), QSize(18, 18));
    // 18 logical pixels at ratio 2.0 need 36 real ones.
    EXPECT_EQ(button->icon().pixmap(QSize(18, 18), 2.0).size(), QSize(36, 36));

    window.show();
    ASSERT_TRUE(window.isVisible());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());

    // Closing only hid the window, so it can be shown again for the mouse.
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST(BitBtn, CaptionOfTheLayoutWins)
{
    TBitBtn button;
    button.setText(QStringLiteral("&Zu"));
    button.setKind(TBitBtn::bkClose);
    EXPECT_EQ(button.text(), QStringLiteral("&Zu"));
}

} // namespace
