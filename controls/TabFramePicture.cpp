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

} // namespace

namespace controls {

bool TabFramePicture::Beneath::operator==(const Beneath &other) const
{
    return place == other.place && opaque == other.opaque && colour == other.colour
        && picture.isNull() == other.picture.isNull()
        && (picture.isNull() || picture.toImage() == other.picture.toImage());
}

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

TabFramePicture::Beneath TabFramePicture::Draw(const QWidget &control, const QTabBar &bar, const QRect &place)
{
    Beneath beneath;
    beneath.place = place;
    // What lies beyond the control is no part of its frame.
    if (!control.rect().contains(place))
        return beneath;
    // The frame is drawn whole, clipped to the place: its pixels there are those of the
    // whole picture, which only whole device pixels reach (PaintUnder).
    const qreal ratio = control.devicePixelRatioF();
    QPixmap picture(QSize(qCeil(place.width() * ratio), qCeil(place.height() * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.translate(-place.topLeft());
        const QStyleOptionTabWidgetFrame frame = TabFrameOption(control, bar);
        control.style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, &control);
    }
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb first = image.pixel(0, 0);
    bool uniform = true;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return beneath;
        uniform = uniform && std::all_of(line, line + image.width(), [first](QRgb pixel) { return pixel == first; });
    }
    beneath.opaque = true;
    // Where the frame has one colour beneath the child, as on a plain frame, that colour is
    // kept and filled in: cheaper than its pixels, kept or copied.
    if (uniform)
        beneath.colour = first;
    else
        beneath.picture = picture;
    return beneath;
}

const TabFramePicture::Beneath *TabFramePicture::Find(const QWidget &control, const QTabBar &bar, const QRect &place)
{
    const State state = StateOf(control, bar);
    const QStyle::State passing = Passing(control);
    if (state != m_state) {
        m_beneath.clear();
        m_state = state;
        m_passing = passing;
        m_passingUnseen = {};
    } else if ((passing ^ m_passing) & ~m_passingUnseen) {
        QList<Beneath> redrawn;
        for (const Beneath &kept : std::as_const(m_beneath))
            redrawn.append(Draw(control, bar, kept.place));
        // The pointer, the focus or the window's activation came or went, and the style
        // draws the frame alike: it is not drawn again for them.
        if (!m_beneath.isEmpty() && redrawn == m_beneath)
            m_passingUnseen |= passing ^ m_passing;
        else
            m_beneath = redrawn;
        m_passing = passing;
    }
    auto found = std::find_if(m_beneath.cbegin(), m_beneath.cend(),
                              [&place](const Beneath &known) { return known.place == place; });
    if (found != m_beneath.cend())
        return &*found;
    // Children are few and seldom move; a long list means one that keeps moving.
    if (m_beneath.size() > 16)
        m_beneath.clear();
    // The passing states found unseen were found so beneath the places known then.
    m_passingUnseen = {};
    m_passing = passing;
    m_beneath.append(Draw(control, bar, place));
    return &m_beneath.constLast();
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
    const Beneath *beneath = Find(control, bar, child.geometry());
    if (!beneath->opaque)
        return false;
    if (beneath->colour)
        painter.fillRect(part, QColor::fromRgba(*beneath->colour));
    else
        painter.drawPixmap(part, beneath->picture, InPicture(part, beneath->picture.devicePixelRatio()));
    return true;
}

} // namespace controls
