// Short hints of the input and result fields and their switch.
#include "WindowFixture.h"

#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

// Asks widgets for their hints through synthetic help events and compares the text Qt then shows,
// first with the hint check box on, then off, then on again. HintOn skips Qt's wake-up delay, so
// many widgets can be asked quickly; the second test moves the mouse instead and covers that delay
// and the hiding by itself. Both work on Qt's one tooltip per application, so an earlier tip must
// be gone before the next is looked for.
class HintTest : public WindowTest {
protected:
    // The hint that shows when the mouse rests on widget, or an empty text.
    QString HintOn(QWidget *widget)
    {
        QToolTip::hideText();
        // A tip left from the previous widget would still be visible below and be returned as this
        // widget's hint, failing the check of a silent widget asked right after Ausgabe.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000)); // Qt hides late
        const QPoint at(2, 2);
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(HintTest, OnlyTheTwoFieldsShowHintsAndTheSwitchTurnsThemOff)
{
    const QString inputHint = QStringLiteral("Geben Sie hier den unzuwandelnden Wert ein");
    const QString resultHint = QStringLiteral("Das Ergebnis der Umwandlung");
    const QList<QWidget *> silent = {form->TabControl1->TabBar(),
                                     form->RadioGroup1,
                                     form->RadioGroup1->Buttons()[0],
                                     form->RadioGroup2,
                                     form->Label1,
                                     form->Label4,
                                     form->CheckBox1,
                                     form->BitBtn1,
                                     form->centralWidget()};

    EXPECT_EQ(HintOn(form->Eingabe), inputHint);
    EXPECT_EQ(HintOn(form->Ausgabe), resultHint);
    for (QWidget *widget : silent)
        EXPECT_EQ(HintOn(widget), QString()) << widget->objectName().toStdString();

    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_FALSE(form->CheckBox1->isChecked());
    // The list type is spelled out because the pointers are not all of one class, so a bare braced
    // list could not be deduced.
    for (THintControl *control :
         std::initializer_list<THintControl *>{form->RadioGroup1, form->RadioGroup2, form->Eingabe, form->Ausgabe})
        EXPECT_FALSE(control->ShowHint());
    EXPECT_EQ(HintOn(form->Eingabe), QString());
    EXPECT_EQ(HintOn(form->Ausgabe), QString());
    for (QWidget *widget : silent)
        EXPECT_EQ(HintOn(widget), QString()) << widget->objectName().toStdString();

    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(HintOn(form->Eingabe), inputHint);
    EXPECT_EQ(HintOn(form->Ausgabe), resultHint);
    // The groups now carry ShowHint themselves, with no text to show.
    EXPECT_TRUE(form->RadioGroup1->ShowHint());
    EXPECT_FALSE(form->RadioGroup1->ParentShowHint());
    EXPECT_EQ(HintOn(form->RadioGroup1->Buttons()[1]), QString());
    // One call per click: off, then on again.
    EXPECT_EQ(calls.filter("CheckBox1Click"), (QStringList{"CheckBox1Click:CheckBox1", "CheckBox1Click:CheckBox1"}));
}

TEST_F(HintTest, RestingMouseShowsTheHintAfterHalfASecondAndItHidesAgain)
{
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, form->Eingabe),
              TApplication::HintPause);
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    QTest::mouseMove(form->Eingabe, QPoint(10, 10));
    QCoreApplication::processEvents();
    // Only shows that the tip does not come at once; the length of the pause is checked through
    // the style above, not measured.
    EXPECT_FALSE(QToolTip::isVisible());
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Geben Sie hier den unzuwandelnden Wert ein"));
    // The mouse stays where it is, so the tip has to go by itself; the wait ends as soon as it
    // does and gives up after 6 seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 6000));
}

} // namespace
