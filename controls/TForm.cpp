#include "TForm.h"

#include "LayoutSettings.h"
#include "TApplication.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>

namespace {

TForm::HandlerObserver &Observer()
{
    static TForm::HandlerObserver observer;
    return observer;
}

void CollectTabOrder(QWidget *parent, QList<QWidget *> &chain)
{
    QList<QWidget *> ordered;
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && widget->property("TabOrder").isValid())
            ordered.append(widget);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](QWidget *a, QWidget *b) {
        return a->property("TabOrder").toInt() < b->property("TabOrder").toInt();
    });
    for (QWidget *widget : ordered) {
        chain.append(widget->focusProxy() ? widget->focusProxy() : widget);
        CollectTabOrder(widget, chain);
    }
}

} // namespace

void TForm::SetHandlerObserver(HandlerObserver observer)
{
    Observer() = std::move(observer);
}

TForm::TForm(QWidget *parent) : QMainWindow(parent), THintControl(this)
{
    setAutoFillBackground(true);
}

void TForm::setLeft(int left)
{
    m_left = left;
    if (m_loaded)
        move(m_left, m_top);
}

void TForm::setTop(int top)
{
    m_top = top;
    if (m_loaded)
        move(m_left, m_top);
}

void TForm::setClientWidth(int width)
{
    m_clientWidth = width;
    if (m_loaded)
        ApplyBounds();
}

void TForm::setClientHeight(int height)
{
    m_clientHeight = height;
    if (m_loaded)
        ApplyBounds();
}

void TForm::setBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style;
    if (m_loaded)
        ApplyBounds();
}

void TForm::setBorderIcons(TBorderIcons icons)
{
    m_borderIcons = icons;
    if (m_loaded)
        ApplyWindowFlags();
}

void TForm::setColor(QPalette::ColorRole role)
{
    setBackgroundRole(role);
}

void TForm::setFontHeight(int height)
{
    m_fontHeight = height;
    controls::ApplyFontHeight(this, height);
}

void TForm::Loaded()
{
    BindEvents();
    ApplyWindowFlags();
    ApplyBounds();
    move(m_left, m_top);
    UpdateTabOrder();
    m_loaded = true;
    controls::Guarded([this] { controls::Fire(m_onCreate, this); });
}

void TForm::BindEvents()
{
    // The handlers: slots of the subclass taking the sender.
    QList<QMetaMethod> handlers;
    const QMetaObject *form = metaObject();
    for (int i = TForm::staticMetaObject.methodCount(); i < form->methodCount(); ++i) {
        const QMetaMethod method = form->method(i);
        if (method.methodType() == QMetaMethod::Slot && method.parameterCount() == 1
            && method.parameterMetaType(0) == QMetaType::fromType<QObject *>())
            handlers.append(method);
    }

    // Every event property OnX of this form and its components has a signal OnX(QObject*)
    // that the layout connects to a handler. The connection is replaced by the handler.
    QList<QObject *> components = findChildren<QObject *>();
    components.prepend(this);
    for (QObject *component : std::as_const(components)) {
        const QMetaObject *meta = component->metaObject();
        for (int p = 0; p < meta->propertyCount(); ++p) {
            const QMetaProperty property = meta->property(p);
            if (property.metaType() != QMetaType::fromType<TNotifyEvent>())
                continue;
            const int index =
                meta->indexOfSignal(QByteArray(property.name()) + QByteArrayLiteral("(QObject*)"));
            if (index < 0)
                continue;
            const QMetaMethod signal = meta->method(index);
            for (const QMetaMethod &handler : std::as_const(handlers)) {
                if (!QObject::disconnect(component, signal, this, handler))
                    continue;
                // QtCore is built with exceptions, so one thrown by the handler passes
                // invoke() on its way back to the control that raised the event.
                TNotifyEvent call = [this, handler](QObject *sender) {
                    if (Observer())
                        Observer()(this, handler.name(), sender);
                    handler.invoke(this, Qt::DirectConnection, Q_ARG(QObject *, sender));
                };
                property.write(component, QVariant::fromValue(call));
                break;
            }
            // The signal is never emitted, so whatever it is still connected to would never
            // run: a slot without the sender, a second handler, another receiver.
            if (QObject::disconnect(component, signal, nullptr, QMetaMethod()))
                qWarning("%s: a layout connection of %s.%s names no handler of the form; it is dropped",
                         metaObject()->className(), qPrintable(component->objectName()), property.name());
        }
    }
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_borderIcons.testFlag(biSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_borderIcons.testFlag(biMinimize))
        flags |= Qt::WindowMinimizeButtonHint;
    if (m_borderIcons.testFlag(biMaximize) && m_borderStyle == bsSizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (windowFlags() != flags)
        setWindowFlags(flags);
}

void TForm::ApplyBounds()
{
    QWidget *client = centralWidget();
    if (!client || m_clientWidth <= 0 || m_clientHeight <= 0)
        return;
    if (m_borderStyle == bsSingle) {
        client->setFixedSize(m_clientWidth, m_clientHeight);
        // The window follows: client area plus menu bar, and the user cannot resize it.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        client->setMinimumSize(0, 0);
        client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
        resize(m_clientWidth, m_clientHeight + menuHeight);
    }
}

void TForm::UpdateTabOrder()
{
    if (!centralWidget())
        return;
    QList<QWidget *> chain;
    CollectTabOrder(centralWidget(), chain);
    QWidget *previous = this;
    for (QWidget *widget : std::as_const(chain)) {
        controls::PlaceAfterInFocusChain(previous, widget);
        previous = widget;
    }
}

bool TForm::event(QEvent *event)
{
    if (HintEvent(event))
        return true;
    return QMainWindow::event(event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // A letter that the focused control did not take (an option, a check box, a button)
    // presses the button whose caption marks that letter with "&", as Alt+letter does.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    if (modifiers == Qt::NoModifier && text.size() == 1 && text.front().isLetterOrNumber()) {
        const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(event->key())));
        const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->window() == this && button->isVisible() && button->isEnabled()
                && QKeySequence::mnemonic(button->text()) == wanted) {
                event->accept();
                button->click();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && Application && Application->MainForm() == this)
        Application->Terminate();
}
