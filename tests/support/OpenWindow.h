#pragma once

// The one way the tests open the real window: as main() does, the application object and its
// start-up settings first, then Form1 created through the application and shown. For the
// tests that link the window.

#include "forms/TApplication.h"
#include "window/Startup.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

#include <functional>
#include <memory>

class OpenWindow {
public:
    // palette: applied to the whole application before the window is created, as a desktop
    // theme would be. beforeShow: runs on the window once it exists, before it is shown.
    explicit OpenWindow(const QPalette *palette = nullptr, const std::function<void(TForm1 &)> &beforeShow = {})
    {
        application = std::make_unique<TApplication>();
        InitializeApplication(*application);
        if (palette)
            QApplication::setPalette(*palette);
        Application->CreateForm(Form1);
        if (beforeShow)
            beforeShow(*Form1);
        Form1->show();
        shown = QTest::qWaitForWindowExposed(Form1);
    }
    ~OpenWindow()
    {
        delete Form1;
        Form1 = nullptr;
        application.reset();
    }
    OpenWindow(const OpenWindow &) = delete;
    OpenWindow &operator=(const OpenWindow &) = delete;

    bool shown = false;

private:
    std::unique_ptr<TApplication> application;
};
