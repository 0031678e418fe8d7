#pragma once

#include <QMetaType>

#include <functional>

class QObject;
class QString;

// An event handler as the controls call it: the control that raised the event is passed as
// the sender. A handler is called directly by the control, never through a Qt connection, so
// that an exception it throws can be caught before it reaches Qt's event loop.
//
// A control's event OnX is a member of this type, assigned by SetOnX. A layout names the
// handler of OnX as a property OnX holding the name of a slot of the form, which the form's
// binding turns into the assignment (forms/HandlerBinding.h).
using TNotifyEvent = std::function<void(QObject *Sender)>;

namespace controls {

// Shows the message of an exception that escaped an event handler. The application object
// installs its error box; until then the message goes to Qt's warning output.
using ExceptionHandler = void (*)(const QString &message);
void SetExceptionHandler(ExceptionHandler handler);

// Runs f where Qt's own frames lie below (a slot, an event handler). Whatever f throws is
// caught here and shown by the exception handler; the program goes on.
void Guarded(const std::function<void()> &f) noexcept;

// Shows the exception being handled (call from inside a catch block) by the exception handler.
void HandleCurrentException() noexcept;

// Calls handler if one is assigned. Exceptions go to the caller, as for any other call made
// by the program itself.
inline void Fire(const TNotifyEvent &handler, QObject *sender)
{
    if (handler)
        handler(sender);
}

} // namespace controls

Q_DECLARE_METATYPE(TNotifyEvent)
