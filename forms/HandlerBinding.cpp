/*
 * Turns the handler names a layout stored as dynamic properties into working event callbacks.
 * BindHandlers() visits the form and all its descendants, looks up slot and setter through their
 * meta-objects, and passes the setter a callback that invokes the slot. The callback asks
 * Observer() at each call, so SetHandlerObserver() also affects bindings already made.
 */
#include "HandlerBinding.h"

#include "controls/TEvents.h"

#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QVariant>

namespace {

forms::HandlerObserver &Observer()
{
    static forms::HandlerObserver observer;
    return observer;
}

} // namespace

namespace forms {

void SetHandlerObserver(HandlerObserver observer)
{
    Observer() = std::move(observer);
}

void BindHandlers(QObject *form, const QMetaObject &base)
{
    const QMetaObject *formClass = form->metaObject();
    QList<QObject *> components = form->findChildren<QObject *>();
    components.prepend(form);
    for (QObject *component : std::as_const(components)) {
        const QList<QByteArray> names = component->dynamicPropertyNames();
        for (const QByteArray &event : names) {
            if (!event.startsWith("On"))
                continue;
            const QByteArray name = component->property(event).toByteArray();
            // An invalid QVariant removes a dynamic property; names is a copy, so the loop is not
            // disturbed.
            component->setProperty(event, QVariant());
            // For OnClick holding "SaveClick", the slot sought is SaveClick(QObject*) and the
            // setter SetOnClick(TNotifyEvent).
            const int slot = formClass->indexOfSlot(name + QByteArrayLiteral("(QObject*)"));
            const int setter = component->metaObject()->indexOfMethod(QByteArrayLiteral("Set") + event
                                                                      + QByteArrayLiteral("(TNotifyEvent)"));
            // Inherited methods take the lower indexes, so a slot below base.methodCount() comes
            // from base or its ancestors; a name not found gives -1 and fails the same test.
            if (slot < base.methodCount() || setter < 0) {
                qWarning("%s: the layout names %s as the handler of %s.%s, which is no handler of the form or no "
                         "event of the component; it is dropped",
                         formClass->className(), name.constData(), qPrintable(component->objectName()),
                         event.constData());
                continue;
            }
            // QtCore is built with exceptions, so one thrown by the handler passes invoke()
            // on its way back to the control that raised the event.
            const QMetaMethod handler = formClass->method(slot);
            TNotifyEvent call = [form, handler](QObject *sender) {
                if (Observer())
                    Observer()(form, handler.name(), sender);
                handler.invoke(form, Qt::DirectConnection, Q_ARG(QObject *, sender));
            };
            component->metaObject()->method(setter).invoke(component, Qt::DirectConnection, Q_ARG(TNotifyEvent, call));
        }
    }
}

} // namespace forms
