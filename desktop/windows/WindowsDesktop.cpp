// The desktop interface on Windows: Qt's Windows platform, and the user's locale settings as
// the Control Panel changes them.

#include "LocaleSettings.h"

#include "controls/TApplication.h"
#include "desktop/Desktop.h"

#include <QByteArray>
#include <QtGlobal>

#include <windows.h>

namespace desktop {

bool PrepareWindowSystem(std::string &)
{
    // Qt 6.4 follows Windows' dark app mode with its palette only when asked; a later Qt
    // does by default and takes the same option. The user's own choice stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:darkmode=2");
    return true;
}

void QtStarting() {}

void QtStarted() {}

void Install(TApplication &application)
{
    InstallLocaleSettings(application);
}

std::string DecimalSeparatorSetting()
{
    // As the user set it in the Control Panel (its overrides included), read anew each time.
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, int(std::size(separator)));
    if (length <= 1)
        return {};
    return QString::fromWCharArray(separator, length - 1).toStdString();
}

} // namespace desktop
