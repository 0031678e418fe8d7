#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

class QPainter;
class QTabBar;
class QWidget;

namespace controls {

// The frame of a tab control, whose tabs are bar, as the style is asked to draw it.
QStyleOptionTabWidgetFrame TabFrameOption(const QWidget &control, const QTabBar &bar);

// The framed area of a tab control below its tab bar, kept as a picture. Each keystroke
// repaints the fields that lie on the frame, and the style would draw the whole frame again
// each time: it is drawn once, and again only when something it depends on changes.
class TabFramePicture {
public:
    // For a child of control that keeps its drawing beneath it (Backdrop.h): paints the
    // picture under part of child (in the child's coordinates). Returns false, painting
    // nothing, where the picture is not opaque under the whole child, or where the painter
    // does not put the picture's pixels onto whole device pixels.
    bool PaintUnder(const QWidget &control, const QTabBar &bar, QPainter &painter, const QWidget &child,
                    const QRect &part);

private:
    const QPixmap &Picture(const QWidget &control, const QTabBar &bar);

    // What the picture was drawn for.
    struct State {
        QRect rect;
        QRect tabBar;
        QRect selectedTab;
        QStyle::State state;
        qint64 palette = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal pixelRatio = 0;
        const QStyle *style = nullptr;
        bool operator==(const State &) const = default;
    };

    QPixmap m_picture;
    State m_state;
    // Children's places found opaque in the picture since it was drawn.
    QList<QRect> m_opaqueUnder;
};

} // namespace controls
