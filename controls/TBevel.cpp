#include "TBevel.h"

#include <QPaintEvent>

TBevel::TBevel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent *event)
{
    // The fields inside the box repaint with every keystroke; the box has nothing to draw there.
    if (event->region().intersects(QRegion(frameRect()).subtracted(contentsRect())))
        QFrame::paintEvent(event);
}
