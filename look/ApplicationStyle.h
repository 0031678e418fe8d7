#pragma once

#include "Recent.h"

#include <QFontMetrics>
#include <QProxyStyle>

namespace look {

// The desktop's style, with what the controls need of it process-wide:
// - hints show after the pause it is given, not Qt's 700 ms;
// - a check or option indicator taller than its button (a style with large indicators in the
//   layout's short option rows) is drawn whole, scaled down to the button's height, with the
//   caption moved up beside it; where clicks count and what assistive technology is told of
//   such a button stay inside it;
// - a line edit gets a plain outline where the style's own frame around a line of text would
//   not show: too low for the field (the style would drop it, and the field would lie
//   unframed on its surroundings; the text then keeps a margin of its own), or drawn in
//   shades that hardly differ from the window (a dark or high-contrast palette);
// - a group's frame whose top line the style would draw below where the group's options begin
//   (a margin that grows with the dpi where Qt's scaling is off, while the layout keeps its
//   pixels) is drawn with its top line there;
// - in a palette whose shades hardly differ from the window (high contrast: Shades.h), frames
//   (the bevel's too), group boxes, tabs, buttons and indicators are drawn with shades half
//   way to the text, so they stay seen, and indicators get a ring of them;
// - a menu bar entry whose text would hardly show on the window beneath the bar (a style's
//   own colours for the bar, which it does not paint) is drawn in the window's colours;
// - a push button's caption that could hardly be read on the face the style drew
//   (ButtonFace.h: a style with faces of its own colours, as adwaita-qt's, under a palette it
//   was not made for) is drawn in black or white.
// Where the style's metrics fit and its shades show, as Fusion's do, it draws exactly as the
// style alone.
class ApplicationStyle : public QProxyStyle {
public:
    ApplicationStyle(QStyle *base, int hintPause);

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;

    // The colour of the outline drawn around a field whose style frame does not fit: half
    // way between the field and its text, visible on light, dark and high-contrast colours.
    static QColor OutlineColor(const QPalette &palette);
    // Whether the style's own frame and one line of text fit into a field of that height.
    bool FrameFits(const QStyleOption *option, const QWidget *widget) const;
    // Whether a field gets the plain outline: its style frame does not fit, or the palette's
    // shades hardly differ from the window (dark and high-contrast palettes), so that a frame
    // drawn in them would not show.
    bool NeedsOutline(const QStyleOption *option, const QWidget *widget) const;

private:
    int m_hintPause;
    // The style beneath, set once: a field asks for metrics a few dozen times a keystroke,
    // through the proxy and again from that style itself, and Qt's proxy would look each
    // time whether it has one.
    QStyle *m_base;
    // The line heights of the fields' fonts, asked whether the frame fits on each keystroke
    // and paint: known by the font metrics' own data, which the copy kept here holds on to.
    mutable Recent<QFontMetrics, int, 2> m_lineHeights;
};

// Puts ApplicationStyle over the application's style, unless it is there already; hints show
// after hintPause ms.
void InstallApplicationStyle(int hintPause);

} // namespace look
