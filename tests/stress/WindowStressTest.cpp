// Ten thousand random user actions on the real window (typing, deleting, pasting long and odd
// texts, undo, option clicks and arrow keys, tab changes, hint toggles). After every event
// the window must show what the core computes for the current input and selections, and the
// unit captions must name the units of the last successful reading.
//
// Seeded and reproducible: STRESS_SEED=<n> picks another run, STRESS_ACTIONS=<n> its length.
// Under AddressSanitizer, LeakSanitizer and UBSan, for the whole tree:
//   cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DUMRECHNUNG_SANITIZE=ON -DUMRECHNUNG_BENCH=OFF
//   cmake --build build/asan --target window_stress_test && build/asan/tests/stress/window_stress_test
#include "conversion/ConversionError.h"
#include "conversion/NumberFormat.h"
#include "conversion/NumberText.h"
#include "conversion/UnitTypes.h"
#include "window/Unit1.h"
#include "window/UnitLists.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <iterator>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the output field must show when the input cannot be read or its conversion fails.
const QString kInvalid = QString::fromUtf8(unitlists::InvalidNumber);

// The option buttons of a group, top to bottom.
std::vector<QRadioButton *> Options(QObject *group)
{
    // Collected anew for each use, because a tab change alters which buttons a group offers.
    // isHidden() is true just for buttons hidden themselves, so the state of the window around
    // them does not matter.
    std::vector<QRadioButton *> buttons;
    for (QRadioButton *b : group->findChildren<QRadioButton *>())
        if (!b->isHidden())
            buttons.push_back(b);
    // findChildren promises no order on the screen, while Check compares index by index with the
    // unit table; sorting by height makes index 0 the topmost option.
    std::sort(buttons.begin(), buttons.end(), [](QRadioButton *a, QRadioButton *b) {
        return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    return buttons;
}

// The index of the checked button in the order Options gives, or -1 where none is checked.
int Selected(const std::vector<QRadioButton *> &options)
{
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return int(i);
    return -1;
}

// Plays the user and keeps a small model beside the window. Most of what Check expects is computed
// anew from the current input and selections; only the captions and the first use of the hint
// switch depend on what happened before, so those are remembered here.
class Stress {
public:
    // The same seed, separator and number of actions repeat a run, as long as the random draws
    // stay in the same order.
    Stress(unsigned long long seed, const char *separator) : m_random(seed)
    {
        m_form = new TForm1();
        m_form->SetNumberFormat(conversion::NumberFormat(separator));
        m_form->show();
        m_form->activateWindow();
        // A field has the keyboard focus only in an active window. Without this wait FocusInput
        // would find no focus and click each time, moving the cursor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form));
        m_tabs = m_form->TabControl1->TabBar();
        m_group1 = m_form->RadioGroup1;
        m_group2 = m_form->RadioGroup2;
        m_input = m_form->Eingabe;
        m_output = m_form->Ausgabe;
        m_caption1 = m_form->Label1;
        m_caption2 = m_form->Label2;
        m_hints = m_form->CheckBox1;
        // Until a text reads as a number the captions must stay as the form set them, so its own
        // texts are the first expectation.
        m_captions = {m_caption1->text(), m_caption2->text()};
    }
    // The form alone is deleted; the other pointers were taken from it and must not be used
    // afterwards.
    ~Stress() { delete m_form; }

    // Runs the actions; stops at the first mismatch and describes it with the recent actions.
    std::string Run(int actions)
    {
        // The untouched window is checked first, so a wrong starting state is reported without any
        // action.
        std::string problem = Check();
        for (int i = 0; i < actions && problem.empty(); ++i) {
            problem = Act();
            // Delivers what the action left posted, so that Check sees the settled window.
            QCoreApplication::processEvents();
            if (problem.empty())
                problem = Check();
            // Both operands are int members, so the conditional yields the counter itself and ++
            // changes it. The action that fails is counted too.
            ++(m_output->text() == kInvalid ? m_invalidResults : m_validResults);
            if (!problem.empty()) {
                std::ostringstream out;
                out << "after action " << i + 1 << ": " << problem << "\nrecent actions:";
                for (const std::string &a : m_log)
                    out << "\n  " << a;
                return out.str();
            }
        }
        return problem;
    }

    std::string Summary() const
    {
        return std::to_string(m_validResults) + " actions ended with a number shown, "
            + std::to_string(m_invalidResults) + " with \"Zahl ungültig\"";
    }

private:
    // A number from 0 to n - 1; n must be at least 1. All random draws go through here, so one
    // draw added or removed changes everything that follows for the same seed. Another standard
    // library may also turn the same seed into other numbers.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    void Log(std::string action)
    {
        // The oldest entry goes once there are more than 25, which keeps the report of a failure
        // short however long the run.
        m_log.push_back(std::move(action));
        if (m_log.size() > 25)
            m_log.pop_front();
    }

    QString RandomText()
    {
        // The digits stand in it four times, 40 of 54 characters, so that random text often comes
        // close to a number.
        static const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789,.,.-+eE  xcä€");
        // Texts at the edges: very long ones, values beyond the range of double such as 2E308 and
        // 1E-400, its largest and smallest magnitudes, other scripts' digits, invisible characters
        // and line breaks. 8E307 fits a double, but as kilometres it overflows on the way to
        // metres.
        static const QStringList odd = {
            QString(5000, QLatin1Char('9')),
            QStringLiteral("1") + QString(4000, QLatin1Char('0')) + QStringLiteral(",5"),
            QStringLiteral(",") + QString(3000, QLatin1Char('0')) + QStringLiteral("1"),
            QStringLiteral("1E4999"),
            QStringLiteral("1E-400"),
            QStringLiteral("1E5000"),
            QStringLiteral("2E308"),
            QStringLiteral("-1,7976931348623157E308"),
            QStringLiteral("8E307"),
            QStringLiteral("4,9E-324"),
            QStringLiteral("-0"),
            QStringLiteral(","),
            QStringLiteral("-,5"),
            QStringLiteral("  12,5  "),
            QStringLiteral("1 000"),
            QStringLiteral("1,5,5"),
            QStringLiteral("--5"),
            QStringLiteral("INF"),
            QStringLiteral("NAN"),
            QStringLiteral("0x10"),
            QStringLiteral("\u00a05"),
            QStringLiteral("\t5"),
            QStringLiteral("\u0661\u0662"),
            QStringLiteral("\uff11\uff12"),
            QStringLiteral("1\u200b2"),
            QStringLiteral("\U0001F600"),
            QStringLiteral("12\n34"),
            QStringLiteral("999999999999999999999"),
            QStringLiteral("1234567890123456,789"),
            QStringLiteral("0,0015"),
            QStringLiteral("1,9995"),
        };
        switch (Pick(3)) {
        case 0:
            return odd[Pick(int(odd.size()))];
        case 1: { // a plain number, mostly valid
            static const QString digits = QStringLiteral("0123456789");
            // One in four is negative. One to six digits follow, in half the cases two decimals
            // after the form's own separator, and in one of six an exponent from -20 to 19:
            // "-123,45E-7", for example.
            QString text = Pick(4) ? QString() : QStringLiteral("-");
            for (int n = 1 + Pick(6); n > 0; --n)
                text += digits[Pick(10)];
            if (Pick(2))
                text += QString::fromStdString(m_form->NumberFormat().DecimalSeparator()) + digits[Pick(10)]
                    + digits[Pick(10)];
            if (Pick(6) == 0)
                text += QStringLiteral("E") + QString::number(Pick(40) - 20);
            return text;
        }
        default:
            break;
        }
        // One to twelve characters of the alphabet, with no regard to whether they make a number.
        QString text;
        for (int n = 1 + Pick(12); n > 0; --n)
            text += alphabet[Pick(int(alphabet.size()))];
        return text;
    }

    void ClickOption(QObject *group, const char *name)
    {
        std::vector<QRadioButton *> options = Options(group);
        if (options.empty()) {
            Log(std::string("no options to click in ") + name);
            return;
        }
        const int i = Pick(int(options.size()));
        Log(std::string("click option ") + std::to_string(i) + " of " + name);
        QRadioButton *b = options[i];
        // Near the left edge and at half height the click meets the round mark; the middle of the
        // button may be empty beside a short caption.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    std::string Act()
    {
        // The number of case labels sets how often an action comes: of 20 draws, 6 click an
        // option, 5 type, 2 delete, 2 paste, and cutting, undo or redo, arrows in a group, tabs
        // and the hint switch get 1 each. A new action needs its own numbers and a larger range.
        switch (Pick(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {
            // Each character costs a whole Check, so typing stops at 40; the long texts arrive
            // whole by pasting. A typed tab would move the focus out of the field and a line break
            // would act as Enter, so both are dropped.
            const QString text = RandomText().left(40).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
            FocusInput();
            const bool replace = Pick(2);
            if (replace) {
                QTest::keyClick(m_input, Qt::Key_A, Qt::ControlModifier);
            } else {
                // From Home up to three steps right put the cursor inside the text; from End they
                // have nowhere to go.
                QTest::keyClick(m_input, Pick(2) ? Qt::Key_End : Qt::Key_Home);
                for (int moves = Pick(4); moves > 0; --moves)
                    QTest::keyClick(m_input, Qt::Key_Right);
            }
            Log(std::string(replace ? "select all, type \"" : "type \"") + text.toStdString() + "\"");
            for (QChar c : text) {
                // The char overload of keyClick takes ASCII only, so other characters are sent as
                // the text of an unknown key. A character outside the 16-bit range, such as the
                // emoji, goes as two events, one for each half.
                if (c.unicode() < 128) {
                    QTest::keyClick(m_input, char(c.unicode()));
                } else {
                    QTest::sendKeyEvent(QTest::Press, m_input, Qt::Key_unknown, QString(c), {});
                    QTest::sendKeyEvent(QTest::Release, m_input, Qt::Key_unknown, QString(c), {});
                }
                // The window must be right after each key, not just at the end of the word: "1E5"
                // passes through "1E" on its way.
                if (std::string p = Check(); !p.empty())
                    return p;
            }
            return {};
        }
        case 5:
        case 6: {
            const bool back = Pick(2);
            const int n = 1 + Pick(3);
            Log(std::string(back ? "backspace" : "delete") + " x" + std::to_string(n));
            FocusInput();
            // Backspace at the start and Delete at the end have nothing to remove and must leave
            // the window right as well.
            QTest::keyClick(m_input, Pick(2) ? Qt::Key_End : Qt::Key_Home);
            for (int i = 0; i < n; ++i) {
                QTest::keyClick(m_input, back ? Qt::Key_Backspace : Qt::Key_Delete);
                if (std::string p = Check(); !p.empty())
                    return p;
            }
            return {};
        }
        case 7:
        case 8: {
            const QString text = RandomText();
            // The length and the first 30 characters are enough to recognise a text that may have
            // 5000.
            Log("paste " + std::to_string(text.size()) + " chars \"" + text.left(30).toStdString() + "\"");
            QGuiApplication::clipboard()->setText(text);
            FocusInput();
            // Half the pastes replace the text; the others go in at the cursor, or over a
            // selection an earlier action left.
            if (Pick(2))
                QTest::keyClick(m_input, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(m_input, Qt::Key_V, Qt::ControlModifier);
            return {};
        }
        // Leaves the field empty, a state the other actions seldom reach.
        case 9:
            Log("select all, cut");
            FocusInput();
            QTest::keyClick(m_input, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(m_input, Qt::Key_X, Qt::ControlModifier);
            return {};
        case 10: {
            const bool undo = Pick(2);
            Log(undo ? "undo" : "redo");
            FocusInput();
            QTest::keyClick(m_input, Qt::Key_Z, undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            return {};
        }
        case 11:
        case 12:
        case 13:
            ClickOption(m_group1, "von");
            return {};
        case 14:
        case 15:
        case 16:
            ClickOption(m_group2, "nach");
            return {};
        case 17: {
            QObject *group = Pick(2) ? m_group1 : m_group2;
            std::vector<QRadioButton *> options = Options(group);
            const int selected = Selected(options);
            const bool down = Pick(2);
            Log(std::string("arrow ") + (down ? "down" : "up") + " in " + (group == m_group1 ? "von" : "nach"));
            // The arrow key goes to the checked button, where a user's focus would rest; Qt then
            // moves the check to a neighbour.
            if (selected >= 0) {
                options[selected]->setFocus();
                QTest::keyClick(options[selected], down ? Qt::Key_Down : Qt::Key_Up);
            }
            return {};
        }
        case 18: {
            if (Pick(2)) {
                const int tab = Pick(m_tabs->count());
                Log("click tab " + std::to_string(tab));
                QTest::mouseClick(m_tabs, Qt::LeftButton, {}, m_tabs->tabRect(tab).center());
            } else {
                const bool right = Pick(2);
                Log(std::string("arrow ") + (right ? "right" : "left") + " on the tab strip");
                // The strip reacts to arrow keys once it has the focus, given here as the Tab key
                // would give it.
                m_tabs->setFocus(Qt::TabFocusReason);
                QTest::keyClick(m_tabs, right ? Qt::Key_Right : Qt::Key_Left);
            }
            return {};
        }
        default: {
            const bool before = m_hints->isChecked();
            const bool byKey = Pick(2);
            Log(byKey ? "toggle hints with space" : "toggle hints with a click");
            // Set before the click and not taken back, since from here on Check holds both groups
            // to the switch too.
            m_hintsToggled = true;
            if (byKey) {
                m_hints->setFocus(Qt::TabFocusReason);
                QTest::keyClick(m_hints, Qt::Key_Space);
            } else {
                QTest::mouseClick(m_hints, Qt::LeftButton, {}, QPoint(8, m_hints->height() / 2));
            }
            // Check compares other controls with the switch, so a click that did nothing would
            // leave all of them in agreement. The change itself is therefore tested here.
            if (m_hints->isChecked() == before)
                return "clicking CheckBox1 did not toggle it";
            return {};
        }
        }
    }

    // A user types into the field that has the focus; shortcuts go by the focus too.
    void FocusInput()
    {
        // Clicked only when the focus is elsewhere, since a click would drop the selection and
        // move the cursor that earlier actions left.
        if (!m_input->hasFocus())
            QTest::mouseClick(m_input, Qt::LeftButton, {}, QPoint(2, m_input->height() / 2));
    }

    // Checks the state after one event; a successful reading sets the expected captions.
    std::string Check()
    {
        if (!m_form->isVisible())
            return "the window closed";
        // The tab chooses the unit table, so its index must be in range before Categories is read;
        // an empty tab strip gives -1.
        const int tab = m_tabs->currentIndex();
        if (tab < 0 || tab >= int(std::size(unitlists::Categories)))
            return "tab index " + std::to_string(tab);
        const std::span<const unitlists::UnitEntry> entries = unitlists::Categories[tab].Units;
        const std::vector<QRadioButton *> von = Options(m_group1);
        const std::vector<QRadioButton *> nach = Options(m_group2);
        for (const auto *options : {&von, &nach}) {
            // The sizes must agree before the loop uses one index for both lists.
            if (options->size() != entries.size())
                return "tab " + std::to_string(tab) + " offers " + std::to_string(options->size()) + " units";
            for (size_t i = 0; i < entries.size(); ++i)
                if ((*options)[i]->text() != QString::fromUtf8(entries[i].Text))
                    return "entry " + std::to_string(i) + " reads \"" + (*options)[i]->text().toStdString() + "\"";
        }
        const int from = Selected(von);
        const int to = Selected(nach);
        // Both indexes pick from the unit table below, where -1 would lie outside it.
        if (from < 0 || to < 0)
            return "a group has no selection";

        // The hint switch governs the hints of both fields, and of both groups once it has
        // been used (until then the groups take theirs from the window).
        std::vector<QObject *> switched = {m_input, m_output};
        if (m_hintsToggled)
            switched.insert(switched.end(), {m_group1, m_group2});
        for (QObject *control : switched) {
            // A control without this property gives an invalid QVariant and is passed over.
            const QVariant showHint = control->property("ShowHint");
            if (showHint.isValid() && showHint.toBool() != m_hints->isChecked())
                return control->objectName().toStdString() + " ShowHint differs from CheckBox1";
        }

        // Read back from the field rather than taken from the action, because the field may alter
        // what it is given, line breaks in a paste for example.
        const QString input = m_input->text();
        QString want;
        try {
            const double value = conversion::ReadNumber(input.toStdString(), m_form->NumberFormat());
            // This stands between reading and converting on purpose: a number that reads but
            // overflows, such as 8E307 kilometres in metres, still renews the captions although
            // the output shows the error text. When ReadNumber throws, the earlier captions stay.
            m_captions = {QString::fromUtf8(entries[from].Text), QString::fromUtf8(entries[to].Text)};
            want = QString::fromStdString(conversion::FormatNumber(
                conversion::ConvertValue(value, entries[from].Unit, entries[to].Unit), m_form->NumberFormat()));
        } catch (const conversion::ConversionError &) {
            want = kInvalid;
        }
        const QString shown = m_output->text();
        // Whole texts are compared, so rounding and the decimal separator count as well as the
        // value.
        if (shown != want)
            return "input \"" + input.left(60).toStdString() + "\" " + entries[from].Text + " -> " + entries[to].Text
                + ": shows \"" + shown.toStdString() + "\", want \"" + want.toStdString() + "\"";
        if (m_caption1->text() != m_captions[0] || m_caption2->text() != m_captions[1])
            return "captions \"" + m_caption1->text().toStdString() + "\" / \"" + m_caption2->text().toStdString()
                + "\", want \"" + m_captions[0].toStdString() + "\" / \"" + m_captions[1].toStdString() + "\"";
        return {};
    }

    std::mt19937_64 m_random;
    TForm1 *m_form = nullptr;
    QTabBar *m_tabs = nullptr;
    // Held as plain QObjects, which is enough to find their buttons and read their properties.
    QObject *m_group1 = nullptr;
    QObject *m_group2 = nullptr;
    QLineEdit *m_input = nullptr;
    QLineEdit *m_output = nullptr;
    QLabel *m_caption1 = nullptr;
    QLabel *m_caption2 = nullptr;
    QAbstractButton *m_hints = nullptr;
    // The expected captions: the source unit at 0, the target unit at 1, as of the last input that
    // read as a number.
    std::vector<QString> m_captions;
    std::deque<std::string> m_log;
    bool m_hintsToggled = false;
    int m_validResults = 0;
    int m_invalidResults = 0;
};

unsigned long long EnvNumber(const char *name, unsigned long long fallback)
{
    // An unset or empty variable means the fallback. STRESS_ACTIONS=0 leaves just the check of the
    // untouched window.
    const char *value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

void RunStress(const char *separator)
{
    const unsigned long long seed = EnvNumber("STRESS_SEED", 20261215);
    const int actions = int(EnvNumber("STRESS_ACTIONS", 10000));
    Stress stress(seed, separator);
    const std::string problem = stress.Run(actions);
    // The message carries the seed and separator, which are needed to repeat the failing run.
    EXPECT_TRUE(problem.empty()) << "seed " << seed << ", separator \"" << separator << "\": " << problem;
    // Printed for a passing run too, to show that it met numbers as well as errors.
    std::cout << "seed " << seed << ": " << stress.Summary() << std::endl;
}

TEST(WindowStress, RandomActionsWithDecimalComma)
{
    RunStress(",");
}

// The odd texts keep their decimal commas here, so this run also meets commas that are not the
// separator.
TEST(WindowStress, RandomActionsWithDecimalPoint)
{
    RunStress(".");
}

} // namespace
