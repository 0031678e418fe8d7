#include "ButtonFace.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QColor Draw(const QStyle *style, const QStyleOptionButton &button, const QWidget *widget)
{
    QStyleOptionButton bevel = button;
    bevel.rect = QRect(QPoint(0, 0), button.rect.size());
    QImage picture(bevel.rect.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        style->drawControl(QStyle::CE_PushButtonBevel, &bevel, &painter, widget);
    }
    // A face left unpainted is the window's behind it.
    const QColor middle = picture.pixelColor(bevel.rect.center());
    return middle.alpha() < 128 ? button.palette.color(QPalette::Window) : middle;
}

struct Drawn {
    // A style or a button deleted and another made at its place is not taken for it.
    QPointer<const QStyle> style;
    QPointer<const QWidget> widget;
    bool forWidget;
    qint64 palette;
    QPalette::ColorGroup group;
    QStyle::State state;
    QStyleOptionButton::ButtonFeatures features;
    QSize size;
    QColor face;
};

} // namespace

namespace look {

QColor DrawnFace(const QStyle *style, const QStyleOptionButton &button, const QWidget *widget)
{
    // A button's bevel and its caption's part of it, in a state or two: a few answers suffice.
    static QList<Drawn> drawn;
    const qint64 palette = button.palette.cacheKey();
    const QPalette::ColorGroup group = button.palette.currentColorGroup();
    for (const Drawn &known : std::as_const(drawn)) {
        if (known.style == style && known.widget == widget && known.forWidget == (widget != nullptr)
            && known.palette == palette && known.group == group && known.state == button.state
            && known.features == button.features && known.size == button.rect.size())
            return known.face;
    }
    if (drawn.size() >= 8)
        drawn.removeFirst();
    drawn.append({style, widget, widget != nullptr, palette, group, button.state, button.features, button.rect.size(),
                  Draw(style, button, widget)});
    return drawn.constLast().face;
}

} // namespace look
