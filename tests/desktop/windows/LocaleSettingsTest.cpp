// Windows' broadcast of a change of the user's locale settings reaches every top-level window
// as a LocaleChange event, once per broadcast; other settings' changes do not.

#include "desktop/windows/LocaleSettings.h"

#include "forms/TApplication.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <windows.h>

namespace {

class LocaleChanges : public QWidget {
public:
    int count = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LocaleChange)
            ++count;
        QWidget::changeEvent(event);
    }
};

// As Qt's Windows platform hands each message of a window to the native event filters.
void Broadcast(UINT message, const wchar_t *section)
{
    MSG msg{};
    msg.message = message;
    msg.lParam = reinterpret_cast<LPARAM>(section);
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result);
}

TEST(LocaleSettings, TheControlPanelsChangeReachesEveryWindowOnce)
{
    TApplication application;
    desktop::InstallLocaleSettings(application);
    LocaleChanges first, second;
    first.show();
    second.show();

    const struct {
        const char *what;
        UINT message;
        const wchar_t *section;
        int events;
    } broadcasts[] = {
        {"the locale settings", WM_SETTINGCHANGE, L"intl", 1},
        {"another section", WM_SETTINGCHANGE, L"Policy", 0},
        {"no section named", WM_SETTINGCHANGE, nullptr, 0},
        {"the shell started anew", RegisterWindowMessageW(L"TaskbarCreated"), nullptr, 1},
    };
    for (const auto &broadcast : broadcasts) {
        SCOPED_TRACE(broadcast.what);
        first.count = second.count = 0;
        // Each top-level window of the program gets the broadcast; one round of events follows.
        Broadcast(broadcast.message, broadcast.section);
        Broadcast(broadcast.message, broadcast.section);
        QCoreApplication::processEvents();
        EXPECT_EQ(first.count, broadcast.events);
        EXPECT_EQ(second.count, broadcast.events);
    }
}

} // namespace
