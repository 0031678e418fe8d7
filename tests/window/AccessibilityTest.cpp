// The window as assistive technology drives and reads it, through Qt's accessible
// interfaces in the process: every change made that way is the user's and recomputes as a
// click or a keystroke does.
#include "WindowFixture.h"

#include <QAccessible>

namespace {

QAccessibleInterface *Accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

TEST_F(WindowTest, OptionToggledByAssistiveTechnologyRecomputesWithItsCaption)
{
    Type(QStringLiteral("100"));
    calls.clear();
    Accessible(form->RadioGroup2->Buttons().at(2))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(calls, QStringList{QStringLiteral("EingabeChange:RadioGroup2")});
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 2);
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Grad Kelvin"));
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("373,15"));
}

TEST_F(WindowTest, TextSetByAssistiveTechnologyRecomputes)
{
    ClickOption(form->RadioGroup2, 1);
    calls.clear();
    Accessible(form->Eingabe)->setText(QAccessible::Value, QStringLiteral("100"));
    EXPECT_EQ(calls, QStringList{QStringLiteral("EingabeChange:Eingabe")});
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("212"));
    Accessible(form->Eingabe)->editableTextInterface()->insertText(0, QStringLiteral("-"));
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("-148"));
}

TEST_F(WindowTest, TabChosenByAssistiveTechnologyRefillsTheGroups)
{
    Type(QStringLiteral("100"));
    calls.clear();
    QAccessibleInterface *strip = Accessible(form->TabControl1->TabBar());
    strip->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(calls.value(0), QStringLiteral("TabControl1Change:TabControl1"));
    EXPECT_EQ(form->RadioGroup1->Items()->Strings(0), QStringLiteral("Millimeter"));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Millimeter"));
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("100"));
    EXPECT_TRUE(strip->child(1)->state().selected);
    EXPECT_FALSE(strip->child(0)->state().selected);
}

TEST_F(WindowTest, InputIsLabelledAndDescribedByTheResultWithItsUnit)
{
    QAccessibleInterface *input = Accessible(form->Eingabe);
    QStringList labels;
    for (const auto &relation : input->relations(QAccessible::Label))
        labels.append(relation.first->text(QAccessible::Name));
    EXPECT_EQ(labels, QStringList{QStringLiteral("Ausgangswert")});

    EXPECT_EQ(input->text(QAccessible::Description), QStringLiteral("1 Grad Celsius"));
    ClickOption(form->RadioGroup2, 1);
    Type(QStringLiteral("100"));
    EXPECT_EQ(input->text(QAccessible::Description), QStringLiteral("212 Grad Fahrenheit"));
    Type(QStringLiteral("x"));
    EXPECT_EQ(input->text(QAccessible::Description), InvalidNumber);
    ClickTab(1);
    EXPECT_EQ(input->text(QAccessible::Description), InvalidNumber);
    Type(QStringLiteral("2,5"));
    EXPECT_EQ(input->text(QAccessible::Description), QStringLiteral("2,5 Millimeter"));
}

TEST_F(WindowTest, OptionsAreNamedOnceAndTheBevelIsNoFrame)
{
    // The group is the options' surroundings; as their label too, its name is said twice.
    QAccessibleInterface *option = Accessible(form->RadioGroup1->Buttons().at(1));
    EXPECT_EQ(option->role(), QAccessible::RadioButton);
    EXPECT_EQ(option->text(QAccessible::Name), QStringLiteral("Grad Fahrenheit"));
    EXPECT_TRUE(option->relations(QAccessible::Label).isEmpty());
    EXPECT_TRUE(option->state().checkable);
    EXPECT_FALSE(option->state().checked);
    EXPECT_TRUE(Accessible(form->RadioGroup1->Buttons().at(0))->state().checked);
    EXPECT_EQ(option->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
    // A click in the middle of where assistive technology places the option selects it.
    QRadioButton *button = form->RadioGroup1->Buttons().at(1);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFromGlobal(option->rect().center()));
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(Accessible(form->Bevel1)->role(), QAccessible::Client);
    // An opened menu is named by its caption.
    EXPECT_EQ(Accessible(form->Datei1->Menu())->text(QAccessible::Name), QStringLiteral("Datei"));
}

TEST_F(WindowTest, LongResultShowsItsBeginning)
{
    ClickOption(form->RadioGroup2, 1);
    const std::pair<QString, QString> cases[] = {{QStringLiteral("98765,4321"), QStringLiteral("177809,778")},
                                                 {QStringLiteral("x"), InvalidNumber}};
    for (const auto &[input, result] : cases) {
        Type(input);
        EXPECT_EQ(form->Ausgabe->text(), result);
        form->Ausgabe->repaint();
        // Wider than the field: the caret, which a line edit keeps in view, stands in front.
        EXPECT_EQ(form->Ausgabe->cursorPosition(), 0);
        EXPECT_LT(form->Ausgabe->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
    }
    // The input, where the user typed, keeps its caret at the end of the typing.
    EXPECT_EQ(form->Eingabe->cursorPosition(), 1);
}

} // namespace
