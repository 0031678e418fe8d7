// The window's key commands as the user meets them: accelerators with and without Shift, Alt
// keys that mark nothing, the tab keys and Ctrl+C. FormKeys itself is tested in tests/controls.
#include "WindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

namespace {

class KeyCommandsTest : public WindowTest {};

TEST_F(KeyCommandsTest, CtrlTabAndCtrlPageKeysChangeTheCategoryFromAnywhereRound)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    } steps[] = {
        {Qt::Key_PageUp, Qt::ControlModifier, 3},
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
    };
    for (QWidget *start : {static_cast<QWidget *>(form->Eingabe), static_cast<QWidget *>(form->CheckBox1)}) {
        start->setFocus(Qt::TabFocusReason);
        for (const auto &step : steps) {
            calls.clear();
            Press(step.key, step.modifiers);
            EXPECT_EQ(form->TabControl1->TabIndex(), step.tab);
            // As a click on the tab: its handler once, refilling the groups.
            EXPECT_EQ(calls.count(QStringLiteral("TabControl1Change:TabControl1")), 1)
                << calls.join(u' ').toStdString();
            EXPECT_EQ(Focused(), start);
        }
    }
    EXPECT_EQ(form->Eingabe->text(), QStringLiteral("1"));
    // The options of the category left go with it; from one of them the focus goes to the
    // strip, where a click on a tab leaves it too.
    ClickOption(form->RadioGroup2, 2);
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->TabControl1->TabIndex(), 1);
    EXPECT_EQ(Focused(), form->TabControl1->TabBar());
}

// With the focus on a control that takes no typed characters, C presses the close button.
TEST_F(KeyCommandsTest, LetterCAlonePressesTheCloseButtonUnlessTypedIntoTheInput)
{
    Type("c");
    EXPECT_EQ(form->Eingabe->text(), QStringLiteral("c"));
    EXPECT_EQ(form->Ausgabe->text(), InvalidNumber);
    EXPECT_TRUE(form->isVisible());

    auto optionOf = [](TRadioGroup *group) { return group->Buttons()[group->ItemIndex()]; };
    const QList<std::function<QWidget *()>> targets = {
        [&] { return optionOf(form->RadioGroup1); },
        [&] { return optionOf(form->RadioGroup2); },
        [&] { return static_cast<QWidget *>(form->CheckBox1); },
        [&] { return static_cast<QWidget *>(form->BitBtn1); },
    };
    for (const auto &target : targets) {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QWidget *widget = target();
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(Focused(), widget);
        const bool checked = form->CheckBox1->isChecked();
        Press(Qt::Key_C);
        EXPECT_FALSE(form->isVisible()) << widget->metaObject()->className();
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(form->CheckBox1->isChecked(), checked); // C is no toggle of the check box
    }
}

TEST_F(KeyCommandsTest, AltCClosesFromTheInputField)
{
    QTest::mouseClick(form->Eingabe, Qt::LeftButton, {}, QPoint(4, 10));
    Press(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 2000));
    EXPECT_EQ(form->Eingabe->text(), QStringLiteral("1"));
    EXPECT_TRUE(Application->Terminated());
}

// Keys as the window system delivers them: through the window, its shortcuts first.
void PressInWindow(QWidget *window, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
}

// Alt with a key that marks nothing is no text and no command in any control.
TEST_F(KeyCommandsTest, AltKeysThatAreNoAcceleratorDoNothingInAnyControl)
{
    ClickTab(1);
    Type("5");
    const struct {
        const char *name;
        QWidget *target;
    } controls[] = {
        {"Eingabe", form->Eingabe},     {"Ausgabe", form->Ausgabe}, {"option", form->RadioGroup1->Buttons()[0]},
        {"CheckBox1", form->CheckBox1}, {"BitBtn1", form->BitBtn1}, {"tab strip", form->TabControl1->TabBar()},
    };
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Alt+5", Qt::Key_5, Qt::AltModifier},
        {"Alt+X", Qt::Key_X, Qt::AltModifier},
        {"Shift+Alt+X", Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier},
        {"Ctrl+Alt+5", Qt::Key_5, Qt::AltModifier | Qt::ControlModifier},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
        {"Alt+Right", Qt::Key_Right, Qt::AltModifier},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier},
    };
    const int callsBefore = int(calls.size());
    for (const auto &control : controls) {
        control.target->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(Focused(), control.target) << control.name;
        for (const auto &key : keys) {
            SCOPED_TRACE(testing::Message() << key.name << " on " << control.name);
            PressInWindow(form, key.key, key.modifiers);
            EXPECT_EQ(form->Eingabe->text(), QStringLiteral("5"));
            EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("5"));
            EXPECT_EQ(form->TabControl1->TabIndex(), 1);
            EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
            EXPECT_TRUE(form->CheckBox1->isChecked());
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(Focused(), control.target);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
    EXPECT_EQ(calls.size(), callsBefore);
}

// An accelerator does the same with Shift as without: Alt+C and Shift+Alt+C press the close
// button from every control, Shift+Alt+D opens "Datei" as Alt+D does.
TEST_F(KeyCommandsTest, AcceleratorsWorkWithAndWithoutShift)
{
    const QList<std::function<QWidget *()>> targets = {
        [&] { return static_cast<QWidget *>(form->Eingabe); },
        [&] { return static_cast<QWidget *>(form->RadioGroup2->Buttons()[0]); },
        [&] { return static_cast<QWidget *>(form->CheckBox1); },
        [&] { return static_cast<QWidget *>(form->TabControl1->TabBar()); },
    };
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        for (const auto &target : targets) {
            SCOPED_TRACE(testing::Message() << (modifiers.testFlag(Qt::ShiftModifier) ? "Shift+Alt+C on " : "Alt+C on ")
                                            << target()->metaObject()->className());
            form->show();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            target()->setFocus(Qt::OtherFocusReason);
            PressInWindow(form, Qt::Key_C, modifiers);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 2000));
            EXPECT_EQ(form->Eingabe->text(), QStringLiteral("1"));
            EXPECT_TRUE(Application->Terminated());
        }
    }

    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->Eingabe->setFocus(Qt::OtherFocusReason);
    QMenu *menu = form->Datei1->Menu();
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        PressInWindow(form, Qt::Key_D, modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(form->MainMenu1, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
        EXPECT_EQ(form->Eingabe->text(), QStringLiteral("1"));
    }
}

// Ausgabe is no tab stop, so Ctrl+C without a selection copies the result; with a selection
// it copies the selection, as everywhere.
TEST_F(KeyCommandsTest, CtrlCCopiesTheResultUnlessTextIsSelected)
{
    Type("100");
    ClickOption(form->RadioGroup2, 1);
    ASSERT_EQ(form->Ausgabe->text(), QStringLiteral("212"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    const struct {
        const char *name;
        QWidget *target;
        int selectFrom; // -1: nothing selected
        const char *copied;
    } cases[] = {
        {"input, nothing selected", form->Eingabe, -1, "212"},
        {"input, part selected", form->Eingabe, 1, "00"},
        {"result, nothing selected", form->Ausgabe, -1, "212"},
        {"result, part selected", form->Ausgabe, 2, "2"},
        {"option", form->RadioGroup1->Buttons()[0], -1, "212"},
        {"check box", form->CheckBox1, -1, "212"},
        {"close button", form->BitBtn1, -1, "212"},
        {"tab strip", form->TabControl1->TabBar(), -1, "212"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clipboard->setText(QStringLiteral("vorher"));
        c.target->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(c.target)) {
            edit->deselect();
            if (c.selectFrom >= 0)
                edit->setSelection(c.selectFrom, edit->text().size() - c.selectFrom);
        }
        PressInWindow(form, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), QString::fromUtf8(c.copied));
        EXPECT_EQ(form->Eingabe->text(), QStringLiteral("100"));
        EXPECT_TRUE(form->isVisible());
    }
    // Tab order and results stay as they were.
    EXPECT_EQ(form->Ausgabe->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("212"));
}

} // namespace
