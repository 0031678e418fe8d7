// One keystroke on the real window: a key event into Eingabe until Ausgabe holds the new
// result (the handler runs synchronously inside the key event), and the same until the
// repaint it causes has been drawn; beside it the same on two bare line edits, the floor
// that Qt itself sets. Headless (offscreen) unless QT_QPA_PLATFORM says otherwise.
// Target: under 50 microseconds.
#include "conversion/ConversionError.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"
#include "conversion/UnitTypes.h"
#include "window/Unit1.h"
#include "window/UnitLists.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>

namespace {

// The floor to compare with: two plain line edits at the same places and the same core
// calls on every edit, without the window's controls around them. They bear the window's
// names, so the benchmark reaches both forms alike.
struct FloorForm : QWidget {
    QLineEdit *Eingabe = new QLineEdit(this);
    QLineEdit *Ausgabe = new QLineEdit(this);
    conversion::NumberFormat Format;

    void SetNumberFormat(const conversion::NumberFormat &format) { Format = format; }

    FloorForm()
    {
        resize(440, 307);
        Eingabe->setGeometry(24, 184, 41, 21);
        Ausgabe->setGeometry(248, 184, 49, 21);
        Ausgabe->setReadOnly(true);
        QObject::connect(Eingabe, &QLineEdit::textEdited, this, [this](const QString &text) {
            try {
                const double value = conversion::ReadNumber(text.toStdString(), Format);
                Ausgabe->setText(QString::fromStdString(conversion::FormatNumber(
                    conversion::ConvertValue(value, conversion::Units::Celsius, conversion::Units::Celsius), Format)));
            } catch (const conversion::ConversionError &) {
                Ausgabe->setText(QString::fromUtf8(unitlists::InvalidNumber));
            }
        });
    }
};

template <class Form>
struct Window {
    Form form;
    QLineEdit *input = form.Eingabe;
    QLineEdit *output = form.Ausgabe;

    Window()
    {
        form.SetNumberFormat(conversion::NumberFormat(","));
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        input->setFocus();
        input->setText(QStringLiteral("12,3"));
        QTest::keyClick(input, Qt::Key_End);
        QCoreApplication::processEvents();
    }
};

// Alternately types a digit and deletes it: "12,3" <-> "12,35", each with its own result.
template <class Form>
void Keystroke(benchmark::State &state, bool paint)
{
    Window<Form> window;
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
void WindowUntilResultSet(benchmark::State &state)
{
    Keystroke<TForm1>(state, false);
}
void WindowUntilRepainted(benchmark::State &state)
{
    Keystroke<TForm1>(state, true);
}
void FloorUntilResultSet(benchmark::State &state)
{
    Keystroke<FloorForm>(state, false);
}
void FloorUntilRepainted(benchmark::State &state)
{
    Keystroke<FloorForm>(state, true);
}
BENCHMARK(WindowUntilResultSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowUntilRepainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorUntilResultSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorUntilRepainted)->Unit(benchmark::kMicrosecond);

QtMessageHandler QtOwnHandler = nullptr;

// The offscreen platform has no window system to pass size hints to and says so each time a
// window opens: the platform, not the program, and noise between the figures.
void QuietAboutThePlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        QtOwnHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QtOwnHandler = qInstallMessageHandler(QuietAboutThePlatform);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
