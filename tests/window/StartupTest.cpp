// What the user finds when the window opens, and how it was built.
#include "LayoutGeometry.h"
#include "WindowFixture.h"

#include "conversion/NumberFormat.h"
#include "desktop/Desktop.h"

#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

TEST_F(WindowTest, OpeningRunsFormCreateOnceWhichSelectsBothGroups)
{
    // No handler ran while the layout was applied: FormCreate comes first, and the two
    // selections inside it are the only other calls. Tabs and the check box stay silent.
    EXPECT_EQ(calls, OpeningCalls);
}

TEST_F(WindowTest, OpensShowingTemperaturesOneToOne)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(form->TabControl1->TabIndex(), 0);
    EXPECT_EQ(form->TabControl1->TabTexts(), Categories);
    for (TRadioGroup *group : {form->RadioGroup1, form->RadioGroup2}) {
        EXPECT_EQ(group->ItemTexts(), Temperatures);
        EXPECT_EQ(group->ItemIndex(), 0);
        ASSERT_EQ(group->Buttons().size(), Temperatures.size());
        EXPECT_TRUE(group->Buttons()[0]->isChecked());
    }
    EXPECT_EQ(form->RadioGroup1->title(), QStringLiteral("von"));
    EXPECT_EQ(form->RadioGroup2->title(), QStringLiteral("nach"));
    EXPECT_EQ(form->Eingabe->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("Grad Celsius"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("Grad Celsius"));
    EXPECT_EQ(form->Label3->Caption(), QStringLiteral("="));
    EXPECT_EQ(form->Label4->Caption(), QStringLiteral("Ausgangswert"));
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_EQ(form->CheckBox1->text(), QStringLiteral("Kurzhinweise anzeigen"));
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("S&chließen"));
    EXPECT_FALSE(form->BitBtn1->icon().isNull());
    EXPECT_TRUE(form->Ausgabe->isReadOnly());
}

TEST_F(WindowTest, ApplicationIsNamedUmrechnungWhileTheTitleBarReadsForm1)
{
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Umrechnung"));
    EXPECT_EQ(Application->Title(), QStringLiteral("Umrechnung"));
    EXPECT_EQ(form->windowIconText(), QStringLiteral("Umrechnung"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("de.umrechnung.Umrechnung"));
    EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(WindowTest, WindowHasItsPlaceAndFixedSizeWithoutMaximise)
{
    EXPECT_EQ(form->pos(), WindowCorner);
    EXPECT_EQ(form->centralWidget()->geometry().size(), ClientSize);
    // The menu bar lies above the client area.
    EXPECT_EQ(form->centralWidget()->y(), form->menuWidget()->height());
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->size(), ClientSize + QSize(0, form->menuWidget()->height()));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
}

TEST_F(WindowTest, ComponentsStandWhereTheLayoutPutsThem)
{
    EXPECT_EQ(MisplacedControls(*form), "");
    // Labels keep their corner and size themselves to their captions.
    EXPECT_EQ(form->Label1->width(), form->Label1->fontMetrics().horizontalAdvance("Grad Celsius"));
    // Labels, bevel and groups are drawn on the tab control; the button on the window.
    for (QWidget *child : {static_cast<QWidget *>(form->Label1), static_cast<QWidget *>(form->Bevel1),
                           static_cast<QWidget *>(form->RadioGroup1), static_cast<QWidget *>(form->Eingabe)})
        EXPECT_EQ(child->parentWidget(), form->TabControl1) << child->objectName().toStdString();
    EXPECT_EQ(form->BitBtn1->parentWidget(), form->centralWidget());
}

TEST_F(WindowTest, FontsAreSizedInPixelsFromASubstituteSansFont)
{
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->Label4->font().pixelSize(), 11);
    EXPECT_EQ(form->Eingabe->font().pixelSize(), 11);
    EXPECT_EQ(form->Label1->font().pixelSize(), 13);
    EXPECT_EQ(form->Label2->font().pixelSize(), 13);
    EXPECT_EQ(form->Label3->font().pixelSize(), 19);
    // Whatever "MS Sans Serif" resolves to here, it is one of the substitutes when one is
    // installed, and the controls name the first themselves, alone: looking the missing
    // family up first, or the fallbacks of a list of families, costs start-up time.
    const QStringList substitutes = QFont::substitutes(QStringLiteral("MS Sans Serif"));
    if (!substitutes.isEmpty()) {
        EXPECT_TRUE(substitutes.contains(QFontInfo(form->font()).family(), Qt::CaseInsensitive))
            << QFontInfo(form->font()).family().toStdString();
        for (QWidget *control : {static_cast<QWidget *>(form), static_cast<QWidget *>(form->Label1),
                                 static_cast<QWidget *>(form->Label3), static_cast<QWidget *>(form->Eingabe)})
            EXPECT_EQ(control->font().families(), QStringList{substitutes.constFirst()})
                << control->objectName().toStdString();
    }
}

TEST_F(WindowTest, ColoursComeFromPaletteRoles)
{
    EXPECT_EQ(form->backgroundRole(), QPalette::Window);
    EXPECT_EQ(form->Ausgabe->palette().color(QPalette::Base), form->TabControl1->palette().color(QPalette::Button));
    EXPECT_EQ(form->Eingabe->palette().color(QPalette::Base), form->TabControl1->palette().color(QPalette::Base));
    EXPECT_EQ(form->Bevel1->frameShadow(), QFrame::Sunken);
}

TEST_F(WindowTest, MenuHasDateiWithTheOneCommandBeenden)
{
    ASSERT_EQ(form->MainMenu1->actions().size(), 1);
    EXPECT_EQ(form->MainMenu1->actions()[0]->text(), QStringLiteral("&Datei"));
    EXPECT_EQ(form->menuWidget(), form->MainMenu1);
    ASSERT_NE(form->Datei1->Menu(), nullptr);
    ASSERT_EQ(form->Datei1->Menu()->actions().size(), 1);
    EXPECT_EQ(form->Beenden1->Caption(), QStringLiteral("&Beenden"));
    EXPECT_TRUE(form->Beenden1->Action()->shortcut().isEmpty());
}

// Qt's own texts are German like the window's, whatever the locale of the machine.
TEST_F(WindowTest, StandardTextsOfQtAreGerman)
{
    const std::unique_ptr<QMenu> menu(form->Eingabe->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    EXPECT_EQ(texts,
              (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen", "Löschen",
                           "Alles auswählen"}));
}

TEST_F(WindowTest, DecimalSeparatorIsReadAgainWhenTheLocaleChanges)
{
    Type("2,5");
    const QString shown = form->Ausgabe->text();
    form->SetNumberFormat(conversion::NumberFormat("#"));
    // As each system tells its windows: Qt on Linux from the application, the program's own
    // watch of the settings on Windows.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(form, &change);
    EXPECT_EQ(form->NumberFormat(), conversion::NumberFormat(desktop::DecimalSeparatorSetting()));
    EXPECT_EQ(form->Eingabe->KeypadDecimal(), QString::fromStdString(form->NumberFormat().DecimalSeparator()));
    // What is shown stays until the next computation.
    EXPECT_EQ(form->Ausgabe->text(), shown);
}

TEST_F(WindowTest, ExceptionEscapingAHandlerShowsTheErrorBoxTitledUmrechnung)
{
    Type("1");
    const TNotifyEvent bound = form->Eingabe->GetOnChange();
    form->Eingabe->SetOnChange([](QObject *) { throw std::runtime_error("Zu wenig Fensterressourcen"); });
    const testsupport::ModalBox box =
        testsupport::RunExpectingModalBox([&] { QTest::keyClick(form->Eingabe, Qt::Key_0); });
    EXPECT_TRUE(testsupport::IsErrorBox(box, QStringLiteral("Zu wenig Fensterressourcen.")));
    // The program goes on.
    form->Eingabe->SetOnChange(bound);
    EXPECT_TRUE(form->isVisible());
    Type("100");
    ClickOption(form->RadioGroup2, 1);
    EXPECT_EQ(form->Ausgabe->text(), QStringLiteral("212"));
}

} // namespace
