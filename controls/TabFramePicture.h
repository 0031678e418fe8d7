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

// The framed area of a tab control beneath its fields, kept as pictures. Each keystroke
// repaints the fields that lie on the frame, and the style would draw the whole frame again
// each time: the part beneath each field is drawn once, and again only when something it
// depends on changes. Only those parts are kept, a field's colour alone where the frame has
// one there: the rest of the frame is drawn by the control itself.
class TabFramePicture {
public:
    // For a child of control that keeps its drawing beneath it (Backdrop.h): paints the
    // picture under part of child (in the child's coordinates). Returns false, painting
    // nothing, where the picture is not opaque under the whole child, or where the painter
    // does not put the picture's pixels onto whole device pixels.
    bool PaintUnder(const QWidget &control, const QTabBar &bar, QPainter &painter, const QWidget &child,
                    const QRect &part);

private:
    // The frame beneath one child's place: whether it is opaque there, and then its one
    // colour where it has one, else its pixels.
    struct Beneath {
        QRect place;
        bool opaque = false;
        std::optional<QRgb> colour;
        QPixmap picture;
        bool operator==(const Beneath &) const;
    };
    const Beneath *Find(const QWidget &control, const QTabBar &bar, const QRect &place);
    static Beneath Draw(const QWidget &control, const QTabBar &bar, const QRect &place);

    // What the pictures were drawn for, read without building the style's option.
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

    State m_state;
    QStyle::State m_passing;
    // Passing states found to leave the pictures as they are, since they were drawn for m_state.
    QStyle::State m_passingUnseen;
    QList<Beneath> m_beneath;
};

} // namespace controls
