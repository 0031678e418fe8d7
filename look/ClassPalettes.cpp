#include "ClassPalettes.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace {

struct Derived {
    const char *ours;
    const QMetaObject *qtClass;
};

// Our control classes and the Qt class each one is drawn as.
const Derived Classes[] = {
    {"TCheckBox", &QCheckBox::staticMetaObject}, {"TEdit", &QLineEdit::staticMetaObject},
    {"TBitBtn", &QPushButton::staticMetaObject}, {"TRadioGroup", &QGroupBox::staticMetaObject},
    {"TLabel", &QLabel::staticMetaObject},       {"TMainMenu", &QMenuBar::staticMetaObject},
    {"TBevel", &QFrame::staticMetaObject},       {"TForm", &QMainWindow::staticMetaObject},
};

// The palette a widget of exactly that Qt class gets: the one registered for the class, else
// for its nearest base class that has one, else the application's. Without a registered one
// Qt hands out the application's palette itself, which its cache key tells (a registered
// palette may have the same colours).
QPalette PaletteOfQtClass(const QMetaObject *qtClass)
{
    const QPalette application = QGuiApplication::palette();
    for (const QMetaObject *meta = qtClass; meta; meta = meta->superClass()) {
        const QPalette registered = QApplication::palette(meta->className());
        if (registered.cacheKey() != application.cacheKey())
            return registered;
    }
    return application;
}

bool applying = false;

} // namespace

namespace look {

ClassPalettes::ClassPalettes(QObject *parent) : QObject(parent)
{
    Apply();
    qApp->installEventFilter(this);
}

void ClassPalettes::Apply()
{
    // Registering a palette sends palette changes of its own.
    if (applying)
        return;
    applying = true;
    for (const Derived &derived : Classes) {
        const QPalette wanted = PaletteOfQtClass(derived.qtClass);
        if (QApplication::palette(derived.ours).cacheKey() != wanted.cacheKey())
            QApplication::setPalette(wanted, derived.ours);
    }
    applying = false;
}

bool ClassPalettes::eventFilter(QObject *watched, QEvent *event)
{
    // Qt tells the application object of a new application palette only while its event
    // loop runs; the widgets hear of every change.
    if (event->type() == QEvent::ApplicationPaletteChange)
        Apply();
    return QObject::eventFilter(watched, event);
}

} // namespace look
