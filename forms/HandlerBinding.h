#pragma once

#include <QByteArray>

#include <functional>

class QMetaObject;
class QObject;

namespace forms {

// Told of every handler call made through a binding, before the handler runs: the form, the
// handler's name and the sender. For tests and diagnostics.
using HandlerObserver = std::function<void(QObject *Form, const QByteArray &Handler, QObject *Sender)>;
void SetHandlerObserver(HandlerObserver observer);

// Binds the handlers a layout names: a component of form (or form itself) with a dynamic
// property OnX holding the name of a slot of form taking the sender gets that slot as its
// event OnX, through its method SetOnX(TNotifyEvent). Handlers are the slots that form's
// class declares below base. The property is used up. So no handler runs while the layout
// is applied, and an exception from a handler never passes through Qt's event loop. A name
// that finds no handler, or an event the component does not have, is dropped with a warning.
void BindHandlers(QObject *form, const QMetaObject &base);

} // namespace forms
