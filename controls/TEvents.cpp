#include "TEvents.h"

#include "TApplication.h"

#include <exception>
#include <new>

namespace controls {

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
        throw;
    } catch (const std::bad_alloc &) {
        message = QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    try {
        TApplication::ShowException(message);
    } catch (...) {
        // Nothing is left to report with; the program goes on.
    }
}

} // namespace controls
