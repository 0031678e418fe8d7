// The window on a screen with a device pixel ratio of 2 (QT_SCALE_FACTOR=2): it keeps its
// layout in logical pixels and draws twice the pixels, and the close glyph and the application
// icon come from art made for that density instead of being blown up from the small pictures.

#include "LayoutGeometry.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <limits>

namespace {

constexpr double Ratio = 2.0;

// Read by the shared test main when it creates the application.
[[maybe_unused]] const bool scaled = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return UseFixedLook();
}();

class ScalingTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.shown); }
    OpenWindow window;
};

TEST_F(ScalingTest, LayoutKeepsItsLogicalSizeAndIsDrawnAtDoubleDensity)
{
    EXPECT_DOUBLE_EQ(Form1->devicePixelRatio(), Ratio);
    // The client area below the menu bar and every control, in logical pixels of the layout.
    EXPECT_EQ(Form1->centralWidget()->size(), ClientSize);
    EXPECT_EQ(MisplacedControls(*Form1), "");

    const QPixmap picture = Form1->grab();
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), Ratio);
    EXPECT_EQ(picture.size(), Form1->size() * Ratio);
}

// Where in the picture the art appears pixel for pixel (on its opaque pixels), or a null
// point when it does not appear anywhere in the searched part.
QPoint FindArt(const QImage &picture, const QRect &within, const QImage &art)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage glyph = art.convertToFormat(QImage::Format_ARGB32);
    for (int top = within.top(); top + glyph.height() <= within.bottom() + 1; ++top) {
        for (int left = within.left(); left + glyph.width() <= within.right() + 1; ++left) {
            bool matches = true;
            for (int y = 0; matches && y < glyph.height(); ++y) {
                for (int x = 0; matches && x < glyph.width(); ++x) {
                    const QRgb want = glyph.pixel(x, y);
                    if (qAlpha(want) != 255)
                        continue;
                    const QRgb got = image.pixel(left + x, top + y);
                    matches = std::abs(qRed(got) - qRed(want)) <= 4 && std::abs(qGreen(got) - qGreen(want)) <= 4
                        && std::abs(qBlue(got) - qBlue(want)) <= 4;
                }
            }
            if (matches)
                return {left, top};
        }
    }
    return {};
}

TEST_F(ScalingTest, CloseGlyphIsDrawnFromDoubleDensityArt)
{
    const QSize glyphSize = Form1->BitBtn1->iconSize();
    const QPixmap art = Form1->BitBtn1->icon().pixmap(glyphSize, Ratio);
    ASSERT_EQ(art.size(), glyphSize * Ratio) << "no art for the glyph at twice its size";
    ASSERT_DOUBLE_EQ(art.devicePixelRatio(), Ratio);

    const QImage picture = Form1->grab().toImage();
    const QRect button(Form1->BitBtn1->mapTo(Form1, QPoint(0, 0)) * Ratio, Form1->BitBtn1->size() * Ratio);
    EXPECT_FALSE(FindArt(picture, button, art.toImage()).isNull())
        << "the button does not show the double-density glyph unscaled";
}

// The largest difference of any colour or alpha channel between two pictures of one size.
int LargestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return std::numeric_limits<int>::max();
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y), q = second.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TEST_F(ScalingTest, ApplicationIconHasArtForDoubleDensity)
{
    const QIcon icon = Form1->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The title bar's and the task bar's sizes: at a ratio of 2 they take the 32 and 64 pixel
    // pictures of the packaged icon set, unscaled.
    for (int logical : {16, 32}) {
        SCOPED_TRACE(logical);
        const QPixmap pixmap = icon.pixmap(QSize(logical, logical), Ratio);
        const int device = int(logical * Ratio);
        ASSERT_EQ(pixmap.size(), QSize(device, device));
        const QImage packaged(
            QStringLiteral(UMRECHNUNG_ICON_DIR "/hicolor/%1x%1/apps/de.umrechnung.Umrechnung.png").arg(device));
        ASSERT_FALSE(packaged.isNull());
        // Within rounding of the premultiplied pixmap; blown-up art would differ widely.
        EXPECT_LE(LargestDifference(pixmap.toImage(), packaged), 2);
    }
}

} // namespace
