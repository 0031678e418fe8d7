#include "TEdit.h"

#include "Backdrop.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QtMath>

#include <algorithm>
#include <cstdlib>

TEdit::TEdit(QWidget *parent) : QLineEdit(parent), THintControl(this)
{
    PaintOverBackdrop();
    // Every change of the text is the user's unless setText() is under way: textEdited misses
    // the text set through assistive technology.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingText)
            controls::Guarded([this] { UserChanged(); });
    });
    connect(this, &QLineEdit::textChanged, this, &TEdit::RepaintAround);
}

void TEdit::setText(const QString &text)
{
    const QScopedValueRollback<bool> settingText(m_settingText, true);
    QLineEdit::setText(text);
    // The caret would stay at the end and scroll a long text out of a narrow field.
    setCursorPosition(0);
}

void TEdit::UserChanged()
{
    controls::Fire(m_onChange, this);
}

void TEdit::setColor(QPalette::ColorRole role)
{
    m_color = role;
    ApplyColor();
}

namespace {

// Whether two colours are far enough apart to be told from each other at a glance.
bool Distinct(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())})
        >= 16;
}

// The fill for a field that is to stand apart from the plain field (Base): the chosen role
// where the palette makes it differ from Base, else Button or Window where they do, else Base
// moved an eighth of the way towards the text (a high-contrast palette paints every surface
// alike).
QColor DistinctFill(const QPalette &palette, QPalette::ColorGroup group, QPalette::ColorRole chosen)
{
    const QColor base = palette.color(group, QPalette::Base);
    for (QPalette::ColorRole role : {chosen, QPalette::Button, QPalette::Window}) {
        if (Distinct(palette.color(group, role), base))
            return palette.color(group, role);
    }
    const QColor text = palette.color(group, QPalette::Text);
    return QColor(base.red() + (text.red() - base.red()) / 8, base.green() + (text.green() - base.green()) / 8,
                  base.blue() + (text.blue() - base.blue()) / 8);
}

} // namespace

void TEdit::ApplyColor()
{
    // The field is painted with Base; take it from the chosen role of the inherited palette,
    // again whenever that palette changes (a switch between light and dark themes). A field
    // given another role than Base is meant to look unlike a plain field, in every palette.
    QPalette inherited = parentWidget() ? parentWidget()->palette() : QPalette();
    if (m_color == QPalette::Base) {
        if (palette().resolveMask() != 0)
            setPalette(QPalette());
        return;
    }
    QPalette own = palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = QPalette::ColorGroup(group);
        own.setColor(colorGroup, QPalette::Base, DistinctFill(inherited, colorGroup, m_color));
    }
    if (own != palette() || palette().resolveMask() == 0)
        setPalette(own);
}

void TEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        ApplyColor();
    if (event->type() == QEvent::ParentChange)
        PaintOverBackdrop();
}

bool TEdit::event(QEvent *event)
{
    if (HintEvent(event))
        return true;
    return QLineEdit::event(event);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if (isReadOnly() && !event->text().isEmpty() && event->text().front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        event->accept();
}

void TEdit::PaintOverBackdrop()
{
    // Qt paints nothing beneath an opaque widget: each keystroke then repaints the field
    // alone, not the window, the client area and the tab control beneath it as well. Not at a
    // fractional scale, where the field's edges fall inside device pixels that Qt would then
    // leave unpainted both beneath and in the field.
    const qreal ratio = devicePixelRatioF();
    setAttribute(Qt::WA_OpaquePaintEvent,
                 dynamic_cast<controls::Backdrop *>(parentWidget()) != nullptr && ratio == qRound(ratio));
}

void TEdit::RepaintAround()
{
    // A field drawn over its surroundings at a fractional scale: repainted alone, its place's
    // edges would be rounded to device pixels otherwise than in a repaint of the whole window,
    // and the pixels along them would change with each keystroke. Its surroundings a pixel
    // around are repainted with it.
    if (testAttribute(Qt::WA_OpaquePaintEvent) || !parentWidget())
        return;
    const qreal ratio = devicePixelRatioF();
    if (ratio != qRound(ratio))
        parentWidget()->update(geometry().adjusted(-1, -1, 1, 1));
}

void TEdit::paintEvent(QPaintEvent *event)
{
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        auto *backdrop = dynamic_cast<controls::Backdrop *>(parentWidget());
        QPainter painter(this);
        if (!backdrop || !backdrop->PaintBackdrop(painter, *this, event->rect())) {
            // What lies further beneath shows through here: a plain field again, drawn
            // over its surroundings from the next repaint on. A pixel around as well: at a
            // fractional scale this paint may reach into pixels that its place, rounded,
            // leaves out.
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            if (parentWidget())
                parentWidget()->update(geometry().adjusted(-1, -1, 1, 1));
        }
    }
    QLineEdit::paintEvent(event);
}
