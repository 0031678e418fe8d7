#include "ApplicationStyle.h"

#include "ButtonFace.h"
#include "Shades.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>
#include <QtMath>

namespace {

bool IsIndicator(QStyle::PrimitiveElement element)
{
    return element == QStyle::PE_IndicatorRadioButton || element == QStyle::PE_IndicatorCheckBox;
}

// The size the style draws an indicator at when left alone.
QSize NaturalIndicatorSize(const QStyle *style, bool radio, const QStyleOption *option, const QWidget *widget)
{
    if (radio)
        return {style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, option, widget),
                style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, option, widget)};
    return {style->pixelMetric(QStyle::PM_IndicatorWidth, option, widget),
            style->pixelMetric(QStyle::PM_IndicatorHeight, option, widget)};
}

// Draws with a copy of the option whose palette has visible shades, if the option is of that
// type; says whether it was.
template <class Option, class Draw>
bool DrawWithVisibleShades(const QStyleOption *option, Draw draw)
{
    const auto *typed = qstyleoption_cast<const Option *>(option);
    if (!typed)
        return false;
    Option copy = *typed;
    copy.palette = look::WithVisibleShades(option->palette);
    draw(&copy);
    return true;
}

// Whether a menu bar entry's text hardly stands out from the window the bar shows.
bool MenuBarTextHidden(const QStyleOption *option, const QWidget *widget)
{
    // Breeze gives the menu bar the colours of a desktop's header, its own light ones away from
    // Plasma, and draws no background of them: the window shows through. A palette the
    // desktop asked for (dark, high contrast) would leave the entries dark grey on black.
    if (!qstyleoption_cast<const QStyleOptionMenuItem *>(option) || !widget || !widget->parentWidget()
        || widget->autoFillBackground())
        return false;
    const QColor ground = widget->parentWidget()->palette().color(QPalette::Window);
    return look::Contrast(option->palette.color(QPalette::WindowText), ground) < 3;
}

// How far below the top of its rectangle the style draws a group box frame's top line: the
// first row of its drawing alone, down the middle (only that column is painted).
int DrawnFrameTop(const QProxyStyle &style, const QStyleOptionFrame &frame, const QWidget *widget)
{
    QStyleOptionFrame alone = frame;
    alone.rect = QRect(QPoint(0, 0), frame.rect.size());
    QImage column(1, alone.rect.height(), QImage::Format_ARGB32_Premultiplied);
    column.fill(Qt::transparent);
    {
        QPainter painter(&column);
        painter.translate(-alone.rect.width() / 2, 0);
        style.QProxyStyle::drawPrimitive(QStyle::PE_FrameGroupBox, &alone, &painter, widget);
    }
    for (int y = 0; y < column.height(); ++y)
        if (qAlpha(column.pixel(0, y)) > 0)
            return y;
    return 0;
}

} // namespace

namespace look {

ApplicationStyle::ApplicationStyle(QStyle *base, int hintPause)
    : QProxyStyle(base), m_hintPause(hintPause), m_base(baseStyle())
{
}

int ApplicationStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    return m_base->pixelMetric(metric, option, widget);
}

int ApplicationStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                QStyleHintReturn *returnData) const
{
    // Qt shows tool tips after 700 ms; the hint pause is shorter.
    if (hint == SH_ToolTip_WakeUpDelay)
        return m_hintPause;
    return m_base->styleHint(hint, option, widget, returnData);
}

QColor ApplicationStyle::OutlineColor(const QPalette &palette)
{
    return Midpoint(palette.color(QPalette::Base), palette.color(QPalette::Text));
}

bool ApplicationStyle::FrameFits(const QStyleOption *option, const QWidget *widget) const
{
    const int frame = m_base->pixelMetric(PM_DefaultFrameWidth, option, widget);
    const int line = m_lineHeights.Get(option->fontMetrics, [option] { return option->fontMetrics.height(); });
    return option->rect.height() >= 2 * frame + line;
}

bool ApplicationStyle::NeedsOutline(const QStyleOption *option, const QWidget *widget) const
{
    // On a dark window a style's frame is a shade of grey on grey.
    return !FrameFits(option, widget) || !ShadesShow(option->palette)
        || IsDark(option->palette.color(QPalette::Window));
}

QRect ApplicationStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const QRect rect = m_base->subElementRect(element, option, widget);
    switch (element) {
    case SE_RadioButtonIndicator:
    case SE_CheckBoxIndicator:
        // Taller than the button: a square of the button's height in its place.
        if (rect.height() > option->rect.height() && option->rect.height() > 0)
            return QRect(rect.left(), option->rect.top(), option->rect.height(), option->rect.height());
        return rect;
    case SE_RadioButtonContents:
    case SE_CheckBoxContents: {
        // The caption keeps its distance from the indicator as that shrinks.
        const bool radio = element == SE_RadioButtonContents;
        const SubElement indicator = radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator;
        const int natural = QProxyStyle::subElementRect(indicator, option, widget).width();
        const int drawn = subElementRect(indicator, option, widget).width();
        return rect.adjusted(drawn - natural, 0, 0, 0);
    }
    case SE_RadioButtonClickRect:
    case SE_CheckBoxClickRect:
    case SE_RadioButtonFocusRect:
    case SE_CheckBoxFocusRect:
        // A style's own indicator size must not make the button reach into its neighbours:
        // these rectangles are where clicks count and what assistive technology is told.
        return rect.intersected(option->rect);
    case SE_LineEditContents:
        if (!FrameFits(option, widget))
            return option->rect.adjusted(2, 1, -2, -1);
        return rect;
    default:
        return rect;
    }
}

void ApplicationStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    // Some styles draw a whole check or option button themselves, indicator at their own
    // size; where that does not fit, the parts are drawn here, each in its place.
    // A check or option button's indicator gets its shades, and an outline, below.
    const bool indicatorButton = element == CE_RadioButton || element == CE_CheckBox;
    if (element == CE_MenuBarItem && MenuBarTextHidden(option, widget)) {
        QStyleOptionMenuItem entry = *qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        entry.palette = widget->parentWidget()->palette();
        QProxyStyle::drawControl(element, &entry, painter, widget);
        return;
    }
    if (element == CE_PushButtonLabel) {
        if (const auto *label = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const QColor ink = InkOn(DrawnFace(this, *label, widget), option->palette.color(QPalette::ButtonText));
            if (ink != option->palette.color(QPalette::ButtonText)) {
                QStyleOptionButton readable = *label;
                for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                    readable.palette.setColor(group, QPalette::ButtonText, ink);
                QProxyStyle::drawControl(element, &readable, painter, widget);
                return;
            }
        }
    }
    if (!ShadesShow(option->palette) && !indicatorButton) {
        const auto draw = [&](const QStyleOption *shaded) { drawControl(element, shaded, painter, widget); };
        if (DrawWithVisibleShades<QStyleOptionTab>(option, draw)
            || DrawWithVisibleShades<QStyleOptionButton>(option, draw)
            || DrawWithVisibleShades<QStyleOptionFrame>(option, draw))
            return;
    }
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const bool radio = element == CE_RadioButton;
    if (button && (radio || element == CE_CheckBox)) {
        const SubElement indicator = radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator;
        const QRect place = subElementRect(indicator, option, widget);
        if (place != QProxyStyle::subElementRect(indicator, option, widget)) {
            QStyleOptionButton part = *button;
            part.rect = place;
            drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter, widget);
            part.rect = subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, option, widget);
            QProxyStyle::drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
            if (button->state & State_HasFocus) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*button);
                focus.rect = subElementRect(radio ? SE_RadioButtonFocusRect : SE_CheckBoxFocusRect, option, widget);
                QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (element == PE_PanelLineEdit) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (frame && frame->lineWidth > 0 && NeedsOutline(option, widget)) {
            painter->save();
            if (FrameFits(option, widget))
                QProxyStyle::drawPrimitive(element, option, painter, widget);
            else
                painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
            const bool focused = option->state & State_HasFocus;
            painter->setPen(focused ? option->palette.color(QPalette::Highlight) : OutlineColor(option->palette));
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        }
    }
    if (!ShadesShow(option->palette)) {
        const auto draw = [&](const QStyleOption *shaded) { drawPrimitive(element, shaded, painter, widget); };
        if (DrawWithVisibleShades<QStyleOptionButton>(option, draw)
            || DrawWithVisibleShades<QStyleOptionFrame>(option, draw)
            || DrawWithVisibleShades<QStyleOptionTabWidgetFrame>(option, draw)) {
            // Styles that shade an indicator from the window's colour rather than the
            // palette's shades get an outline of their size.
            if (IsIndicator(element)) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(WithVisibleShades(option->palette).color(QPalette::Dark));
                painter->setBrush(Qt::NoBrush);
                const QRectF ring = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
                if (element == PE_IndicatorRadioButton)
                    painter->drawEllipse(ring);
                else
                    painter->drawRect(ring);
                painter->restore();
            }
            return;
        }
    }
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (IsIndicator(element) && button) {
        const QSize natural = NaturalIndicatorSize(baseStyle(), element == PE_IndicatorRadioButton, option, widget);
        if (option->rect.height() < natural.height() && !option->rect.isEmpty()) {
            // Drawn whole at the style's own size, then scaled into the smaller square.
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            QPixmap picture(QSize(qCeil(natural.width() * ratio), qCeil(natural.height() * ratio)));
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            {
                QPainter inPicture(&picture);
                QStyleOptionButton copy = *button;
                copy.rect = QRect(QPoint(0, 0), natural);
                QProxyStyle::drawPrimitive(element, &copy, &inPicture, widget);
            }
            const int side = option->rect.height();
            const QRect target(option->rect.left(), option->rect.top(), side * natural.width() / natural.height(),
                               side);
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(target, picture);
            painter->restore();
            return;
        }
    }
    if (element == PE_FrameGroupBox && qobject_cast<const QGroupBox *>(widget)) {
        // A style whose margin above the frame grows with the dpi (Fusion's, without Qt's
        // scaling) would draw the top line through the first option, which keeps its place:
        // the line goes no lower than where the options begin.
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const int below =
            frame ? option->rect.top() + DrawnFrameTop(*this, *frame, widget) - widget->contentsRect().top() : 0;
        if (below > 0) {
            QStyleOptionFrame raised = *frame;
            raised.rect.setTop(option->rect.top() - below);
            QProxyStyle::drawPrimitive(element, &raised, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    if (!ShadesShow(option->palette)
        && DrawWithVisibleShades<QStyleOptionGroupBox>(option, [&](const QStyleOption *shaded) {
               drawComplexControl(control, static_cast<const QStyleOptionComplex *>(shaded), painter, widget);
           }))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void InstallApplicationStyle(int hintPause)
{
    // The style Qt chose is put beneath ours as it is, not made a second time: the proxy takes
    // it over, so that Qt does not delete it as the style it replaces.
    QStyle *style = QApplication::style();
    if (!dynamic_cast<ApplicationStyle *>(style))
        QApplication::setStyle(new ApplicationStyle(style, hintPause));
}

} // namespace look
