// Handlers bound by name, exceptions at the handler boundary, the error box.
#include "TestForm.h"

#include "forms/TApplication.h"
#include "tests/support/QtTestMain.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>

namespace {

TEST(Form, HandlersNamedByTheLayoutAreBoundAndOnCreateRunsOnce)
{
    // Layout, binding and OnCreate all happen in the constructor, so the counters can be read
    // straight away.
    TTestForm form;
    EXPECT_EQ(form.creates, 1);
    EXPECT_EQ(form.clicks, 0); // Checked was set before the binding: no handler ran
    EXPECT_TRUE(form.Box->GetOnClick());
    EXPECT_TRUE(form.GetOnCreate());
    // The names are used up; the handler runs once per click, called by the control.
    EXPECT_FALSE(form.Box->property("OnClick").isValid());
    form.show();
    QTest::mouseClick(form.Box, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(form.clicks, 1);
}

TEST(Form, LayoutNameThatFindsNoHandlerIsDroppedWithAWarning)
{
    // Each row breaks one part of the binding: the slot's parameters, the slot's name or the
    // event's name. The warning has to name the control and the event, which is where the layout
    // needs correcting.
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
        TTestForm *form = nullptr;
        // The form is made inside the lambda because the binding, and with it the warning, happens
        // in its constructor.
        const QStringList warnings =
            testsupport::QtWarningsDuring([&] { form = new TTestForm(false, c.event, c.handler); });
        // Has to be an ASSERT: the next line reads warnings[0], which does not exist in an empty
        // list.
        ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
        EXPECT_TRUE(warnings[0].contains(QString::fromLatin1(c.warned))) << warnings[0].toStdString();
        // Nothing is bound to the box; the form's own handler is.
        EXPECT_FALSE(form->Box->GetOnClick());
        EXPECT_EQ(form->creates, 1);
        form->show();
        QTest::mouseClick(form->Box, Qt::LeftButton, {}, QPoint(6, 8));
        // The click reaches no slot at all, neither the usual handler nor the one counted by
        // unboundCalls.
        EXPECT_EQ(form->clicks, 0);
        EXPECT_EQ(form->unboundCalls, 0);
        delete form;
    }
}

TEST(Form, ExceptionFromAHandlerShowsTheErrorBoxAndTheProgramGoesOn)
{
    TApplication application;
    application.setTitle(QStringLiteral("Umrechnung"));
    TTestForm form;
    form.show();
    form.whileClicked = [] { throw std::runtime_error("Zu wenig Fensterressourcen"); };
    // The box is modal and holds up the click that caused it, so the click has to run inside the
    // helper, which returns what was shown.
    const testsupport::ModalBox box =
        testsupport::RunExpectingModalBox([&] { QTest::mouseClick(form.Box, Qt::LeftButton, {}, QPoint(6, 8)); });
    // The full stop is not in the exception's text; the error box adds it.
    EXPECT_TRUE(testsupport::IsErrorBox(box, QStringLiteral("Zu wenig Fensterressourcen.")));

    form.whileClicked = nullptr;
    QTest::mouseClick(form.Box, Qt::LeftButton, {}, QPoint(6, 8));
    // Both clicks count, also the one whose handler threw, and the second one shows that the
    // handler is still bound.
    EXPECT_EQ(form.clicks, 2);
    EXPECT_TRUE(form.isVisible());
}

TEST(Form, ErrorBoxNamesWhatEscapedAHandler)
{
    TApplication application;
    application.setTitle(QStringLiteral("Umrechnung"));
    TTestForm form;
    form.show();
    // std::bad_alloc gets a fixed text in place of its what(). Other standard exceptions show
    // their own text, read as UTF-8, with a full stop added unless there is one. The int carries
    // no text, so it gets the general message.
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
    // One click for each row: none of the exceptions unbinds the handler for the rows after it.
    EXPECT_EQ(form.clicks, int(std::size(cases)));
    EXPECT_TRUE(form.isVisible());
}

TEST(Form, ExceptionFromOnCreateIsShownAndTheFormIsStillMade)
{
    TApplication application;
    application.setTitle(QStringLiteral("Umrechnung"));
    TTestForm *form = nullptr;
    // The argument true makes OnCreate throw. The exception has to be caught inside the
    // constructor: if it got out, new would not finish, the assignment would not happen and form
    // would stay null.
    const testsupport::ModalBox box = testsupport::RunExpectingModalBox([&] { form = new TTestForm(true); });
    // Stops here on a null pointer, since form is used below.
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(testsupport::IsErrorBox(box, QStringLiteral("Beim Start ging etwas schief.")));
    EXPECT_EQ(form->creates, 1);
    delete form;
}

TEST(Form, ClosingTheMainFormEndsTheApplication)
{
    TApplication application;
    TTestForm *form = nullptr;
    // CreateForm sets the pointer passed to it, and the first form made this way becomes the main
    // form.
    application.CreateForm(form);
    EXPECT_EQ(application.MainForm(), form);
    form->show();
    EXPECT_FALSE(application.Terminated());
    // No event loop runs in this test, so Terminated has to be set by the closing itself.
    form->Close();
    EXPECT_TRUE(application.Terminated());
}

} // namespace
