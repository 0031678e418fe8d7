/*
 * Decides which widgets get an accessible interface of this program's own and registers that
 * choice with Qt. InstallAccessibility puts in the event fixes and then the factory; from then on
 * Qt asks the factory when it needs a widget's interface, and a null answer leaves the widget to
 * Qt's other factories.
 */
#include "AccessibleControls.h"

#include "Accessibility.h"
#include "AccessibleOption.h"
#include "AccessibleTabStrip.h"

#include "controls/TRadioGroup.h"
#include "controls/TTabControl.h"

#include <QAccessibleWidget>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Qt asks with the object's class name and then with each of its base classes' in turn.
QAccessibleInterface *ControlFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // The parent decides, so a tab bar outside a TTabControl keeps Qt's own interface.
    if (className == QLatin1String("QTabBar") && qobject_cast<TTabControl *>(object->parent()))
        return accessibility::NewAccessibleTabStrip(static_cast<QTabBar *>(widget));
    if (className == QLatin1String("QRadioButton") && qobject_cast<TRadioGroup *>(object->parent()))
        return accessibility::NewAccessibleOption(static_cast<QRadioButton *>(widget));
    if (className == QLatin1String("TBevel"))
        return new QAccessibleWidget(widget, QAccessible::Client);
    return nullptr;
}

} // namespace

namespace accessibility {

void InstallAccessibility()
{
    static const bool installed = [] {
        InstallAccessibilityFixes();
        QAccessible::installFactory(&ControlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace accessibility
