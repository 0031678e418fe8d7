#include "TLabel.h"

#include "TForm.h"

#include <QEvent>

#include <algorithm>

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
    // As wide as the caption's advance or its pixels, whichever reaches further: a last glyph
    // may reach a fraction of a pixel past its advance.
    const QFontMetrics metrics = fontMetrics();
    const int width = std::max(metrics.horizontalAdvance(text()), metrics.boundingRect(text()).right() + 1);
    resize(width, metrics.height());
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}
