#include "controls/TBevel.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The bevel shows only its lowered frame, at whatever size the layout gives it after it was made.
TEST(Bevel, DrawsTheWholeFrameOfALoweredPanelAtItsFinalSize)
{
    auto picture = [](QFrame &frame) {
        frame.setGeometry(16, 160, 409, 57);
        QImage image(frame.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    TBevel bevel;
    QFrame panel;
    panel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel.setLineWidth(1);
    EXPECT_EQ(picture(bevel), picture(panel));
}

} // namespace
