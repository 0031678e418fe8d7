// Converting as the user drives it: tabs, options and typing.
#include "WindowFixture.h"

namespace {

const QString Invalid = QStringLiteral("Zahl ungültig");

struct Conversion {
    int tab;
    int from;
    int to;
    const char *input;
    const char *result;
};

TEST_F(WindowTest, ShowsConvertedNumbersWithAtMostThreeDecimals)
{
    const Conversion cases[] = {
        {0, 0, 1, "100", "212"},      // Celsius -> Fahrenheit
        {0, 0, 3, "100", "80"},       // Celsius -> Réaumur
        {1, 2, 1, "1", "2,54"},       // Zoll -> Zentimeter
        {3, 2, 0, "1", "0,454"},      // engl. Pfund -> Kilogramm
        {2, 1, 0, "1", "1,609"},      // Engl. Meilen -> Kilometer
        {3, 1, 2, "1", "0,063"},      // Unzen -> engl. Pfund: exactly 1/16, half rounds up
        {1, 5, 5, "0,0004", "0"},     // Meter -> Meter
        {0, 0, 0, "2E308", "Zahl ungültig"},
        {2, 0, 2, "1E308", "Zahl ungültig"}, // Kilometer -> Nautische Meilen: metres overflow
    };
    for (const Conversion &c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << ", " << c.from << " -> " << c.to << ", " << c.input);
        if (form->TabControl1->TabIndex() != c.tab)
            ClickTab(c.tab);
        Type(QString::fromUtf8(c.input));
        if (form->RadioGroup1->ItemIndex() != c.from)
            ClickOption(form->RadioGroup1, c.from);
        if (form->RadioGroup2->ItemIndex() != c.to)
            ClickOption(form->RadioGroup2, c.to);
        EXPECT_EQ(form->Ausgabe->text(), QString::fromUtf8(c.result));
    }
    // A failure in converting comes after both captions were written.
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Kilometer"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Nautische Meilen"));
}

TEST_F(WindowTest, ChangingTheTabRefillsBothGroupsAndKeepsTheInput)
{
    Type("1,9995");
    calls.clear();
    ClickTab(1);
    for (TRadioGroup *group : {form->RadioGroup1, form->RadioGroup2}) {
        EXPECT_EQ(group->Items()->Count(), Lengths1.size());
        EXPECT_EQ(group->ItemTexts(), Lengths1);
        EXPECT_EQ(group->Buttons().size(), Lengths1.size());
        EXPECT_EQ(group->ItemIndex(), 0);
        EXPECT_EQ(group->Items()->Strings(3), QStringLiteral("Fuß"));
    }
    EXPECT_EQ(form->Eingabe->text(), QStringLiteral("1,9995"));
    // Millimetre to millimetre goes by way of metres.
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1,999"));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Millimeter"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Millimeter"));
    EXPECT_EQ(calls, (QStringList{"TabControl1Change:TabControl1", "EingabeChange:RadioGroup1",
                                         "EingabeChange:RadioGroup2"}));

    ClickTab(0);
    EXPECT_EQ(form->RadioGroup1->Buttons().size(), Temperatures.size());
    EXPECT_EQ(form->RadioGroup2->Buttons().size(), Temperatures.size());
    // The buttons of the longer list are gone, not just hidden.
    EXPECT_EQ(form->RadioGroup1->findChildren<QRadioButton *>().size(), Temperatures.size());
}

TEST_F(WindowTest, InvalidInputKeepsTheCaptionsOfTheLastSuccessfulReading)
{
    ClickOption(form->RadioGroup2, 1); // Grad Fahrenheit
    for (const char *text : {"", "abc", "-", "12.5", "1 000"}) {
        Type(QString::fromUtf8(text));
        EXPECT_EQ(form->Ausgabe->text(), Invalid) << text;
        EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Grad Fahrenheit")) << text;
    }
    // Selections change while the input stays invalid: captions stay too.
    ClickOption(form->RadioGroup1, 2);
    ClickOption(form->RadioGroup2, 3);
    EXPECT_EQ(form->Ausgabe->text(), Invalid);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Grad Celsius"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Grad Fahrenheit"));
    // So does a change of tab.
    ClickTab(3);
    EXPECT_EQ(form->Eingabe->text(), QStringLiteral("1 000"));
    EXPECT_EQ(form->Ausgabe->text(), Invalid);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Grad Celsius"));
    ClickTab(0);

    // Correcting the input recomputes at once with the current selections (Kelvin -> Réaumur).
    ClickOption(form->RadioGroup1, 2);
    ClickOption(form->RadioGroup2, 3);
    Type("273,15");
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Grad Kelvin"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Grad Réaumur"));
}

TEST_F(WindowTest, EveryKeystrokeRecomputes)
{
    ClickOption(form->RadioGroup2, 1); // Fahrenheit
    QTest::mouseClick(form->Eingabe, Qt::LeftButton, {}, QPoint(4, 10));
    QTest::keyClick(form->Eingabe, Qt::Key_A, Qt::ControlModifier);
    const struct {
        char key;
        const char *result;
    } steps[] = {{'1', "33,8"}, {'0', "50"}, {'0', "212"}, {'-', "Zahl ungültig"}};
    for (const auto &step : steps) {
        QTest::keyClick(form->Eingabe, step.key);
        EXPECT_EQ(form->Ausgabe->text(), QString::fromUtf8(step.result)) << form->Eingabe->text().toStdString();
    }
    QTest::keyClick(form->Eingabe, Qt::Key_Backspace);
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("212"));
}

TEST_F(WindowTest, NewSeparatorAppliesFromTheNextComputation)
{
    Type("1,5");
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1,5"));
    conversion::SetDecimalSeparator(".");
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1,5"));
    Type("1,5");
    EXPECT_EQ(form->Ausgabe->text(), Invalid);
    Type("1.5");
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1.5"));
}

} // namespace
