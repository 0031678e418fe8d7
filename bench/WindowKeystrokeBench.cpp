// One keystroke on the real window, built as the program builds it (the application object
// and its start-up settings first, then Form1 created through it): a key event into Eingabe
// until Ausgabe holds the new result (the handler runs synchronously inside the key event),
// and the same until the repaint it causes has been drawn; beside it the same on two bare line
// edits under a bare QApplication, the floor that Qt itself sets. Headless (offscreen) unless
// QT_QPA_PLATFORM says otherwise. Target: under 50 microseconds, and within 1.05 times the
// floor.
//
// The timing swings by more than the few percent the window adds, so the same keystrokes can
// also be counted in instructions under callgrind (bench/count-keystroke runs this):
//   window_keystroke_bench --count=floor|window|bare [--result-only] [--keystrokes=N]
// "bare" is the window without the application object, as Form1 alone would run.
#include "conversion/ConversionError.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"
#include "conversion/UnitTypes.h"
#include "forms/TApplication.h"
#include "window/Startup.h"
#include "window/Unit1.h"
#include "window/UnitLists.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KEYSTROKE_COUNTING 1
#endif

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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

struct Floor {
    FloorForm form;
    FloorForm &Form() { return form; }
};

// Form1 alone, without the application object: its style, palettes and filters.
struct BareWindow {
    TForm1 form;
    TForm1 &Form() { return form; }
};

// Form1 as window/main.cpp makes it. What the application object installs process-wide goes
// again when it does, but for the style: the one Qt had is put back, so that the floor runs
// as it always does whatever ran before it.
class ProgramWindow {
public:
    ProgramWindow() : m_style(QApplication::style()->name())
    {
        m_application = std::make_unique<TApplication>();
        InitializeApplication(*m_application);
        Application->CreateForm(Form1);
    }
    ~ProgramWindow()
    {
        m_application.reset();
        Form1 = nullptr;
        QApplication::setStyle(QStyleFactory::create(m_style));
    }
    ProgramWindow(const ProgramWindow &) = delete;
    ProgramWindow &operator=(const ProgramWindow &) = delete;

    TForm1 &Form() { return *Form1; }

private:
    QString m_style;
    std::unique_ptr<TApplication> m_application;
};

// A window shown with "12,3" in Eingabe, the caret at its end, and the two results the
// keystrokes alternate between: "12,3" <-> "12,35".
template <class Built>
struct Typing {
    Built built;
    QLineEdit *input = built.Form().Eingabe;
    QLineEdit *output = built.Form().Ausgabe;
    QString longText;
    QString shortText;
    bool typed = false;

    Typing()
    {
        auto &form = built.Form();
        form.SetNumberFormat(conversion::NumberFormat(","));
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form);
        input->setFocus();
        input->setText(QStringLiteral("12,3"));
        QTest::keyClick(input, Qt::Key_End);
        QCoreApplication::processEvents();
        // The window follows the user's edits only, so both results come from typing.
        QTest::keyClick(input, '5');
        longText = output->text();
        QTest::keyClick(input, Qt::Key_Backspace);
        shortText = output->text();
        QCoreApplication::processEvents();
    }
    bool ResultsDiffer() const { return shortText != longText; }

    // One keystroke; says whether the result followed it.
    bool Type(bool paint)
    {
        if (typed)
            QTest::keyClick(input, Qt::Key_Backspace);
        else
            QTest::keyClick(input, '5');
        typed = !typed;
        if (paint)
            QCoreApplication::processEvents();
        return output->text() == (typed ? longText : shortText);
    }
};

template <class Built>
void Keystroke(benchmark::State &state, bool paint)
{
    Typing<Built> typing;
    if (!typing.ResultsDiffer()) {
        state.SkipWithError("typing did not change the result");
        return;
    }
    for (auto _ : state) {
        if (!typing.Type(paint)) {
            state.SkipWithError("the result did not follow the keystroke");
            break;
        }
    }
}
void WindowUntilResultSet(benchmark::State &state)
{
    Keystroke<ProgramWindow>(state, false);
}
void WindowUntilRepainted(benchmark::State &state)
{
    Keystroke<ProgramWindow>(state, true);
}
void FloorUntilResultSet(benchmark::State &state)
{
    Keystroke<Floor>(state, false);
}
void FloorUntilRepainted(benchmark::State &state)
{
    Keystroke<Floor>(state, true);
}
BENCHMARK(WindowUntilResultSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowUntilRepainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorUntilResultSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorUntilRepainted)->Unit(benchmark::kMicrosecond);

// Counting: the keystrokes after a warm-up, with callgrind's instrumentation on around them
// alone (run under valgrind --tool=callgrind --instr-atstart=no). Caches filled by the first
// keystrokes (glyphs, the frame's picture) are filled before counting starts, as in the
// timed runs.
template <class Built>
int Count(int keystrokes, bool paint)
{
#ifdef KEYSTROKE_COUNTING
    Typing<Built> typing;
    if (!typing.ResultsDiffer()) {
        std::fprintf(stderr, "typing did not change the result\n");
        return 1;
    }
    bool followed = true;
    for (int i = 0; i < 20; ++i)
        followed = typing.Type(paint) && followed;
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < keystrokes; ++i)
        followed = typing.Type(paint) && followed;
    CALLGRIND_STOP_INSTRUMENTATION;
    if (!followed) {
        std::fprintf(stderr, "the result did not follow the keystrokes\n");
        return 1;
    }
    std::printf("counted %d keystrokes%s\n", keystrokes, RUNNING_ON_VALGRIND ? "" : " (not under valgrind)");
    return 0;
#else
    (void)keystrokes;
    (void)paint;
    std::fprintf(stderr, "built without valgrind's callgrind.h: install valgrind and build again\n");
    return 1;
#endif
}

// Takes --count=..., --result-only and --keystrokes=N out of the arguments; returns whether
// --count was among them.
bool CountArguments(int &argc, char **argv, std::string &what, bool &paint, int &keystrokes)
{
    bool counting = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strncmp(argument, "--count=", 8) == 0) {
            what = argument + 8;
            counting = true;
        } else if (std::strcmp(argument, "--result-only") == 0) {
            paint = false;
        } else if (std::strncmp(argument, "--keystrokes=", 13) == 0) {
            keystrokes = std::atoi(argument + 13);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return counting;
}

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
    std::string counted;
    bool paint = true;
    int keystrokes = 200;
    const bool counting = CountArguments(argc, argv, counted, paint, keystrokes);
    QApplication app(argc, argv);
    if (counting) {
        if (counted == "floor")
            return Count<Floor>(keystrokes, paint);
        if (counted == "window")
            return Count<ProgramWindow>(keystrokes, paint);
        if (counted == "bare")
            return Count<BareWindow>(keystrokes, paint);
        std::fprintf(stderr, "--count takes floor, window or bare\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
