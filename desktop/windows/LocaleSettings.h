#pragma once

class TApplication;

namespace desktop {

// When the user changes the locale settings (the Control Panel broadcasts WM_SETTINGCHANGE
// with "intl"), or the shell restarts ("TaskbarCreated", after which settings may have
// changed unseen), every top-level window is sent a LocaleChange event, as Qt does on other
// systems: a window that reads the settings reads them again. Qt 6.4's Windows platform
// tells no window of it.
void InstallLocaleSettings(TApplication &application);

} // namespace desktop
