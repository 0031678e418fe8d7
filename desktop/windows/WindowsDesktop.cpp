// The desktop interface on Windows: Qt's Windows platform, and the user's locale settings as
// the Control Panel changes them.

#include "LocaleSettings.h"

#include "desktop/Desktop.h"
#include "forms/TApplication.h"

#include <windows.h>

namespace desktop {

bool PrepareWindowSystem(std::string &)
{
    // Qt's Windows platform is the only one. Its dark palette (the option darkmode=2) is not
    // asked for: Qt 6.4's Windows style draws its light controls whatever the palette, and
    // light text would stand on them.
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
