// One keystroke on the real window: a key event into Eingabe until Ausgabe holds the new
// result (the handler runs synchronously inside the key event), and the same until the
// repaint it causes has been drawn. Headless (offscreen) unless QT_QPA_PLATFORM says
// otherwise. Target: under 50 microseconds.
#include "Unit1.h"

#include "conversion/DecimalSeparator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>

namespace {

QLineEdit *Edit(QWidget *form, const char *name)
{
    QObject *named = form->findChild<QObject *>(QString::fromLatin1(name));
    if (auto *edit = qobject_cast<QLineEdit *>(named))
        return edit;
    return named ? named->findChild<QLineEdit *>() : nullptr;
}

struct Window {
    TForm1 form;
    QLineEdit *input = nullptr;
    QLineEdit *output = nullptr;

    Window()
    {
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        input = Edit(&form, "Eingabe");
        output = Edit(&form, "Ausgabe");
        input->setFocus();
        input->setText(QStringLiteral("12,3"));
        QTest::keyClick(input, Qt::Key_End);
        QCoreApplication::processEvents();
    }
};

// Alternately types a digit and deletes it: "12,3" <-> "12,35", each with its own result.
void Keystroke(benchmark::State &state, bool paint)
{
    conversion::SetDecimalSeparator(",");
    Window window;
    if (!window.input || !window.output) {
        state.SkipWithError("the window has no Eingabe or Ausgabe line edit");
        return;
    }
    // The window follows the user's edits only, so both results come from typing.
    QTest::keyClick(window.input, '5');
    const QString longText = window.output->text();
    QTest::keyClick(window.input, Qt::Key_Backspace);
    const QString shortText = window.output->text();
    if (shortText == longText) {
        state.SkipWithError("typing did not change the result");
        return;
    }
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            QTest::keyClick(window.input, Qt::Key_Backspace);
        else
            QTest::keyClick(window.input, '5');
        typed = !typed;
        if (paint)
            QCoreApplication::processEvents();
        if (window.output->text() != (typed ? longText : shortText)) {
            state.SkipWithError("the result did not follow the keystroke");
            break;
        }
    }
}
BENCHMARK_CAPTURE(Keystroke, until_result_set, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Keystroke, until_repainted, true)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
