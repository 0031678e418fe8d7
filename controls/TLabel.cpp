#include "TLabel.h"

#include "LayoutSettings.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>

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
    // The caption's advance and the font's line, and lower where its ink reaches deeper:
    // below the baseline the ink's depth and a pixel and a half, since at a fractional scale
    // the baseline snaps to the device's pixels and a row of them is painted only where its
    // centre lies inside the label.
    const QFontMetrics metrics = fontMetrics();
    const QFontMetricsF exact(font());
    const qreal inkBottom = exact.ascent() + exact.tightBoundingRect(text()).bottom();
    resize(metrics.horizontalAdvance(text()), std::max(metrics.height(), qCeil(inkBottom + 1.5)));
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustBounds();
}
