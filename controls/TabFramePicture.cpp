#include "TabFramePicture.h"

#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QTransform>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace {

QRectF InPicture(const QRect &area, qreal ratio)
{
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
}

bool IsOpaque(const QPixmap &picture, const QRect &area)
{
    const QRect pixels = InPicture(area, picture.devicePixelRatio()).toAlignedRect();
    if (!picture.rect().contains(pixels))
        return false;
    const QImage image = picture.toImage().copy(pixels).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

} // namespace

namespace controls {

QStyleOptionTabWidgetFrame TabFrameOption(const QWidget &control, const QTabBar &bar)
{
    const QStyle *style = control.style();
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(&control);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &control);
    const int overlap = style->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, &control);
    frame.rect = control.rect().adjusted(0, bar.height() - overlap, 0, 0);
    frame.tabBarSize = bar.size();
    frame.tabBarRect = bar.geometry();
    frame.selectedTabRect = bar.tabRect(bar.currentIndex()).translated(bar.pos());
    return frame;
}

const QPixmap &TabFramePicture::Picture(const QWidget &control, const QTabBar &bar)
{
    QStyle *style = control.style();
    const QStyleOptionTabWidgetFrame frame = TabFrameOption(control, bar);

    const qreal ratio = control.devicePixelRatioF();
    const State state{frame.rect,
                      frame.tabBarRect,
                      frame.selectedTabRect,
                      frame.state,
                      frame.palette.cacheKey(),
                      frame.direction,
                      ratio,
                      style};
    if (m_picture.isNull() || state != m_state) {
        m_picture = QPixmap(QSize(qCeil(control.width() * ratio), qCeil(control.height() * ratio)));
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        style->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &picture, &control);
        m_state = state;
        m_opaqueUnder.clear();
    }
    return m_picture;
}

bool TabFramePicture::PaintUnder(const QWidget &control, const QTabBar &bar, QPainter &painter, const QWidget &child,
                                 const QRect &part)
{
    // At a fractional scale the child's edges fall inside device pixels, which neither the
    // child nor what lies beneath it would then paint whole.
    const QTransform onDevice = painter.deviceTransform();
    const auto whole = [](qreal value) { return value == qRound(value); };
    if (onDevice.type() > QTransform::TxScale || !whole(onDevice.m11()) || !whole(onDevice.m22())
        || !whole(onDevice.dx()) || !whole(onDevice.dy()))
        return false;
    const QPixmap &picture = Picture(control, bar);
    const QRect place = child.geometry();
    if (!m_opaqueUnder.contains(place)) {
        if (!IsOpaque(picture, place))
            return false;
        // Children are few and seldom move; a long list means one that keeps moving.
        if (m_opaqueUnder.size() > 16)
            m_opaqueUnder.clear();
        m_opaqueUnder.append(place);
    }
    painter.drawPixmap(part, picture, InPicture(part.translated(place.topLeft()), picture.devicePixelRatio()));
    return true;
}

} // namespace controls
