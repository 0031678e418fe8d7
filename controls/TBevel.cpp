#include "TBevel.h"

#include <QAccessibleWidget>
#include <QPaintEvent>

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
}

void TBevel::paintEvent(QPaintEvent *event)
{
    // The fields inside the box repaint with every keystroke; the box has nothing to draw there.
    if (event->region().intersects(QRegion(frameRect()).subtracted(contentsRect())))
        QFrame::paintEvent(event);
}
