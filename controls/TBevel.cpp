#include "TBevel.h"

#include "Shades.h"

#include <QEvent>

TBevel::TBevel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    MaskToFrame();
    ApplyShades();
}

void TBevel::ApplyShades()
{
    // The lowered box is drawn in the palette's shades; where they are the window's own
    // colour (high contrast), it takes visible ones, and the inherited palette again after.
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QPalette();
    if (controls::ShadesShow(inherited)) {
        if (palette().resolveMask() != 0)
            setPalette(QPalette());
        return;
    }
    // Only the shades are the bevel's own; the rest follows the parent as before.
    const QPalette shaded = controls::WithVisibleShades(inherited);
    QPalette own = palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = QPalette::ColorGroup(group);
        for (QPalette::ColorRole role :
             {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            own.setColor(colorGroup, role, shaded.color(colorGroup, role));
    }
    if (own != palette() || palette().resolveMask() == 0)
        setPalette(own);
}

bool TBevel::event(QEvent *event)
{
    const bool handled = QFrame::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ContentsRectChange:
    case QEvent::StyleChange:
        MaskToFrame();
        break;
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        ApplyShades();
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
