#include "TApplication.h"

#include "ErrorBox.h"
#include "TForm.h"
#include "look/ApplicationStyle.h"
#include "look/ClassPalettes.h"
#include "look/DesktopColours.h"

#include <QApplication>
#include <QDir>
#include <QToolTip>

TApplication *Application = nullptr;

TApplication::TApplication(QObject *parent) : QObject(parent)
{
    Q_ASSERT(qApp);
    Application = this;
    look::InstallApplicationStyle(THintControl::HintPause);
    new look::ClassPalettes(this);
    new look::DesktopColours(this);
    QApplication::setWindowIcon(Icon());
    controls::SetExceptionHandler(&TApplication::ShowException);
}

TApplication::~TApplication()
{
    for (const QPointer<TForm> &form : std::as_const(m_forms))
        delete form.data();
    if (qApp)
        qApp->removeEventFilter(this);
    if (Application == this) {
        Application = nullptr;
        controls::SetExceptionHandler(nullptr);
    }
}

void TApplication::setShowHint(bool show)
{
    if (show == m_showHint)
        return;
    m_showHint = show;
    // The filter that keeps hints back sees every event sent to any object, each keystroke's
    // too: it is there only while hints are off.
    if (show)
        qApp->removeEventFilter(this);
    else
        qApp->installEventFilter(this);
}

void TApplication::setTitle(const QString &title)
{
    QCoreApplication::setApplicationName(title);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<TForm *>(window))
            window->setWindowIconText(title);
    }
}

QIcon TApplication::Icon() const
{
    // The program's icon lies in its resources as :/MAINICON/<size>.png. The pictures are
    // read now: an icon that reads a file on first use (QIcon::addFile) gives it the scale of
    // that first request on Qt 6.8, so a later, larger request at double density got the
    // smaller picture undoubled. On X11 the window reads every size as it shows anyway.
    QIcon icon;
    const QDir dir(QStringLiteral(":/MAINICON"));
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString &file : files)
        icon.addPixmap(QPixmap(dir.filePath(file)));
    return icon;
}

void TApplication::AddForm(TForm *form)
{
    form->setWindowIconText(Title());
    m_forms.append(form);
    if (!m_mainForm) {
        m_mainForm = form;
        connect(form, &TForm::Closed, this, &TApplication::Terminate);
    }
}

TForm *TApplication::MainForm() const
{
    return m_mainForm.data();
}

int TApplication::Run()
{
    if (!m_mainForm)
        return 0;
    m_mainForm->show();
    m_running = true;
    const int code = QApplication::exec();
    m_running = false;
    return code;
}

void TApplication::Terminate()
{
    m_terminated = true;
    // Without a running loop, exit() would leave Qt's quit flag set and end the next local
    // event loop (a modal box) at once.
    if (m_running)
        QCoreApplication::exit(0);
}

void TApplication::ShowException(const QString &message)
{
    forms::ShowErrorBox(QCoreApplication::applicationName(), message);
}

bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // Hints are off for the whole application: no control's shows, nor a parent's.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
