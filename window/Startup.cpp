#include "Startup.h"

#include "controls/TApplication.h"
#include "conversion/DecimalSeparator.h"

#include <QGuiApplication>
#include <QLocale>

void ReadDecimalSeparator()
{
    conversion::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
}

void InitializeApplication(TApplication &application)
{
    application.OnSettingChange = [](QObject *) { ReadDecimalSeparator(); };
    application.Initialize();
    application.setTitle(QStringLiteral("Umrechnung"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.umrechnung.Umrechnung"));
}
