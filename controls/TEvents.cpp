/*
 * Keeps exceptions out of Qt's frames: Guarded runs the callable, and HandleCurrentException turns
 * whatever it threw into text for the one process-wide Handler.
 */
#include "TEvents.h"

#include <QString>

#include <exception>
#include <new>

namespace {

void WarnOfException(const QString &message)
{
    qWarning("%s", qPrintable(message));
}

controls::ExceptionHandler Handler = &WarnOfException;

} // namespace

namespace controls {

void SetExceptionHandler(ExceptionHandler handler)
{
    // Null restores the default, so Handler can be called unchecked.
    Handler = handler ? handler : &WarnOfException;
}

void Guarded(const std::function<void()> &f) noexcept
{
    try {
        f();
    } catch (...) {
        HandleCurrentException();
    }
}

void HandleCurrentException() noexcept
{
    QString message;
    try {
        // Rethrows only to sort the exception by type; with none being handled, this would
        // terminate the program.
        throw;
    } catch (const std::bad_alloc &) {
        message = QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    try {
        Handler(message);
    } catch (...) {
        // Nothing is left to report with; the program goes on.
    }
}

} // namespace controls
