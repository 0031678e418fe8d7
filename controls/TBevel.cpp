/*
 * Draws a sunken one-pixel panel frame and masks away its interior, renewing the mask when size,
 * contents rectangle or style changes.
 */
#include "TBevel.h"

#include <QEvent>

TBevel::TBevel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    MaskToFrame();
}

bool TBevel::event(QEvent *event)
{
    // The base class runs first, so the mask follows its updated frame.
    const bool handled = QFrame::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ContentsRectChange:
    case QEvent::StyleChange:
        MaskToFrame();
        break;
    default:
        break;
    }
    return handled;
}

void TBevel::MaskToFrame()
{
    setMask(QRegion(frameRect()).subtracted(contentsRect()));
}
