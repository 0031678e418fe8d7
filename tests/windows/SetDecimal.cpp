// The test's stand-in for the Control Panel: sets the user's decimal separator and tells
// every top-level window, as the Control Panel does.
//
//   set-decimal.exe SEPARATOR

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: set-decimal SEPARATOR\n");
        return 2;
    }
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1])) {
        std::fprintf(stderr, "SetLocaleInfoW failed: %lu\n", GetLastError());
        return 1;
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000,
                        &answer);
    return 0;
}
