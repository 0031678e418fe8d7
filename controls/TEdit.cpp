#include "TEdit.h"

#include "Backdrop.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>

TEdit::TEdit(QWidget *parent) : QLineEdit(parent), THintControl(this)
{
    PaintOverBackdrop();
    // Every change of the text is the user's unless setText() is under way: textEdited misses
    // the text set through assistive technology.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingText)
            controls::Guarded([this] { UserChanged(); });
    });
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

void TEdit::ApplyColor()
{
    // The field is painted with Base; take it from the chosen role of the inherited palette,
    // again whenever that palette changes (a switch between light and dark themes).
    QPalette inherited = parentWidget() ? parentWidget()->palette() : QPalette();
    if (m_color == QPalette::Base) {
        if (palette().resolveMask() != 0)
            setPalette(QPalette());
        return;
    }
    QPalette own = palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = QPalette::ColorGroup(group);
        own.setBrush(colorGroup, QPalette::Base, inherited.brush(colorGroup, m_color));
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
    // alone, not the window, the client area and the tab control beneath it as well.
    setAttribute(Qt::WA_OpaquePaintEvent, dynamic_cast<controls::Backdrop *>(parentWidget()) != nullptr);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        auto *backdrop = dynamic_cast<controls::Backdrop *>(parentWidget());
        QPainter painter(this);
        if (!backdrop || !backdrop->PaintBackdrop(painter, *this, event->rect())) {
            // What lies further beneath shows through here: a plain field again, drawn
            // over its surroundings from the next repaint on.
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            if (parentWidget())
                parentWidget()->update(geometry());
        }
    }
    QLineEdit::paintEvent(event);
}
