#include "TabFramePicture.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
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

// Whether the picture is opaque under area, and then its colour where it has only one.
std::optional<std::optional<QRgb>> OpaqueColour(const QPixmap &picture, const QRect &area)
{
    const QRect pixels = InPicture(area, picture.devicePixelRatio()).toAlignedRect();
    if (!picture.rect().contains(pixels))
        return std::nullopt;
    const QImage image = picture.toImage().copy(pixels).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    const QRgb first = image.pixel(0, 0);
    bool uniform = true;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return std::nullopt;
        uniform = uniform && std::all_of(line, line + image.width(), [first](QRgb pixel) { return pixel == first; });
    }
    return uniform ? std::optional<QRgb>(first) : std::nullopt;
}

} // namespace

namespace controls {

TabFramePicture::State TabFramePicture::StateOf(const QWidget &control, const QTabBar &bar)
{
    return {control.size(),
            bar.geometry(),
            bar.tabRect(bar.currentIndex()),
            control.palette().cacheKey(),
            control.isEnabled(),
            control.layoutDirection(),
            control.devicePixelRatioF(),
            control.style()};
}

QStyle::State TabFramePicture::Passing(const QWidget &control)
{
    // As QStyleOption::initFrom() gives them.
    QStyle::State state;
    const QWidget *window = control.window();
    if (control.hasFocus())
        state |= QStyle::State_HasFocus;
    if (window->testAttribute(Qt::WA_KeyboardFocusChange))
        state |= QStyle::State_KeyboardFocusChange;
    if (control.underMouse())
        state |= QStyle::State_MouseOver;
    if (window->isActiveWindow())
        state |= QStyle::State_Active;
    return state;
}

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

QPixmap TabFramePicture::Draw(const QWidget &control, const QTabBar &bar) const
{
    QStyle *style = control.style();
    const QStyleOptionTabWidgetFrame frame = TabFrameOption(control, bar);
    const qreal ratio = control.devicePixelRatioF();
    QPixmap picture(QSize(qCeil(control.width() * ratio), qCeil(control.height() * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    style->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, &control);
    return picture;
}

const QPixmap &TabFramePicture::Picture(const QWidget &control, const QTabBar &bar)
{
    const State state = StateOf(control, bar);
    const QStyle::State passing = Passing(control);
    const bool sameState = !m_picture.isNull() && state == m_state;
    if (sameState && !((passing ^ m_passing) & ~m_passingUnseen))
        return m_picture;
    QPixmap picture = Draw(control, bar);
    if (sameState && picture.toImage() == m_picture.toImage()) {
        // The pointer, the focus or the window's activation came or went, and the style
        // draws the frame alike: it is not drawn again for them.
        m_passingUnseen |= passing ^ m_passing;
        return m_picture;
    }
    if (!sameState)
        m_passingUnseen = {};
    m_picture = picture;
    m_state = state;
    m_passing = passing;
    m_opaqueUnder.clear();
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
    auto beneath = std::find_if(m_opaqueUnder.begin(), m_opaqueUnder.end(),
                                [&place](const Beneath &known) { return known.place == place; });
    if (beneath == m_opaqueUnder.end()) {
        const auto colour = OpaqueColour(picture, place);
        if (!colour)
            return false;
        // Children are few and seldom move; a long list means one that keeps moving.
        if (m_opaqueUnder.size() > 16)
            m_opaqueUnder.clear();
        beneath = m_opaqueUnder.insert(m_opaqueUnder.end(), {place, *colour});
    }
    // Where the picture has one colour beneath the child, as on a plain frame, that colour is
    // filled in: cheaper than copying its pixels.
    if (beneath->colour)
        painter.fillRect(part, QColor::fromRgba(*beneath->colour));
    else
        painter.drawPixmap(part, picture, InPicture(part.translated(place.topLeft()), picture.devicePixelRatio()));
    return true;
}

} // namespace controls
