#include "TEdit.h"

#include "Backdrop.h"
#include "SingleLineText.h"
#include "look/Shades.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QtMath>

TEdit::TEdit(QWidget *parent) : QLineEdit(parent), THintControl(this)
{
    PaintOverBackdrop();
    // One connection for all that follows a change of the text, each keystroke's.
    connect(this, &QLineEdit::textChanged, this, [this] {
        RepaintAround();
        if (m_settingText) {
            // Qt tells of the new text before it tells where the caret went (QtInternals.h,
            // 2): put in front now, it is told of no move to the end and back, nor is
            // assistive technology (setText()).
            setCursorPosition(0);
            return;
        }
        // Every change of the text is the user's unless setText() is under way: textEdited
        // misses the text set through assistive technology.
        controls::Guarded([this] { UserChanged(); });
    });
}

void TEdit::setText(const QString &text)
{
    const QScopedValueRollback<bool> settingText(m_settingText, true);
    QLineEdit::setText(text);
    // The caret would stay at the end and scroll a long text out of a narrow field. Mostly
    // it is in front already (above).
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

// The fill for a field that is to stand apart from the plain field (Base): the chosen role
// where the palette makes it differ from Base, else Button or Window where they do, else Base
// moved an eighth of the way towards the text (a high-contrast palette paints every surface
// alike).
QColor DistinctFill(const QPalette &palette, QPalette::ColorGroup group, QPalette::ColorRole chosen)
{
    const QColor base = palette.color(group, QPalette::Base);
    for (QPalette::ColorRole role : {chosen, QPalette::Button, QPalette::Window}) {
        if (look::Distinct(palette.color(group, role), base))
            return palette.color(group, role);
    }
    return look::Mix(base, palette.color(group, QPalette::Text), 0.125);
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

namespace {

// The keypad's decimal key, whichever text the layout gives it: KP_Decimal (".") or
// KP_Separator (","), with Num Lock or with Shift.
bool IsKeypadDecimal(const QKeyEvent &event)
{
    return (event.modifiers() & Qt::KeypadModifier)
        && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && (event.text() == QLatin1String(".") || event.text() == QLatin1String(","));
}

} // namespace

void TEdit::PasteLine(QClipboard::Mode mode)
{
    const QString line = controls::FirstLine(QGuiApplication::clipboard()->text(mode));
    // As Qt's own paste: nothing to paste still replaces the selection.
    if (!line.isEmpty() || hasSelectedText())
        insert(line);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && m_paste.Matches(*event)) {
        // Ctrl+Shift+Insert pastes the X11 selection, as in Qt's own field.
        const bool selection = event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ControlModifier)
            && QGuiApplication::clipboard()->supportsSelection();
        PasteLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (!isReadOnly() && !m_keypadDecimal.isEmpty() && IsKeypadDecimal(*event)) {
        insert(m_keypadDecimal);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (isReadOnly() && !event->text().isEmpty() && event->text().front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        event->accept();
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the X11 selection.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt's own double click selects a word by its word boundaries, which end at "," and ".";
    // it still runs, for the triple click and an input method's text, and the run between
    // blanks replaces its word.
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const controls::TextRun run = controls::RunAt(text(), cursorPositionAt(event->position().toPoint()));
    if (run.length > 0)
        setSelection(int(run.start), int(run.length));
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    // The menu's paste entry pastes the first line too: it is the entry connected to Qt's
    // paste, by name or by member (controls/QtInternals.h, 1).
    for (QAction *action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { PasteLine(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent *event)
{
    const QString text = event->mimeData()->text();
    const QString line = controls::FirstLine(text);
    if (isReadOnly() || line.size() == text.size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (line.isEmpty()) {
        event->ignore();
        return;
    }
    // Qt's drop with the first line of the text in place of the whole.
    QMimeData data;
    data.setText(line);
    QDropEvent drop(event->position(), event->possibleActions(), &data, event->buttons(), event->modifiers(),
                    event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void TEdit::PaintOverBackdrop()
{
    // Qt paints nothing beneath an opaque widget: each keystroke then repaints the field
    // alone, not the window, the client area and the tab control beneath it as well. Not at a
    // fractional scale, where the field's edges fall inside device pixels that Qt would then
    // leave unpainted both beneath and in the field.
    m_backdrop = dynamic_cast<controls::Backdrop *>(parentWidget());
    const qreal ratio = devicePixelRatioF();
    setAttribute(Qt::WA_OpaquePaintEvent, m_backdrop && ratio == qRound(ratio));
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
        QPainter painter(this);
        if (!m_backdrop || !m_backdrop->PaintBackdrop(painter, *this, event->rect())) {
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
