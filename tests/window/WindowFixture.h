#pragma once

// The window as the program opens it: application object, start-up settings, Form1 created
// through the application, shown and active. Each handler call made through the layout's
// bindings is recorded as "Handler:Sender".

#include "conversion/NumberFormat.h"
#include "tests/support/Categories.h"
#include "tests/support/OpenWindow.h"
#include "tests/support/QtTestMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <memory>
#include <ostream>
#include <stdexcept>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// What the groups offer on the tabs the tests visit, in entry order.
inline const QStringList Temperatures = UnitTexts(0);
inline const QStringList Lengths1 = UnitTexts(1);

// The handler calls of opening the window: FormCreate, and within it the selection of the
// first unit in each group.
inline const QStringList OpeningCalls = {"FormCreate:Form1", "EingabeChange:RadioGroup1", "EingabeChange:RadioGroup2"};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TForm::SetHandlerObserver([this](QObject *, const QByteArray &handler, QObject *sender) {
            calls.append(QString::fromLatin1(handler) + QLatin1Char(':') + sender->objectName());
        });
        // The separator of the machine running the tests does not matter here.
        window = std::make_unique<OpenWindow>(
            nullptr, [](TForm1 &form) { form.SetNumberFormat(conversion::NumberFormat(",")); });
        form = Form1;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    void TearDown() override
    {
        TForm::SetHandlerObserver(nullptr);
        window.reset();
    }

    // User actions.
    void ClickTab(int index)
    {
        QTabBar *bar = form->TabControl1->TabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void ClickOption(TRadioGroup *group, int index)
    {
        QRadioButton *option = group->Buttons().at(index);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    void Type(const QString &text)
    {
        QTest::mouseClick(form->Eingabe, Qt::LeftButton, {}, QPoint(4, 10));
        QTest::keyClick(form->Eingabe, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(form->Eingabe, Qt::Key_Delete);
        else
            QTest::keyClicks(form->Eingabe, text);
    }
    QWidget *Focused() const { return QApplication::focusWidget(); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focused(), Qt::Key(key), modifiers);
    }

    std::unique_ptr<OpenWindow> window;
    TForm1 *form = nullptr;
    QStringList calls;
};
