// Converting as the user drives it: tabs, options and typing.
#include "WindowFixture.h"

namespace {

// Each test drives the fixture's window with simulated clicks and keystrokes, then reads back the
// result field, the two unit captions and, in one case, the log of handler calls. State carries
// over from step to step within a test, so later expectations rest on the tab, options and text
// left by earlier steps. Numbers are typed and expected with a decimal comma unless a test sets
// another separator.
const QString &Invalid = InvalidNumber;

// Tab and units by the texts the user sees.
struct Conversion {
    // The texts are UTF-8 and must match the window's exactly, since they are looked up by
    // equality to find the index to click.
    const char *tab;
    const char *from;
    const char *to;
    const char *input;
    const char *result;
};

TEST_F(WindowTest, ShowsConvertedNumbersWithAtMostThreeDecimals)
{
    // The last row has to stay last, because the caption checks after the loop read what it leaves
    // behind. 2E308 lies above the largest double, about 1.8E308, so it fails even with the same
    // unit on both sides.
    const Conversion cases[] = {
        {"Temperaturen", "Grad Celsius", "Grad Fahrenheit", "100", "212"},
        {"Temperaturen", "Grad Celsius", "Grad Réaumur", "100", "80"},
        {"Längen 1", "Zoll", "Zentimeter", "1", "2,54"},
        {"Gewichte", "engl. Pfund", "Kilogramm", "1", "0,454"},
        {"Längen 2", "Engl. Meilen", "Kilometer", "1", "1,609"},
        {"Gewichte", "Unzen", "engl. Pfund", "1", "0,063"}, // exactly 1/16, half rounds up
        {"Längen 1", "Meter", "Meter", "0,0004", "0"},
        {"Temperaturen", "Grad Celsius", "Grad Celsius", "2E308", "Zahl ungültig"},
        {"Längen 2", "Kilometer", "Nautische Meilen", "1E308", "Zahl ungültig"}, // metres overflow
    };
    for (const Conversion &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << ": " << c.from << " -> " << c.to << ", " << c.input);
        const int tab = form->TabControl1->TabTexts().indexOf(QString::fromUtf8(c.tab));
        ASSERT_GE(tab, 0);
        // Only a real change is clicked; when tab and options already match, the result comes from
        // the typing alone.
        if (form->TabControl1->TabIndex() != tab)
            ClickTab(tab);
        Type(QString::fromUtf8(c.input));
        // Looked up only after the tab click, which refills both groups with that tab's units.
        const int from = form->RadioGroup1->ItemTexts().indexOf(QString::fromUtf8(c.from));
        const int to = form->RadioGroup2->ItemTexts().indexOf(QString::fromUtf8(c.to));
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        if (form->RadioGroup1->ItemIndex() != from)
            ClickOption(form->RadioGroup1, from);
        if (form->RadioGroup2->ItemIndex() != to)
            ClickOption(form->RadioGroup2, to);
        EXPECT_EQ(form->Ausgabe->text(), QString::fromUtf8(c.result));
    }
    // A failure in converting comes after both captions were written.
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Kilometer"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Nautische Meilen"));
}

TEST_F(WindowTest, ChangingTheTabRefillsBothGroupsAndKeepsTheInput)
{
    // A half in the third decimal: rounded directly it would show 2, as 0,0625 shows 0,063 above.
    // The 1,999 expected below therefore tells a computed result from a copied input.
    Type("1,9995");
    // Drops the calls logged so far, so that the comparison below sees only those of the tab
    // click.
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
    // The whole list is compared, so order and number count: the tab's handler first, then one
    // recomputation for each group.
    EXPECT_EQ(calls,
              (QStringList{"TabControl1Change:TabControl1", "EingabeChange:RadioGroup1", "EingabeChange:RadioGroup2"}));

    ClickTab(0);
    EXPECT_EQ(form->RadioGroup1->Buttons().size(), Temperatures.size());
    EXPECT_EQ(form->RadioGroup2->Buttons().size(), Temperatures.size());
    // The buttons of the longer list are gone, not just hidden.
    EXPECT_EQ(form->RadioGroup1->findChildren<QRadioButton *>().size(), Temperatures.size());
}

TEST_F(WindowTest, InvalidInputKeepsTheCaptionsOfTheLastSuccessfulReading)
{
    ClickOption(form->RadioGroup2, 1); // Grad Fahrenheit
    // Nothing, letters, a lone sign, a point where the comma is the separator, and a grouping
    // space are all refused.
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
    // The last text of the loop above is still in the field.
    EXPECT_EQ(form->Eingabe->text(), QStringLiteral("1 000"));
    EXPECT_EQ(form->Ausgabe->text(), Invalid);
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Grad Celsius"));
    // Coming back refills the groups again, so both options are clicked anew below.
    ClickTab(0);

    // Correcting the input recomputes at once with the current selections (Kelvin -> Réaumur).
    ClickOption(form->RadioGroup1, 2);
    ClickOption(form->RadioGroup2, 3);
    // 273,15 Kelvin is 0 Celsius, which is also 0 Réaumur.
    Type("273,15");
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Grad Kelvin"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Grad Réaumur"));
}

TEST_F(WindowTest, EveryKeystrokeRecomputes)
{
    ClickOption(form->RadioGroup2, 1); // Fahrenheit
    QTest::mouseClick(form->Eingabe, Qt::LeftButton, {}, QPoint(4, 10));
    // Selects the whole text, so the first key replaces it instead of adding to it.
    QTest::keyClick(form->Eingabe, Qt::Key_A, Qt::ControlModifier);
    // The field grows through 1, 10, 100 and 100-, and each stage is converted: 10 Celsius gives
    // 10 * 1,8 + 32 = 50.
    const struct {
        char key;
        const char *result;
    } steps[] = {{'1', "33,8"}, {'0', "50"}, {'0', "212"}, {'-', "Zahl ungültig"}};
    for (const auto &step : steps) {
        QTest::keyClick(form->Eingabe, step.key);
        EXPECT_EQ(form->Ausgabe->text(), QString::fromUtf8(step.result)) << form->Eingabe->text().toStdString();
    }
    // Removing the minus leaves 100, which is valid again without any other action.
    QTest::keyClick(form->Eingabe, Qt::Key_Backspace);
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("212"));
}

TEST_F(WindowTest, NewSeparatorAppliesFromTheNextComputation)
{
    Type("1,5");
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1,5"));
    form->SetNumberFormat(conversion::NumberFormat("."));
    // Setting the format alone leaves the shown result untouched.
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1,5"));
    // The same text is now read with the point as separator, so its comma makes it invalid.
    Type("1,5");
    EXPECT_EQ(form->Ausgabe->text(), Invalid);
    Type("1.5");
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1.5"));
}

TEST_F(WindowTest, KeypadDecimalKeyTypesTheWindowsSeparatorWhateverTheLayoutPutsOnIt)
{
    for (const char *separator : {",", "."}) {
        form->SetNumberFormat(conversion::NumberFormat(separator));
        // KP_Decimal on a US layout, KP_Separator on a German one.
        for (Qt::Key key : {Qt::Key_Period, Qt::Key_Comma}) {
            SCOPED_TRACE(testing::Message() << "separator " << separator << ", keypad key " << key);
            // The caret stands behind the 1 afterwards, so the next two keys append to it.
            Type("1");
            QTest::keyClick(form->Eingabe, key, Qt::KeypadModifier);
            QTest::keyClick(form->Eingabe, Qt::Key_5);
            // Input and result share one expected text because both groups still stand on the same
            // unit.
            const QString expected = QStringLiteral("1") + QLatin1String(separator) + QStringLiteral("5");
            EXPECT_EQ(form->Eingabe->text(), expected);
            EXPECT_EQ(form->Ausgabe->text(), expected);
        }
    }
    // The main keyboard's keys stay what they are, and the grammar stays strict.
    form->SetNumberFormat(conversion::NumberFormat(","));
    Type("1.5");
    EXPECT_EQ(form->Ausgabe->text(), Invalid);
}

} // namespace
