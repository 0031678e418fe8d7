#include "Startup.h"
#include "Unit1.h"

#include "desktop/Desktop.h"
#include "forms/TApplication.h"

#include <QApplication>

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    // The program takes no command line. Qt gets the program's name only, so that none of
    // its own options (-style, -reverse, -qwindowtitle, -platform ...) applies; its
    // environment variables still do. QApplication keeps a reference to the count.
    int qtArgc = 1;
    char name[] = "umrechnung";
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : name, nullptr};
    // Qt settles its window system when the application object is made.
    std::string problem;
    if (!desktop::PrepareWindowSystem(problem)) {
        std::fprintf(stderr, "umrechnung: %s\n", problem.c_str());
        return 1;
    }
    desktop::QtStarting();
    QApplication qtApplication(qtArgc, qtArgv);
    desktop::QtStarted();
    TApplication application;
    InitializeApplication(application);
    Application->CreateForm(Form1);
    return Application->Run();
}
