#include "desktop/linux/TitleStrip.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QMainWindow>
#include <QStyle>
#include <QToolButton>

namespace {

// The strip's height is the bold title's line with a button's margin above and below; the
// window's contents start below it, and the close button is a square inside it.
void ExpectFitsItsFont(const QMainWindow &window, const TitleStrip &strip)
{
    QFont bold = window.font();
    bold.setBold(true);
    const int margin = strip.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &strip);
    EXPECT_EQ(strip.height(), QFontMetrics(bold).height() + 2 * margin);
    EXPECT_EQ(window.contentsMargins().top(), strip.height());
    const auto *close = strip.findChild<QToolButton *>();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->width(), close->height());
    EXPECT_TRUE(strip.rect().contains(close->geometry()));
    EXPECT_EQ(close->geometry().right(), strip.width() - 1 - margin / 2);
}

TEST(TitleStrip, HeightFollowsTheWindowsFont)
{
    QMainWindow window;
    window.resize(440, 300);
    auto *strip = new TitleStrip(&window);
    EXPECT_TRUE(strip->font().bold());
    {
        SCOPED_TRACE("the default font");
        ExpectFitsItsFont(window, *strip);
        // As the strip has always been at the default font, in a style with 6 pixels of margin.
        if (strip->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, strip) == 6) {
            EXPECT_EQ(strip->height(), strip->fontMetrics().height() + 12);
        }
    }
    const int before = strip->height();
    QFont large = window.font();
    large.setPixelSize(30);
    window.setFont(large);
    {
        SCOPED_TRACE("a larger font");
        EXPECT_TRUE(strip->font().bold());
        EXPECT_EQ(strip->font().pixelSize(), 30);
        ExpectFitsItsFont(window, *strip);
        EXPECT_GT(strip->height(), before);
    }
}

} // namespace
