#include "ButtonFace.h"

#include "Recent.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

QColor Draw(const QStyle *style, const QStyleOptionButton &button, const QSize &size, const QWidget *widget)
{
    QStyleOptionButton bevel = button;
    bevel.rect = QRect(QPoint(0, 0), size);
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

// The palette's current colour group, or the active one where every colour of the two is the
// same: a palette whose window is not active yet is drawn as when it is.
QPalette::ColorGroup DrawnAlike(const QPalette &palette)
{
    const QPalette::ColorGroup group = palette.currentColorGroup();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = QPalette::ColorRole(role);
        if (role != QPalette::NoRole && palette.brush(group, colorRole) != palette.brush(QPalette::Active, colorRole))
            return group;
    }
    return QPalette::Active;
}

// What a face was drawn for. A style or a button deleted and another made at its place is not
// taken for it.
struct DrawnFor {
    QPointer<const QStyle> style;
    QPointer<const QWidget> widget;
    bool forWidget;
    qint64 palette;
    QPalette::ColorGroup group;
    QStyle::State state;
    QStyleOptionButton::ButtonFeatures features;
    QSize size;
    bool operator==(const DrawnFor &) const = default;
};

} // namespace

namespace look {

QColor DrawnFace(const QStyle *style, const QStyleOptionButton &button, const QWidget *widget)
{
    // A button's face in a state or two: a few answers suffice. The bevel as the widget shows
    // it, also when asked for the caption's part of it.
    static Recent<DrawnFor, QColor, 8> drawn;
    const QSize size = widget ? widget->size() : button.rect.size();
    const DrawnFor key{.style = style,
                       .widget = widget,
                       .forWidget = widget != nullptr,
                       .palette = button.palette.cacheKey(),
                       .group = DrawnAlike(button.palette),
                       .state = button.state,
                       .features = button.features,
                       .size = size};
    return drawn.Get(key, [&] { return Draw(style, button, size, widget); });
}

} // namespace look
