// What the screen shows after the window repainted parts of itself (typing, a result, another
// unit, another tab) is what the window drawn afresh shows: a part copied from a kept picture,
// or passed over as covered, leaves no stale or missing pixel behind.

#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QScreen>
#include <QStyleHints>

#include <functional>

namespace {

[[maybe_unused]] const bool fixedLook = UseFixedLook();

QImage OnScreen(QWidget *window)
{
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Afresh(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Repaint, AfterEachStepTheScreenShowsTheWindowAsDrawnAfresh)
{
    OpenWindow open;
    ASSERT_TRUE(open.shown);
    // A blinking caret would change the field between the two pictures.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    Form1->activateWindow();
    Form1->Eingabe->setFocus();
    ASSERT_EQ(OnScreen(Form1), Afresh(Form1)) << "opened";

    const struct {
        const char *step;
        std::function<void()> act;
    } steps[] = {
        {"a digit typed", [] { QTest::keyClicks(Form1->Eingabe, QStringLiteral("12")); }},
        {"a decimal typed", [] { QTest::keyClicks(Form1->Eingabe, QStringLiteral(",5")); }},
        {"a character deleted", [] { QTest::keyClick(Form1->Eingabe, Qt::Key_Backspace); }},
        {"an invalid number", [] { QTest::keyClicks(Form1->Eingabe, QStringLiteral("x")); }},
        {"another unit", [] { Form1->RadioGroup2->Buttons().at(1)->click(); }},
        {"another tab", [] { QTest::keyClick(Form1->Eingabe, Qt::Key_Tab, Qt::ControlModifier); }},
    };
    for (const auto &s : steps) {
        s.act();
        EXPECT_EQ(OnScreen(Form1), Afresh(Form1)) << s.step;
    }
}

// The fields paint what lies beneath them themselves: the window looks as it would if they
// were drawn over the controls beneath them.
TEST(Repaint, TheFieldsShowWhatLiesBeneathThem)
{
    OpenWindow open;
    ASSERT_TRUE(open.shown);
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const QImage painted = OnScreen(Form1);
    for (QWidget *field : {static_cast<QWidget *>(Form1->Eingabe), static_cast<QWidget *>(Form1->Ausgabe)})
        field->setAttribute(Qt::WA_OpaquePaintEvent, false);
    EXPECT_EQ(painted, Afresh(Form1));
}

} // namespace
