#include "TitleStrip.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace {

QToolButton *StripButton(QWidget *strip, QStyle::StandardPixmap icon, const QString &name)
{
    auto *button = new QToolButton(strip);
    button->setIcon(strip->style()->standardIcon(icon, nullptr, button));
    button->setAutoRaise(true);
    // A pointer convenience: the keyboard keeps the window's own tab order, and the desktop's
    // keys (Alt+F4) close the window as before.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    return button;
}

} // namespace

TitleStrip::TitleStrip(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("TitleStrip"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Midlight);
    m_close = StripButton(this, QStyle::SP_TitleBarCloseButton, QStringLiteral("Fenster schließen"));
    connect(m_close, &QToolButton::clicked, window, &QWidget::close);

    // The window's font in bold: only the weight is set, so the strip follows the window's
    // font as it changes.
    QFont bold;
    bold.setBold(true);
    setFont(bold);
    window->installEventFilter(this);
    UpdateHeight();
}

int TitleStrip::Margin() const
{
    // The space a button leaves around its caption in this style; the close button stands
    // half of it inside the strip.
    return style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
}

void TitleStrip::UpdateHeight()
{
    const int height = fontMetrics().height() + 2 * Margin();
    setFixedHeight(height);
    QMargins margins = parentWidget()->contentsMargins();
    margins.setTop(height);
    parentWidget()->setContentsMargins(margins);
    Arrange();
}

void TitleStrip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        UpdateHeight();
}

bool TitleStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            Arrange();
        else if (event->type() == QEvent::WindowTitleChange)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void TitleStrip::Arrange()
{
    const int inset = Margin() / 2;
    const int side = height() - 2 * inset;
    setGeometry(0, 0, parentWidget()->width(), height());
    m_close->setGeometry(width() - inset - side, inset, side, side);
    raise();
}

void TitleStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);
    painter.setPen(palette().color(QPalette::WindowText));
    // Centred over the whole strip, as desktops centre titles, unless the buttons are in the way.
    const int buttons = width() - m_close->x();
    const QRect room = rect().adjusted(buttons, 0, -buttons, 0);
    const QString title = fontMetrics().elidedText(parentWidget()->windowTitle(), Qt::ElideRight, room.width());
    painter.drawText(room, Qt::AlignCenter, title);
}

void TitleStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (QWindow *window = this->window()->windowHandle())
            window->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TitleStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
