#include "TLabel.h"

#include "LayoutSettings.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::setCaption(const QString &caption)
{
    // Every keystroke sets both captions, mostly to what they already say; measuring and
    // repainting them again would cost more than the conversion itself.
    if (caption == text())
        return;
    setText(caption);
    AdjustBounds();
}

void TLabel::setFontHeight(int height)
{
    m_fontHeight = height;
    controls::ApplyFontHeight(this, height);
}

void TLabel::AdjustBounds()
{
    const QFontMetrics metrics = fontMetrics();
    resize(metrics.horizontalAdvance(text()), metrics.height());
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}
