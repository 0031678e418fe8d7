// The smaller controls: what each raises, and when.
#include "controls/TApplication.h"
#include "controls/TBevel.h"
#include "controls/TBitBtn.h"
#include "controls/TCheckBox.h"
#include "controls/TEdit.h"
#include "controls/TForm.h"
#include "controls/TLabel.h"
#include "controls/TMainMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolTip>

namespace {

TEST(Edit, OnChangeFollowsEveryUserChangeButNotTheProgram)
{
    TEdit edit;
    int changes = 0;
    QString seen;
    // Reading the field inside the handler shows whether the new text is already in place when the
    // notification comes.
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
    // Undo takes back the Backspace alone, "12" to "123", and counts as one more change by the
    // user.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier); // undo
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(seen, QStringLiteral("123"));
}

// A parent that records the key presses that reach it.
struct KeySink : QWidget {
    // Stays 0 as long as the child consumes its keys, because Qt passes a key press on to the
    // parent only when the child ignores it.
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
    // Read-only bars the user, not the program: this text must still arrive.
    edit->setText(QStringLiteral("1"));
    int changes = 0;
    edit->SetOnChange([&](QObject *) { ++changes; });
    parent.show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("c5"));
    // Backspace has no character to insert, yet it too must neither change the text nor reach the
    // parent.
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
    edit->setColor(QPalette::Button);
    EXPECT_EQ(edit->palette().color(QPalette::Base), parent.palette().color(QPalette::Button));
    // A new theme reaches the field through its role.
    QPalette dark = parent.palette();
    // The field's Base colour has to follow the parent's Button colour after setColor(). A colour
    // copied once at that call would stay the old one here.
    dark.setColor(QPalette::Button, QColor(40, 40, 40));
    parent.setPalette(dark);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(40, 40, 40));
}

// The bevel shows only its lowered frame, at whatever size the layout gives it after it was made.
TEST(Bevel, DrawsTheWholeFrameOfALoweredPanelAtItsFinalSize)
{
    // Draws a frame into an image for comparison. The geometry is set here, after construction,
    // and the magenta ground remains wherever the frame paints nothing, so a missing or surplus
    // line shows as a differing pixel. The flags leave out the window background.
    auto picture = [](QFrame &frame) {
        frame.setGeometry(16, 160, 409, 57);
        QImage image(frame.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    TBevel bevel;
    QFrame panel;
    // Qt's own sunken panel, one pixel wide, is the pattern the bevel must match.
    panel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel.setLineWidth(1);
    EXPECT_EQ(picture(bevel), picture(panel));
}

TEST(CheckBox, OnClickFollowsEachUserToggleOnly)
{
    TCheckBox box;
    box.setText(QStringLiteral("Kurzhinweise anzeigen"));
    std::vector<bool> seen;
    box.SetOnClick([&](QObject *) { seen.push_back(box.Checked()); });
    box.setChecked(true);
    EXPECT_TRUE(seen.empty());
    box.show();
    // A point near the left edge at half height, where the box itself is drawn, whatever the width
    // of the caption.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(Label, SizesItselfToItsCaptionGrowingRight)
{
    TLabel label;
    // Three pixels are too narrow for any of the captions, so the width checked below must come
    // from the label itself. The position must not move.
    label.setGeometry(80, 192, 3, 16);
    // A negative height means the size in pixels without its sign: -13 gives a font of 13 pixels.
    label.setFontHeight(-13);
    label.setCaption(QStringLiteral("Grad Fahrenheit"));
    EXPECT_EQ(label.pos(), QPoint(80, 192));
    EXPECT_EQ(label.width(), label.fontMetrics().horizontalAdvance(QStringLiteral("Grad Fahrenheit")));
    EXPECT_EQ(label.height(), label.fontMetrics().height());
    EXPECT_EQ(label.font().pixelSize(), 13);
    const int wide = label.width();
    label.setCaption(QStringLiteral("Zoll"));
    EXPECT_LT(label.width(), wide);
}

TEST(BitBtn, CloseKindGivesCaptionGlyphAndClosesItsWindow)
{
    QWidget window;
    auto *button = new TBitBtn(&window);
    button->setKind(TBitBtn::bkClose);
    EXPECT_EQ(button->text(), QStringLiteral("S&chließen"));
    EXPECT_FALSE(button->isDefault());
    EXPECT_EQ(button->iconSize(), QSize(18, 18));
    // A sharp glyph at both pixel ratios.
    EXPECT_EQ(button->icon().pixmap(QSize(18, 18), 1.0).size(), QSize(18, 18));
    EXPECT_EQ(button->icon().pixmap(QSize(18, 18), 2.0).size(), QSize(36, 36));

    window.show();
    ASSERT_TRUE(window.isVisible());
    // The button is not the default one, so it needs the focus for Return to press it.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());

    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST(BitBtn, CaptionOfTheLayoutWins)
{
    TBitBtn button;
    button.setText(QStringLiteral("&Zu"));
    // The kind is set after the caption, the order in which its own "S&chließen" could overwrite
    // "&Zu".
    button.setKind(TBitBtn::bkClose);
    EXPECT_EQ(button.text(), QStringLiteral("&Zu"));
}

TEST(MainMenu, ItemsBuildTheMenuAndRaiseOnClick)
{
    // The parent given to a menu item decides its place: under the bar it becomes an entry there,
    // under another item an entry of that item's menu. Captions are set after construction, so
    // they must still reach the actions already built.
    QMainWindow window;
    auto *bar = new TMainMenu(&window);
    auto *file = new TMenuItem(bar);
    file->setCaption(QStringLiteral("&Datei"));
    auto *quit = new TMenuItem(file);
    quit->setCaption(QStringLiteral("&Beenden"));
    window.setMenuBar(bar);

    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&Datei"));
    ASSERT_NE(file->Menu(), nullptr);
    ASSERT_EQ(file->Menu()->actions().size(), 1);
    EXPECT_EQ(file->Menu()->actions()[0]->text(), QStringLiteral("&Beenden"));
    EXPECT_TRUE(file->Menu()->actions()[0]->shortcut().isEmpty());

    int clicks = 0;
    // The handler is given the menu item as sender, not the QAction that was triggered.
    quit->SetOnClick([&](QObject *sender) {
        EXPECT_EQ(sender, quit);
        ++clicks;
    });
    quit->Action()->trigger();
    EXPECT_EQ(clicks, 1);
}

// Hint switches down a chain: form -> container -> edit.
struct HintChain {
    TForm form;
    // Owned by the form through its central widget, so it goes when the form does and is never
    // deleted by hand.
    TEdit *edit;
    HintChain()
    {
        auto *client = new QWidget(&form);
        form.setCentralWidget(client);
        edit = new TEdit(client);
        edit->setGeometry(10, 10, 60, 21);
        edit->setHint(QStringLiteral("Geben Sie hier den unzuwandelnden Wert ein"));
    }
    // Sends the tool tip event straight to the edit, so neither pointer nor hover delay is
    // involved. True means that a tip is visible and that its text is the edit's own hint.
    bool HintShows()
    {
        // Qt hides a tool tip 300 ms after it is told to.
        QToolTip::hideText();
        // A tip left from the previous call would count as shown, so the wait ends only when none
        // is visible, or fails after three seconds.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &help);
        return QToolTip::isVisible() && QToolTip::text() == edit->Hint();
    }
};

TEST(Hints, ShowHintAndParentShowHint)
{
    HintChain chain;
    chain.form.show();
    // ParentShowHint by default: the form's switch counts.
    EXPECT_TRUE(chain.edit->ParentShowHint());
    EXPECT_FALSE(chain.edit->ShowHint());
    EXPECT_FALSE(chain.HintShows());
    chain.form.setShowHint(true);
    EXPECT_TRUE(chain.edit->ShowHint());
    EXPECT_TRUE(chain.HintShows());

    // Setting ShowHint cuts the tie to the parent.
    chain.edit->setShowHint(false);
    EXPECT_FALSE(chain.edit->ParentShowHint());
    EXPECT_FALSE(chain.HintShows());
    // With the form's switch off, the hint can only come from the edit's own switch.
    chain.form.setShowHint(false);
    chain.edit->setShowHint(true);
    EXPECT_TRUE(chain.HintShows());

    // No text, no hint.
    chain.edit->setHint(QString());
    EXPECT_FALSE(chain.HintShows());
}

TEST(Hints, TheApplicationSwitchesAllHintsOff)
{
    TApplication application;
    HintChain chain;
    // The edit's own switch is on throughout, so the application's must outrank it, and switching
    // that back on must bring the hint back without touching the edit.
    chain.edit->setShowHint(true);
    chain.form.show();
    EXPECT_TRUE(chain.HintShows());
    application.setShowHint(false);
    EXPECT_FALSE(chain.HintShows());
    application.setShowHint(true);
    EXPECT_TRUE(chain.HintShows());
}

} // namespace
