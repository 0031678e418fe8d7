// Handlers bound by name, exceptions at the handler boundary, the error box.
#include "controls/TApplication.h"
#include "controls/TCheckBox.h"
#include "controls/TForm.h"
#include "tests/support/QtTestMain.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>

// A form bound the way the layout compiler binds one: properties naming the handlers.
class TTestForm : public TForm {
    Q_OBJECT
public:
    // Public so that the tests can click, focus and query it directly. It belongs to the central
    // widget, so deleting the form deletes it too.
    TCheckBox *Box;
    int creates = 0;
    int clicks = 0;
    std::function<void()> whileClicked; // runs inside the click handler

    // Stays 0 unless BoxClickWithoutSender is bound after all, which clicks alone would not show.
    int unboundCalls = 0;

    // boxEvent, boxHandler: what the layout names for the box in place of OnClick, BoxClick.
    explicit TTestForm(bool throwOnCreate = false, const char *boxEvent = "OnClick", const char *boxHandler = "BoxClick")
        : m_throwOnCreate(throwOnCreate)
    {
        setClientWidth(200);
        setClientHeight(100);
        auto *client = new QWidget(this);
        setCentralWidget(client);
        Box = new TCheckBox(client);
        // The expected warnings identify the control by this name, as in "Box.OnClick".
        Box->setObjectName(QStringLiteral("Box"));
        Box->setGeometry(10, 10, 150, 17);
        Box->setText(QStringLiteral("&Kurzhinweise"));
        Box->setChecked(true);
        // The property's name selects the event and its value names the slot as text. A test can
        // therefore spoil either half of the binding through the constructor's arguments.
        Box->setProperty(boxEvent, QByteArray(boxHandler));
        setProperty("OnCreate", QByteArray("FormCreate"));
        // Comes last because it needs the names set above; once it is done the handlers are bound
        // and FormCreate has run. The base constructor would be too early for this: until this
        // class's own construction begins, metaObject() is that of TForm and knows neither
        // FormCreate nor BoxClick.
        Loaded();
    }

public slots:
    void FormCreate(QObject *)
    {
        // Counted before the throw, so creates is 1 even when the handler fails.
        ++creates;
        if (m_throwOnCreate)
            throw std::runtime_error("Beim Start ging etwas schief");
    }
    void BoxClick(QObject *)
    {
        // Counted before whileClicked runs, so a click whose action throws still counts. The
        // exception tests compare clicks with the number of clicks they sent.
        ++clicks;
        if (whileClicked)
            whileClicked();
    }
    // A slot a layout might wrongly name: one without the sender.
    void BoxClickWithoutSender() { ++unboundCalls; }

private:
    // Set in the initialiser list because FormCreate reads it while the constructor's body is
    // still running.
    bool m_throwOnCreate;
};

namespace {

TEST(Form, HandlersNamedByTheLayoutAreBoundAndOnCreateRunsOnce)
{
    TTestForm form;
    EXPECT_EQ(form.creates, 1);
    EXPECT_EQ(form.clicks, 0); // Checked was set before the binding: no handler ran
    EXPECT_TRUE(form.Box->GetOnClick());
    EXPECT_TRUE(form.GetOnCreate());
    // The names are used up; the handler runs once per click, called by the control.
    EXPECT_FALSE(form.Box->property("OnClick").isValid());
    form.show();
    // The point is relative to the box and lies at its left end, half way down its 17 pixels,
    // where the check mark is. Qt reacts only within the style's click area, which the middle of a
    // wide box with a short caption could miss.
    QTest::mouseClick(form.Box, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(form.clicks, 1);
}

TEST(Form, LayoutNameThatFindsNoHandlerIsDroppedWithAWarning)
{
    const struct {
        const char *name;
        const char *event;
        const char *handler;
        const char *warned;
    } cases[] = {
        {"slot without the sender", "OnClick", "BoxClickWithoutSender", "Box.OnClick"},
        {"no slot of that name", "OnClick", "BoxKlick", "Box.OnClick"},
        {"no such event of the box", "OnChange", "BoxClick", "Box.OnChange"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The form is built inside the lambda because the warning comes while the constructor
        // binds the names, and on the heap because it must outlive the lambda.
        TTestForm *form = nullptr;
        const QStringList warnings =
            testsupport::QtWarningsDuring([&] { form = new TTestForm(false, c.event, c.handler); });
        // Stops the test here if there is no warning, since the next line reads warnings[0].
        ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
        EXPECT_TRUE(warnings[0].contains(QString::fromLatin1(c.warned))) << warnings[0].toStdString();
        // Nothing is bound to the box; the form's own handler is.
        EXPECT_FALSE(form->Box->GetOnClick());
        EXPECT_EQ(form->creates, 1);
        form->show();
        QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(6, 8));
        // clicks would show BoxClick bound through the wrong event, unboundCalls the slot without
        // a sender being run.
        EXPECT_EQ(form->clicks, 0);
        EXPECT_EQ(form->unboundCalls, 0);
        delete form;
    }
}

// The form's keyboard (FormKeys.h): a letter alone where no control takes it.
TEST(FormKeys, LetterPressesTheButtonItsCaptionMarks)
{
    TTestForm form;
    form.show();
    form.Box->setFocus();
    // The caption "&Kurzhinweise" marks K, so the key without Alt acts as a click: BoxClick runs
    // once and the box, checked by the constructor, ends up unchecked.
    QTest::keyClick(form.Box, Qt::Key_K);
    EXPECT_EQ(form.clicks, 1);
    EXPECT_FALSE(form.Box->isChecked());
    QTest::keyClick(form.Box, Qt::Key_Q); // marks nothing
    EXPECT_EQ(form.clicks, 1);
}

TEST(Form, ExceptionFromAHandlerShowsTheErrorBoxAndTheProgramGoesOn)
{
    TApplication application;
    application.setTitle(QStringLiteral("Umrechnung"));
    TTestForm form;
    form.show();
    form.whileClicked = [] { throw std::runtime_error("Zu wenig Fensterressourcen"); };
    const testsupport::ModalBox box =
        testsupport::RunExpectingModalBox([&] { QTest::mouseClick(form.Box, Qt::LeftButton, {}, QPoint(6, 8)); });
    EXPECT_TRUE(testsupport::IsErrorBox(box, QStringLiteral("Zu wenig Fensterressourcen.")));

    // BoxClick skips an empty function, so the second click runs a plain handler. clicks going
    // from 1 to 2 shows that the binding outlived the exception.
    form.whileClicked = nullptr;
    QTest::mouseClick(form.Box, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(form.clicks, 2);
    EXPECT_TRUE(form.isVisible());
}

TEST(Form, ErrorBoxNamesWhatEscapedAHandler)
{
    TApplication application;
    application.setTitle(QStringLiteral("Umrechnung"));
    TTestForm form;
    form.show();
    const struct {
        const char *name;
        std::function<void()> raise;
        const char *shown;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher."},
        {"standard exception", [] { throw std::runtime_error("Zu wenig Fensterressourcen"); },
         "Zu wenig Fensterressourcen."},
        {"standard exception with umlauts", [] { throw std::invalid_argument("Ungültige Größe"); }, "Ungültige Größe."},
        {"standard exception ending in a full stop", [] { throw std::logic_error("Abbruch."); }, "Abbruch."},
        {"unknown exception", [] { throw 42; }, "Unbekannter Fehler."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.whileClicked = c.raise;
        const testsupport::ModalBox box =
            testsupport::RunExpectingModalBox([&] { QTest::mouseClick(form.Box, Qt::LeftButton, {}, QPoint(6, 8)); });
        EXPECT_TRUE(testsupport::IsErrorBox(box, QString::fromUtf8(c.shown)));
    }
    // One form serves all rows, so each row after the first also shows that the handler still runs
    // after an earlier exception. Five rows make five clicks.
    EXPECT_EQ(form.clicks, int(std::size(cases)));
    EXPECT_TRUE(form.isVisible());
}

TEST(Form, ExceptionFromOnCreateIsShownAndTheFormIsStillMade)
{
    TApplication application;
    application.setTitle(QStringLiteral("Umrechnung"));
    TTestForm *form = nullptr;
    const testsupport::ModalBox box = testsupport::RunExpectingModalBox([&] { form = new TTestForm(true); });
    // The pointer is assigned only if the constructor returns. Had the exception left the
    // constructor, form would still be null.
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(testsupport::IsErrorBox(box, QStringLiteral("Beim Start ging etwas schief.")));
    EXPECT_EQ(form->creates, 1);
    delete form;
}

// The code of the last character is compared with that of '.', which is 46. The 'e' of "Größe" is
// 101 and gets a full stop; the ')' of "(Fehler)" is 41 and gets none. An empty text has no last
// character and stays empty.
TEST(Form, ErrorBoxAddsAFullStopOnlyAfterCharactersSortingAfterIt)
{
    const struct {
        const char *message;
        const char *shown;
    } cases[] = {
        {"Zu wenig Arbeitsspeicher", "Zu wenig Arbeitsspeicher."},
        {"Fehler 42", "Fehler 42."}, // '2' sorts after '.'
        {"Ende.", "Ende."},
        {"Achtung!", "Achtung!"}, // '!' sorts before '.'
        {"(Fehler)", "(Fehler)"},
        {"Pfad /", "Pfad /."}, // '/' directly after '.'
        {"Pfad -", "Pfad -"}, // '-' directly before '.'
        {"Größe", "Größe."},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TApplication::ExceptionText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(Form, ClosingTheMainFormEndsTheApplication)
{
    TApplication application;
    TTestForm *form = nullptr;
    // Creates the form and stores it in the pointer passed. Being the first form made, it is also
    // expected to become the main form.
    application.CreateForm(form);
    EXPECT_EQ(application.MainForm(), form);
    form->show();
    EXPECT_FALSE(application.Terminated());
    form->Close();
    // No event loop runs in this test, so Close() itself must have set the state by the time it
    // returns.
    EXPECT_TRUE(application.Terminated());
}

} // namespace

#include "FormTest.moc"
