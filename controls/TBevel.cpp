#include "TBevel.h"

#include <QAccessibleWidget>

namespace {

// A bevel only draws: to assistive technology it is a filler (the role of a client area),
// which screen readers pass over, not an unnamed frame.
QAccessibleInterface *AccessibleBevelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TBevel") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Client);
    return nullptr;
}

} // namespace

namespace controls {

void InstallAccessibleBevels()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(&AccessibleBevelFactory);
}

} // namespace controls

TBevel::TBevel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    MaskToFrame();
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
    default:
        break;
    }
    return handled;
}

void TBevel::MaskToFrame()
{
    setMask(QRegion(frameRect()).subtracted(contentsRect()));
}
