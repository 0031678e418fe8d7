#include "Startup.h"

#include "accessibility/AccessibleControls.h"
#include "desktop/Desktop.h"
#include "forms/TApplication.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InitializeApplication(TApplication &application)
{
    accessibility::InstallAccessibility();
    desktop::Install(application);
    application.setTitle(QStringLiteral("Umrechnung"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.umrechnung.Umrechnung"));
    // Qt's own texts (the fields' context menu, the error box's button) in German like the
    // rest of the window, whatever the locale: the system's copy, or where the system has none
    // (Windows) the program's own. Without the translations they stay English.
    auto *translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || translator->load(QStringLiteral("qtbase_de"), QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(translator);
}
