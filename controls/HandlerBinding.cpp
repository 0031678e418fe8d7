#include "HandlerBinding.h"

#include "TEvents.h"

#include <QList>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace {

controls::HandlerObserver &Observer()
{
    static controls::HandlerObserver observer;
    return observer;
}

} // namespace

namespace controls {

void SetHandlerObserver(HandlerObserver observer)
{
    Observer() = std::move(observer);
}

void BindHandlers(QObject *form, const QMetaObject &base)
{
    // The handlers: slots of the subclass taking the sender.
    QList<QMetaMethod> handlers;
    const QMetaObject *formClass = form->metaObject();
    for (int i = base.methodCount(); i < formClass->methodCount(); ++i) {
        const QMetaMethod method = formClass->method(i);
        if (method.methodType() == QMetaMethod::Slot && method.parameterCount() == 1
            && method.parameterMetaType(0) == QMetaType::fromType<QObject *>())
            handlers.append(method);
    }

    // Every event property OnX of the form and its components has a signal OnX(QObject*)
    // that the layout connects to a handler. The connection is replaced by the handler.
    QList<QObject *> components = form->findChildren<QObject *>();
    components.prepend(form);
    for (QObject *component : std::as_const(components)) {
        const QMetaObject *meta = component->metaObject();
        for (int p = 0; p < meta->propertyCount(); ++p) {
            const QMetaProperty property = meta->property(p);
            if (property.metaType() != QMetaType::fromType<TNotifyEvent>())
                continue;
            const int index = meta->indexOfSignal(QByteArray(property.name()) + QByteArrayLiteral("(QObject*)"));
            if (index < 0)
                continue;
            const QMetaMethod signal = meta->method(index);
            for (const QMetaMethod &handler : std::as_const(handlers)) {
                if (!QObject::disconnect(component, signal, form, handler))
                    continue;
                // QtCore is built with exceptions, so one thrown by the handler passes
                // invoke() on its way back to the control that raised the event.
                TNotifyEvent call = [form, handler](QObject *sender) {
                    if (Observer())
                        Observer()(form, handler.name(), sender);
                    handler.invoke(form, Qt::DirectConnection, Q_ARG(QObject *, sender));
                };
                property.write(component, QVariant::fromValue(call));
                break;
            }
            // The signal is never emitted, so whatever it is still connected to would never
            // run: a slot without the sender, a second handler, another receiver.
            if (QObject::disconnect(component, signal, nullptr, QMetaMethod()))
                qWarning("%s: a layout connection of %s.%s names no handler of the form; it is dropped",
                         formClass->className(), qPrintable(component->objectName()), property.name());
        }
    }
}

} // namespace controls
