// Focus, tab order, the keys of the close button and every way of closing.
#include "WindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

namespace {

// Drives the window with synthetic keys and clicks and checks where the focus goes, that the
// result field ignores typing, and which actions close the window. Closing shows as the form being
// hidden and, after most of the ways tried, as Application->Terminated() being true. The form
// object outlives its closing, so the last test can show it again and close it a second way.
TEST_F(WindowTest, FocusStartsOnTheTabStripAndTabCyclesInLayoutOrder)
{
    EXPECT_TRUE(form->TabControl1->hasFocus());
    for (int tab : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        if (tab == 1) {
            ClickTab(1);
            ClickOption(form->RadioGroup1, 4); // clicking moves the tab stop with the selection
            // The walk below counts on its first Tab leaving the strip, wherever the clicks above
            // left the focus.
            form->TabControl1->setFocus(Qt::OtherFocusReason);
        }
        // Built anew for each tab, since a group contributes just its chosen option: on tab 1 the
        // first stop is Buttons()[4].
        const QList<QWidget *> order = {
            form->RadioGroup1->Buttons()[form->RadioGroup1->ItemIndex()],
            form->RadioGroup2->Buttons()[form->RadioGroup2->ItemIndex()],
            form->Eingabe,
            form->CheckBox1,
            form->BitBtn1,
            form->TabControl1->TabBar(),
        };
        for (QWidget *expected : order) {
            Press(Qt::Key_Tab);
            EXPECT_EQ(Focused(), expected) << expected->objectName().toStdString() << " / "
                                           << (Focused() ? Focused()->metaObject()->className() : "none");
            if (expected == form->Eingabe) {
                EXPECT_EQ(form->Eingabe->selectedText(), form->Eingabe->text()); // reached by keyboard
            }
        }
        // The forward walk ended on the strip, order[5], so going back starts at order[4], the
        // close button, and runs down to order[0]; i = -1 is one more step, which wraps round to
        // the strip.
        for (int i = int(order.size()) - 2; i >= -1; --i) {
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(Focused(), i >= 0 ? order[i] : form->TabControl1->TabBar());
        }
    }
}

TEST_F(WindowTest, TypingIntoTheResultChangesNothing)
{
    QTest::mouseClick(form->Ausgabe, Qt::LeftButton, {}, QPoint(4, 10));
    ASSERT_TRUE(form->Ausgabe->hasFocus());
    // The letter c presses the close button from controls that take no typed characters, hence the
    // check below that the window stays open.
    QTest::keyClicks(form->Ausgabe, QStringLiteral("c9"));
    QTest::keyClick(form->Ausgabe, Qt::Key_Backspace);
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(calls, OpeningCalls); // no handler ran since
}

TEST_F(WindowTest, EnterPressesTheFocusedCloseButtonOnlyAndEscapeDoesNothing)
{
    const QList<QWidget *> elsewhere = {form->TabControl1->TabBar(), form->Eingabe, form->CheckBox1,
                                        form->RadioGroup1->Buttons()[0]};
    for (QWidget *widget : elsewhere) {
        widget->setFocus(Qt::OtherFocusReason);
        Press(Qt::Key_Return);
        // The keypad's Enter has a key code of its own, apart from Return.
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        Press(Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible()) << widget->metaObject()->className();
    }
    form->BitBtn1->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(Application->Terminated());
    Press(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(WindowTest, MenuCommandBeendenClosesTheWindow)
{
    // Alt+D opens "Datei"; B chooses "Beenden".
    Press(Qt::Key_D, Qt::AltModifier);
    QMenu *menu = form->Datei1->Menu();
    // B goes straight to the menu, so the menu has to be open first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    QTest::keyClick(menu, Qt::Key_B);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 2000));
    EXPECT_TRUE(calls.contains(QStringLiteral("Beenden1Click:Beenden1")));
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(WindowTest, CloseButtonAndCloseBoxEndTheProgramWithoutQuestion)
{
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(Application->Terminated());

    // The close box, Alt+F4 and the task bar all reach the window as the window system's
    // close request, which QWindow::close() raises as well.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // close() returns false if the window refuses the request.
    EXPECT_TRUE(form->windowHandle()->close());
    EXPECT_FALSE(form->isVisible());
}

} // namespace
