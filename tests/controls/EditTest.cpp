// Every way a person changes a control is the user's change, whether it comes from the
// keyboard, the pointer, the clipboard, drag and drop or assistive technology: the control
// notifies once, after the new state is in place. What the program sets does not notify.
#include "controls/TEdit.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Qt owns the interface and keeps it with the object, so callers must not delete it.
QAccessibleInterface *Accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Plays a drag by hand, entering and then dropping, with the events sent directly to the field.
// The text goes in at the place nearest the pointer, not at the caret: "4" dropped at the right
// end of "12" gives "124". The data is only borrowed by the events and must outlive both.
void DropText(TEdit &edit, const QString &text)
{
    QMimeData data;
    data.setText(text);
    // At the right end of the field, behind the text.
    const QPointF at(edit.width() - 2, edit.height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &drop);
}

TEST(Edit, OnChangeFollowsEveryUserChangeButNotTheProgram)
{
    TEdit edit;
    int changes = 0;
    QString seen;
    // The handler is set before the first setText(), so a notification for the program's own text
    // would be counted.
    edit.SetOnChange([&](QObject *) {
        ++changes;
        seen = edit.text();
    });
    edit.setText(QStringLiteral("1"));
    EXPECT_EQ(changes, 0);

    edit.show();
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_End); // a text set by the program leaves the caret in front
    QTest::keyClicks(&edit, QStringLiteral("23"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(seen, QStringLiteral("123"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(seen, QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier); // undo
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(seen, QStringLiteral("123"));
}

// A parent that records the key presses that reach it.
struct KeySink : QWidget {
    // Counts what the field lets through; a key it consumes never arrives here.
    int keys = 0;
    void keyPressEvent(QKeyEvent *event) override
    {
        ++keys;
        event->ignore();
    }
};

TEST(Edit, ReadOnlyFieldKeepsTypedCharactersToItself)
{
    KeySink parent;
    auto *edit = new TEdit(&parent);
    edit->setReadOnly(true);
    edit->setText(QStringLiteral("1"));
    int changes = 0;
    edit->SetOnChange([&](QObject *) { ++changes; });
    parent.show();
    edit->setFocus();
    // A letter and a digit, since neither kind may pass to the parent.
    QTest::keyClicks(edit, QStringLiteral("c5"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_EQ(changes, 0);
    // Letters would otherwise go on to the window's accelerator search.
    EXPECT_EQ(parent.keys, 0);
}

TEST(Edit, ColorRoleFillsTheField)
{
    QWidget parent;
    auto *edit = new TEdit(&parent);
    EXPECT_EQ(edit->palette().color(QPalette::Base), parent.palette().color(QPalette::Base));
    // From here on the field's Base colour is to be taken from the Button role of the palette, at
    // once and after later palette changes.
    edit->setColor(QPalette::Button);
    EXPECT_EQ(edit->palette().color(QPalette::Base), parent.palette().color(QPalette::Button));
    // A new theme reaches the field through its role.
    QPalette dark = parent.palette();
    dark.setColor(QPalette::Button, QColor(40, 40, 40));
    parent.setPalette(dark);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(40, 40, 40));
}

TEST(Edit, EveryWayOfChangingTheTextNotifiesOnceWithTheNewTextInPlace)
{
    // One way of changing the text. `prepare` brings the field into the state the change needs,
    // such as something to undo; `change` is the single step under test and must lead to
    // `expected`.
    struct Case {
        const char *name;
        std::function<void(TEdit &)> prepare; // may change the text; not counted
        std::function<void(TEdit &)> change;
        QString expected;
    };
    const auto none = [](TEdit &) {};
    // Serves twice: as the change in the typing case, and as the preparation that gives undo
    // something to take back.
    const auto typeThree = [](TEdit &edit) { QTest::keyClick(&edit, Qt::Key_3); };
    // Each case starts from "12" set by the program, the caret behind it, the focus inside.
    const Case cases[] = {
        {"typing", none, typeThree, QStringLiteral("123")},
        {"backspace", none, [](TEdit &edit) { QTest::keyClick(&edit, Qt::Key_Backspace); }, QStringLiteral("1")},
        {"paste", [](TEdit &) { QApplication::clipboard()->setText(QStringLiteral("5")); },
         [](TEdit &edit) { QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); }, QStringLiteral("125")},
        {"undo from the context menu", typeThree, [](TEdit &edit) { edit.undo(); }, QStringLiteral("12")},
        {"redo from the context menu",
         [](TEdit &edit) {
             // Redo needs an undone step: "12" becomes "123", undo returns to "12", and the redo
             // under test leads to "123" again.
             QTest::keyClick(&edit, Qt::Key_3);
             edit.undo();
         },
         [](TEdit &edit) { edit.redo(); }, QStringLiteral("123")},
        {"drop", none, [](TEdit &edit) { DropText(edit, QStringLiteral("4")); }, QStringLiteral("124")},
        {"assistive technology sets the text", none,
         [](TEdit &edit) { Accessible(&edit)->setText(QAccessible::Value, QStringLiteral("7")); }, QStringLiteral("7")},
        {"assistive technology inserts", none,
         [](TEdit &edit) { Accessible(&edit)->editableTextInterface()->insertText(0, QStringLiteral("-")); },
         QStringLiteral("-12")},
        {"assistive technology deletes", none,
         [](TEdit &edit) { Accessible(&edit)->editableTextInterface()->deleteText(0, 1); }, QStringLiteral("2")},
        {"assistive technology replaces", none,
         [](TEdit &edit) { Accessible(&edit)->editableTextInterface()->replaceText(0, 2, QStringLiteral("9")); },
         QStringLiteral("9")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TEdit edit;
        edit.resize(80, 21);
        QStringList seen;
        edit.SetOnChange([&](QObject *sender) {
            EXPECT_EQ(sender, &edit);
            seen.append(edit.text());
        });
        edit.setText(QStringLiteral("12"));
        edit.show();
        edit.setFocus();
        // setText() leaves the caret in front, where typing 3 would give "312" instead of "123".
        QTest::keyClick(&edit, Qt::Key_End);
        c.prepare(edit);
        // The preparation may have notified as well: before the undo case the list already holds
        // "123".
        seen.clear();
        c.change(edit);
        // The whole list is compared, so a second notification fails even with the same text.
        // Replacing "12" by "9" must report "9" once, with no report of an emptied field in
        // between.
        EXPECT_EQ(seen, QStringList{c.expected});
        EXPECT_EQ(edit.text(), c.expected);
    }
}

// Tries each way of pasting with each text, on a new field every time, so that no undo step or
// caret place carries over from one pair to the next.
TEST(Edit, PasteTakesTheTextUpToItsFirstLineBreak)
{
    struct Way {
        const char *name;
        // Which clipboard is filled before the paste: the middle button takes the selection, the
        // others the ordinary clipboard.
        QClipboard::Mode source;
        std::function<void(TEdit &)> paste;
    };
    const Way ways[] = {
        {"Ctrl+V", QClipboard::Clipboard, [](TEdit &edit) { QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", QClipboard::Clipboard,
         [](TEdit &edit) { QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the context menu's entry", QClipboard::Clipboard,
         [](TEdit &edit) {
             // Opens the menu as the keyboard's menu key would. It opens without blocking, so the
             // line below can find it as the active popup.
             QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(4, 10), edit.mapToGlobal(QPoint(4, 10)));
             QApplication::sendEvent(&edit, &open);
             auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
             // A failed ASSERT leaves only this lambda; the checks after the paste still run and
             // fail as well.
             ASSERT_NE(menu, nullptr);
             QTest::keyClick(menu, Qt::Key_P); // "&Paste"
             // Choosing the entry must close the menu, or the popup would catch the keys of the
             // next case.
             EXPECT_FALSE(menu->isVisible());
         }},
        {"the middle button", QClipboard::Selection,
         [](TEdit &edit) { QTest::mouseClick(&edit, Qt::MiddleButton, {}, QPoint(edit.width() - 2, 10)); }},
        {"a drop", QClipboard::Clipboard, [](TEdit &edit) { DropText(edit, QApplication::clipboard()->text()); }},
    };
    struct Text {
        const char *name;
        QString pasted;
        QString expected; // from "12", the caret behind it
    };
    const Text texts[] = {
        {"a line with LF", QStringLiteral("1,5\n"), QStringLiteral("121,5")},
        {"a line with CR LF", QStringLiteral("1,5\r\n"), QStringLiteral("121,5")},
        {"a line with a lone CR", QStringLiteral("1,5\r"), QStringLiteral("121,5")},
        {"two lines", QStringLiteral("3\n4"), QStringLiteral("123")},
        {"lines of a rich text", QStringLiteral("3") + QChar(QChar::ParagraphSeparator) + QStringLiteral("4"),
         QStringLiteral("123")},
        {"text without a break", QStringLiteral("3 4"), QStringLiteral("123 4")},
        {"a break first", QStringLiteral("\n1,5"), QStringLiteral("12")},
    };
    for (const Way &way : ways) {
        if (!QApplication::clipboard()->supportsSelection() && way.source == QClipboard::Selection)
            continue; // no X11 selection here; the end-to-end test pastes with the middle button
        for (const Text &text : texts) {
            SCOPED_TRACE(testing::Message() << way.name << ", " << text.name);
            TEdit edit;
            edit.resize(80, 21);
            edit.setText(QStringLiteral("12"));
            QStringList seen;
            edit.SetOnChange([&](QObject *) { seen.append(edit.text()); });
            edit.show();
            edit.setFocus();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
            QTest::keyClick(&edit, Qt::Key_End);
            // Filled once the field is ready and just before the paste. The drop reads its text
            // from the same clipboard.
            QApplication::clipboard()->setText(text.pasted, way.source);
            way.paste(edit);
            EXPECT_EQ(edit.text(), text.expected);
            // A text that begins with a break adds nothing, so "12" stays and no notification may
            // come. Otherwise there is exactly one: "1,5" with CR LF behind it ends at the CR and
            // gives "121,5".
            EXPECT_EQ(seen, text.expected == QStringLiteral("12") ? QStringList() : QStringList{text.expected});
        }
    }
}

TEST(Edit, DoubleClickSelectsTheRunBetweenBlanks)
{
    // The selected run includes sign, comma, point and exponent, so a number is taken whole: a
    // double click on the first 1 of "-273,15" selects all seven characters. Blanks end it: from "
    // -12,5  " only "-12,5" is taken.
    const struct {
        const char *text;
        int clicked; // the character under the pointer
        const char *selected;
    } cases[] = {
        {"99,5", 0, "99,5"},          {"99,5", 3, "99,5"},      {"-273,15", 5, "-273,15"},
        {"1E308", 2, "1E308"},        {"1.5e-2", 4, "1.5e-2"},  {"Zahl ungültig", 7, "ungültig"},
        {"Zahl ungültig", 3, "Zahl"}, {" -12,5  ", 3, "-12,5"},
    };
    // Selecting changes nothing, so it must work the same in a read-only field.
    for (bool readOnly : {false, true}) {
        for (const auto &c : cases) {
            const QString text = QString::fromUtf8(c.text);
            SCOPED_TRACE(testing::Message() << c.text << " at " << c.clicked << (readOnly ? ", read-only" : ""));
            TEdit edit;
            edit.setReadOnly(readOnly);
            edit.setGeometry(0, 0, 160, 21);
            edit.setText(text);
            edit.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
            // Halfway between the caret places before and behind the character.
            edit.setCursorPosition(c.clicked);
            // The caret rectangle gives the horizontal place in front of the character, and with
            // the next position the place behind it. Their mean hits the character's middle
            // without any assumption about the font's widths.
            const int before = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            edit.setCursorPosition(c.clicked + 1);
            const QPoint at((before + edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x()) / 2,
                            edit.height() / 2);
            QTest::mouseDClick(&edit, Qt::LeftButton, {}, at);
            EXPECT_EQ(edit.selectedText(), QString::fromUtf8(c.selected));
            EXPECT_EQ(edit.text(), text);
        }
    }
}

TEST(Edit, KeypadDecimalKeyTypesTheSeparatorItIsGiven)
{
    // What X11 gives for the key: KP_Decimal (US layouts) or KP_Separator (German ones) with
    // Num Lock, or with Shift; without either it is KP_Delete, which deletes.
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        // Decides what is expected: the field's separator for the keypad's decimal key, the key's
        // own text otherwise. With separator "," a keypad "." turns "1" into "1,", while the "."
        // of the main keyboard gives "1.".
        bool isDecimalKey;
    } keys[] = {
        {"keypad '.'", Qt::Key_Period, Qt::KeypadModifier, ".", true},
        {"keypad ','", Qt::Key_Comma, Qt::KeypadModifier, ",", true},
        {"keypad '.' with Shift", Qt::Key_Period, Qt::KeypadModifier | Qt::ShiftModifier, ".", true},
        {"keypad Delete with a text", Qt::Key_Delete, Qt::KeypadModifier, ",", true},
        {"main keyboard '.'", Qt::Key_Period, Qt::NoModifier, ".", false},
        {"main keyboard ','", Qt::Key_Comma, Qt::NoModifier, ",", false},
    };
    // With both separators in turn, each keypad row meets one that differs from its own text, so
    // passing the key through unchanged cannot succeed.
    for (const char *separator : {",", "."}) {
        for (const auto &k : keys) {
            SCOPED_TRACE(testing::Message() << "separator " << separator << ", " << k.name);
            TEdit edit;
            edit.setKeypadDecimal(QString::fromLatin1(separator));
            edit.setText(QStringLiteral("1"));
            QStringList seen;
            edit.SetOnChange([&](QObject *) { seen.append(edit.text()); });
            edit.show();
            edit.setFocus();
            QTest::keyClick(&edit, Qt::Key_End);
            // Built by hand because key, modifiers and text must be exactly those of the row, even
            // for Delete carrying a comma.
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, QString::fromLatin1(k.text));
            QApplication::sendEvent(&edit, &press);
            const QString expected = QStringLiteral("1") + QString::fromLatin1(k.isDecimalKey ? separator : k.text);
            EXPECT_EQ(edit.text(), expected);
            EXPECT_EQ(seen, QStringList{expected});
        }
    }

    // Without a separator of its own, and without Num Lock, the key is what the layout makes it.
    TEdit edit;
    // End is not pressed here, so the caret stands in front of "12". The point goes there, giving
    // ".12" with the caret behind it, and Delete then removes the 1, leaving ".2".
    edit.setText(QStringLiteral("12"));
    edit.show();
    edit.setFocus();
    QKeyEvent decimal(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    QApplication::sendEvent(&edit, &decimal);
    EXPECT_EQ(edit.text(), QStringLiteral(".12"));
    edit.setKeypadDecimal(QStringLiteral(","));
    // No text comes with this one, which sets it apart from the Delete with a comma above: it must
    // delete although a separator is set.
    QKeyEvent keypadDelete(QEvent::KeyPress, Qt::Key_Delete, Qt::KeypadModifier);
    QApplication::sendEvent(&edit, &keypadDelete);
    EXPECT_EQ(edit.text(), QStringLiteral(".2"));
    // A read-only field takes nothing.
    edit.setReadOnly(true);
    QApplication::sendEvent(&edit, &decimal);
    EXPECT_EQ(edit.text(), QStringLiteral(".2"));
}

TEST(Edit, ATextSetByTheProgramShowsFromItsFirstCharacter)
{
    TEdit edit;
    edit.setReadOnly(true);
    // Narrower than the texts below, so the field has to scroll and the choice of the visible end
    // matters.
    edit.setGeometry(0, 0, 49, 21);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // Watches from before the first text, so a brief move to the end would be recorded too. The
    // signal carries the old and the new place; the loop at the end reads the new one.
    const QSignalSpy caretMoves(&edit, &QLineEdit::cursorPositionChanged);
    for (const QString &text : {QStringLiteral("177809,778"), QStringLiteral("Zahl ungültig")}) {
        edit.setText(text);
        // QLineEdit works out its horizontal scroll while painting, so the caret rectangle is
        // right only after a paint, which repaint() does at once.
        edit.repaint();
        // The caret is the one place a line edit keeps in view, and it stands in front.
        EXPECT_EQ(edit.cursorPosition(), 0) << text.toStdString();
        const QRect caret = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_LT(caret.left(), 8) << text.toStdString();
    }
    // It stays there with each new text, never sent to the end and back: nobody, assistive
    // technology neither, is told of another place.
    for (const QList<QVariant> &move : caretMoves)
        EXPECT_EQ(move.at(1).toInt(), 0);
}

TEST(Edit, TypingKeepsTheCaretInView)
{
    TEdit edit;
    // Too narrow for the ten characters typed, so the text must scroll to the left as it grows.
    edit.setGeometry(0, 0, 41, 21);
    edit.show();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, QStringLiteral("98765,4321"));
    edit.repaint();
    const QRect caret = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(edit.cursorPosition(), 10);
    // With the caret behind the last character, it must lie in the right half of the field, yet
    // inside its edge: between 20 and 39 for a width of 41.
    EXPECT_GT(caret.left(), 20);
    EXPECT_LT(caret.left(), edit.width() - 2);
}

} // namespace
