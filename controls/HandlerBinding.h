#pragma once

#include <QByteArray>

#include <functional>

class QMetaObject;
class QObject;

namespace controls {

// Told of every handler call made through a binding, before the handler runs: the form, the
// handler's name and the sender. For tests and diagnostics.
using HandlerObserver = std::function<void(QObject *Form, const QByteArray &Handler, QObject *Sender)>;
void SetHandlerObserver(HandlerObserver observer);

// Turns each layout connection of an event signal OnX(QObject*) of form or one of its
// components to a handler of form into a direct call of that handler, written into the
// component's event property OnX. Handlers are the slots taking the sender that form's class
// declares below base. So no handler runs while the layout is applied, and an exception from
// a handler never passes through Qt's event loop. A connection that names no handler (a slot
// without the sender, a second handler for one event, another receiver) is dropped with a
// warning.
void BindHandlers(QObject *form, const QMetaObject &base);

} // namespace controls
