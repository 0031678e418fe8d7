#pragma once

#include "controls/TEvents.h"
#include "controls/THintControl.h"

#include <QCoreApplication>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class TForm;

// The application object: title, icon, application-wide hints, the main form and the message
// loop. Create it once, right after the QApplication; it sets the global Application and
// installs what the controls need process-wide: the proxy style over the desktop's
// (ApplicationStyle.h: the hint pause, and the style fitted into the layout), our control
// classes' share of the theme's class palettes (ClassPalettes.h), the desktop's dark and
// high-contrast preferences as Qt reports them (DesktopColours.h), the application icon, the
// error box for exceptions that escape an event handler (ErrorBox.h), and the hints' switch
// for the whole application. What assistive technology sees of the controls
// (accessibility/AccessibleControls.h) and what the desktop needs (desktop/Desktop.h) are
// installed beside it.
class TApplication : public QObject {
    Q_OBJECT

public:
    explicit TApplication(QObject *parent = nullptr);
    ~TApplication() override;

    // The program's name: its window class, the icon text of its windows (task-bar entry)
    // and the title of its error boxes. Window titles themselves stay as the forms set them.
    QString Title() const { return QCoreApplication::applicationName(); }
    void setTitle(const QString &title);

    // Hints for the whole application: while off, no hint shows anywhere; a hint shows after
    // the mouse has rested for HintPause ms and hides after HintHidePause ms (THintControl.h).
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool show);
    static constexpr int HintPause = THintControl::HintPause;

    QIcon Icon() const;

    // Creates a form, owned by the application object from then on (deleting it earlier is
    // fine); the first one created becomes the main form, whose closing ends the application.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        reference = new Form();
        AddForm(reference);
    }
    TForm *MainForm() const;

    // Shows the main form and runs the message loop until it closes; returns the exit code.
    int Run();
    // Ends the message loop (if it runs) with exit code 0.
    void Terminate();
    bool Terminated() const { return m_terminated; }

    // The error box (ErrorBox.h) titled Title(), for an exception that escaped a handler.
    static void ShowException(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddForm(TForm *form);

    bool m_showHint = true;
    bool m_running = false;
    bool m_terminated = false;
    QPointer<TForm> m_mainForm;
    QList<QPointer<TForm>> m_forms;
};

// The one application object, or null before it is created.
extern TApplication *Application;
