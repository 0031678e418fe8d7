#include "QtMessages.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;
std::atomic<bool> saidNoSessionBus = false;

// Qt's listener to the desktop's settings (Qt 6.8's themes of GNOME, Xfce and their kin) says
// in two lines that a session without a session bus has no setting changes to follow: there are
// none to follow there, and the program follows none either. Its other lines stay, the second
// of these too where it follows a real fault ("DBus connection failed"). Their words:
// desktop/linux/QtInternals.h, 2.
bool NormalSession(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg || !context.category || std::strcmp(context.category, "qt.qpa.theme.dbus") != 0)
        return false;
    if (message == QLatin1String("Session DBus not running.")) {
        saidNoSessionBus = true;
        return true;
    }
    return message.startsWith(QLatin1String("Application will not react to setting changes."))
        && saidNoSessionBus.exchange(false);
}

void Filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!NormalSession(type, context, message))
        previousHandler(type, context, message);
}

} // namespace

namespace desktop {

void FilterNormalQtMessages()
{
    previousHandler = qInstallMessageHandler(Filter);
}

} // namespace desktop
