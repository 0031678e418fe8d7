#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

#include <optional>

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
    QPixmap Draw(const QWidget &control, const QTabBar &bar) const;

    // What the picture was drawn for, read without building the style's option.
    struct State {
        QSize size;
        QRect tabBar;
        QRect selectedTab;
        qint64 palette = 0;
        bool enabled = false;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal pixelRatio = 0;
        const QStyle *style = nullptr;
        bool operator==(const State &) const = default;
    };
    static State StateOf(const QWidget &control, const QTabBar &bar);
    // The states that come and go as the user works (pointer, focus, activation); most
    // styles draw the frame alike in all of them.
    static QStyle::State Passing(const QWidget &control);

    // A child's place found opaque in the picture, and its one colour where it has one.
    struct Beneath {
        QRect place;
        std::optional<QRgb> colour;
    };

    QPixmap m_picture;
    State m_state;
    QStyle::State m_passing;
    // Passing states found to leave the picture as it is, since it was drawn for m_state.
    QStyle::State m_passingUnseen;
    QList<Beneath> m_opaqueUnder;
};

} // namespace controls
