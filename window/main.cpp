#include "Startup.h"
#include "Unit1.h"

#include "controls/TApplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ReadDecimalSeparator();
    QApplication qtApplication(argc, argv);
    TApplication application;
    InitializeApplication(application);
    Application->CreateForm(Form1);
    return Application->Run();
}
