// The fitting of cut captions (CaptionFitting.h) in the window, with the one font that
// window_fonts_test leaves the system (FontsTest.cpp).
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QWidget>

#include <cstdlib>

namespace {

class CaptionFitting : public ::testing::Test {
protected:
    OpenWindow window;
};

// A control that grows for its caption keeps its place: the check box its left edge, the
// close button its centre; both keep their height and never shrink.
TEST_F(CaptionFitting, GrownControlsKeepTheirPlace)
{
    ASSERT_TRUE(window.shown);
    const QWidget *box = Form1->findChild<QWidget *>(QStringLiteral("CheckBox1"));
    const QWidget *button = Form1->findChild<QWidget *>(QStringLiteral("BitBtn1"));
    ASSERT_TRUE(box && button);
    EXPECT_EQ(box->geometry().topLeft(), QPoint(24, 232));
    EXPECT_EQ(box->height(), 17);
    EXPECT_GE(box->width(), 137);
    EXPECT_EQ(button->y(), 272);
    EXPECT_EQ(button->height(), 25);
    EXPECT_GE(button->width(), 75);
    EXPECT_LE(std::abs(2 * button->x() + button->width() - (2 * 168 + 75)), 1) << "centre moved";
}

} // namespace
