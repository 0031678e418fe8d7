// The desktop interface on Linux: X11 or Wayland, the XDG desktop portal, AT-SPI.

#include "FrameExtents.h"
#include "HeldKeyCopies.h"
#include "PlatformChoice.h"
#include "PortalColours.h"
#include "QtMessages.h"
#include "TabSelection.h"
#include "TitleStrip.h"
#include "WindowsFonts.h"

#include "controls/TTabControl.h"
#include "desktop/Desktop.h"
#include "forms/FormKeys.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "look/DesktopColours.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include <memory>

namespace {

// Gives a control that is given the layout's font family its substitutes by name.
class FontNamer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A control renamed has heard of its font as renamed already: the change to the
        // Windows family it replaces goes no further.
        return event->type() == QEvent::FontChange && watched->isWidgetType()
            && desktop::NameInstalledFamily(static_cast<QWidget *>(watched));
    }
};

} // namespace

namespace desktop {

bool PrepareWindowSystem(std::string &problem)
{
    return platform::ChoosePlatform(problem);
}

void QtStarting()
{
    FilterNormalQtMessages();
    platform::WatchQtStart();
}

void QtStarted()
{
    platform::QtStarted();
}

void Install(TApplication &application)
{
    desktop::SubstituteWindowsFonts();
    qApp->installEventFilter(new FontNamer(&application));
    if (auto *colours = application.findChild<look::DesktopColours *>())
        new PortalColours(colours, &application);
    TForm::EstimateFrame = platform::EstimatedFrame;
    if (platform::OwnTitleBarNeeded())
        TForm::OwnTitleBar = [](QMainWindow *form) { new TitleStrip(form); };
    TTabControl::TellTabLeft = TellTabDeselected;
    auto heldKeys = std::make_shared<desktop::HeldKeyCopies>();
    FormKeys::DropsEvent = [heldKeys](QEvent *event) { return heldKeys->IsStaleAltPress(event); };
}

std::string DecimalSeparatorSetting()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace desktop
