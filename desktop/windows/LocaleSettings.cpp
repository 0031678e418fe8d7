/*
 * Turns two native Windows messages into LocaleChange events for the program's top-level widgets.
 * The filter recognises a message in IsLocaleChange() and queues TellWindows(), which sends the
 * events; m_pending, shared by the two, merges messages that arrive in between.
 */
#include "LocaleSettings.h"

#include "forms/TApplication.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <windows.h>

#include <cwchar>

namespace {

class SettingsChanges : public QObject, public QAbstractNativeEventFilter {
public:
    explicit SettingsChanges(QObject *parent)
        : QObject(parent), m_taskbarCreated(RegisterWindowMessageW(L"TaskbarCreated"))
    {
        qApp->installNativeEventFilter(this);
    }
    ~SettingsChanges() override
    {
        // qApp is null once the application object has gone far enough into its destruction.
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        // The broadcast reaches each top-level window of the program; one round of events
        // for the lot.
        if (IsLocaleChange(*msg) && !m_pending) {
            m_pending = true;
            QMetaObject::invokeMethod(this, &SettingsChanges::TellWindows, Qt::QueuedConnection);
        }
        // False even for a message acted on, so Qt still handles it.
        return false;
    }

private:
    bool IsLocaleChange(const MSG &msg) const
    {
        // WM_SETTINGCHANGE is WM_WININICHANGE; lParam names the section that changed.
        if (msg.message == WM_SETTINGCHANGE)
            return msg.lParam && std::wcscmp(reinterpret_cast<const wchar_t *>(msg.lParam), L"intl") == 0;
        // Registration gives 0 when it fails; without the first test, every message numbered 0
        // would then match.
        return m_taskbarCreated != 0 && msg.message == m_taskbarCreated;
    }

    void TellWindows()
    {
        // Cleared before the events go out, so a change arriving while a window handles one queues
        // another round.
        m_pending = false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(window, &change);
        }
    }

    const UINT m_taskbarCreated;
    bool m_pending = false;
};

} // namespace

namespace desktop {

void InstallLocaleSettings(TApplication &application)
{
    new SettingsChanges(&application);
}

} // namespace desktop
