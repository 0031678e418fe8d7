// Test main for the widget tests: a QApplication on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise), and any Qt warning fails the test that caused it.
#include "QtTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Where QtWarningsDuring() collects, while it runs.
QStringList *capturedWarnings = nullptr;

void FailOnQtWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The offscreen platform has no window system to pass size hints or stacking to, and
    // says so ("This plugin does not support raise()"). That is the platform, not the program.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (capturedWarnings) {
        capturedWarnings->append(message);
        return;
    }
    ADD_FAILURE() << "Qt message: " << message.toStdString();
}

} // namespace

namespace testsupport {

ModalBox RunExpectingModalBox(const std::function<void()> &action)
{
    // The poller runs only while action runs, and closes whatever modal window comes up,
    // so a box can never block the test.
    ModalBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.shown = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
                ok->click();
                return;
            }
        }
        modal->close();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

testing::AssertionResult IsErrorBox(const ModalBox &box, const QString &text)
{
    if (!box.shown)
        return testing::AssertionFailure() << "no message box came up";
    QStringList wrong;
    if (box.title != QLatin1String("Umrechnung"))
        wrong << QStringLiteral("title \"%1\"").arg(box.title);
    if (box.text != text)
        wrong << QStringLiteral("text \"%1\" instead of \"%2\"").arg(box.text, text);
    if (box.icon != QMessageBox::Critical)
        wrong << QStringLiteral("icon %1 instead of a stop icon").arg(box.icon);
    if (box.buttons != QMessageBox::Ok)
        wrong << QStringLiteral("buttons %1 instead of one OK button").arg(box.buttons, 0, 16);
    if (!wrong.isEmpty())
        return testing::AssertionFailure() << "error box with " << wrong.join(QStringLiteral(", ")).toStdString();
    return testing::AssertionSuccess();
}

QStringList QtWarningsDuring(const std::function<void()> &action)
{
    QStringList warnings;
    capturedWarnings = &warnings;
    action();
    capturedWarnings = nullptr;
    return warnings;
}

} // namespace testsupport

int main(int argc, char **argv)
{
    // Qt warns when the session has no runtime folder (as in CI); give it a private one.
    std::optional<QTemporaryDir> runtimeDir;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        runtimeDir.emplace(QDir::tempPath() + QStringLiteral("/umrechnung-test-XXXXXX"));
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    // Qt's variables that the test's runner could not hand over by their own names (Wine
    // drops every QT_ variable), under UMRECHNUNG_QT_... instead.
    const QStringList variables = QProcessEnvironment::systemEnvironment().keys();
    for (const QString &variable : variables) {
        const QString name = variable.mid(int(std::strlen("UMRECHNUNG_")));
        if (variable.startsWith(QLatin1String("UMRECHNUNG_QT_")) && !qEnvironmentVariableIsSet(qPrintable(name)))
            qputenv(qPrintable(name), qgetenv(qPrintable(variable)));
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(FailOnQtWarnings);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
