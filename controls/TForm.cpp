#include "TForm.h"

#include "LayoutSettings.h"
#include "PlatformChoice.h"
#include "TApplication.h"
#include "TEdit.h"
#include "TitleStrip.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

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

// The width a caption's pixels take, its accelerator mark left out.
int CaptionWidth(const QWidget *control, QString caption)
{
    caption.remove(QLatin1Char('&'));
    const QFontMetrics metrics = control->fontMetrics();
    return std::max(metrics.horizontalAdvance(caption), metrics.boundingRect(caption).right() + 1);
}

// How many pixels a check box or push button lacks for its caption; 0 when it fits.
int MissingWidth(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<const QCheckBox *>(button)) {
        const QRect text = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        return std::max(0, text.left() + CaptionWidth(button, button->text()) - button->width());
    }
    if (qobject_cast<const QPushButton *>(button)) {
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The glyph stands 4 pixels left of the caption.
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return std::max(0, glyph + CaptionWidth(button, button->text()) - room.width());
    }
    return 0;
}

} // namespace

void TForm::SetHandlerObserver(HandlerObserver observer)
{
    Observer() = std::move(observer);
}

TForm::TForm(QWidget *parent) : QMainWindow(parent), THintControl(this)
{
    setAutoFillBackground(true);
    // Sees every key before the focused control does (PreviewKey).
    qApp->installEventFilter(this);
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
    for (TEdit *edit : findChildren<TEdit *>())
        edit->Loaded();
    ApplyWindowFlags();
    ApplyBounds();
    FitCaptions();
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

void TForm::FitCaptions()
{
    // The layout was measured with one font; a substitute may be wider. A check box or push
    // button whose caption would be cut grows just enough, where that space is free: inside
    // its parent and clear of every other control. A check box grows to the right, behind
    // its left-aligned caption; a push button to both sides, keeping its caption's centre.
    // What fits keeps the layout's position and size.
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        const int missing = MissingWidth(button);
        if (missing == 0)
            continue;
        QRect grown = button->geometry();
        if (qobject_cast<QPushButton *>(button))
            grown.adjust(-(missing / 2), 0, missing - missing / 2, 0);
        else
            grown.setRight(grown.right() + missing);
        QWidget *parent = button->parentWidget();
        bool free = parent->rect().contains(grown);
        for (QObject *child : parent->children()) {
            auto *other = qobject_cast<QWidget *>(child);
            if (free && other && other != button && !other->isWindow() && other->geometry().intersects(grown)
                && !other->geometry().intersects(button->geometry()))
                free = false;
        }
        if (free)
            button->setGeometry(grown);
    }
}

void TForm::ApplyWindowFlags()
{
    // Where the desktop draws no title bar, the window draws its own: Qt's would offer to
    // maximise a window that cannot grow.
    if (m_borderStyle == bsSingle && controls::OwnTitleBarNeeded()) {
        if (!m_titleStrip)
            m_titleStrip = new TitleStrip(this);
        if (windowFlags() != (Qt::Window | Qt::FramelessWindowHint))
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        return;
    }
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

void TForm::setVisible(bool visible)
{
    if (visible && m_loaded && !testAttribute(Qt::WA_WState_Created))
        PlaceFrame();
    QMainWindow::setVisible(visible);
}

void TForm::PlaceFrame()
{
    // Left and Top place the whole window, frame and title bar included. Qt asks the window
    // manager for the client area's place unless the native window is given its frame
    // position, and a later size change takes that back: so create the window at its final
    // size first and set the frame position last.
    ensurePolished();
    create();
    if (layout())
        layout()->activate();
    if (QWindow *window = windowHandle()) {
        window->resize(size());
        window->setFramePosition(QPoint(m_left, m_top));
    }
}

bool TForm::event(QEvent *event)
{
    if (HintEvent(event))
        return true;
    return QMainWindow::event(event);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this
        && PreviewKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm::PreviewKey(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;

    if (m_defaultCopyControl && event->matches(QKeySequence::Copy)) {
        QWidget *focused = QApplication::focusWidget();
        if (focused && !focused->inputMethodQuery(Qt::ImCurrentSelection).toString().isEmpty())
            return false;
        QGuiApplication::clipboard()->setText(m_defaultCopyControl->text());
        return true;
    }

    // Keys held with Alt are commands, never text. The window manager takes its own (Alt+F4,
    // Alt+Tab) before they get here; AltGr is a level of its own, not Alt. An accelerator,
    // with or without Shift, does what Alt+letter does; any other Alt key does nothing. Alt
    // alone passes, for the menu bar.
    const bool modifierKey = (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr
        || key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_Hyper_L
        || key == Qt::Key_Hyper_R || key == Qt::Key_Mode_switch;
    if (!modifiers.testFlag(Qt::AltModifier) || modifierKey)
        return false;
    if ((modifiers & ~Qt::ShiftModifier) == Qt::AltModifier) {
        if (QAbstractButton *button = AcceleratorButton(key)) {
            button->animateClick();
        } else if (QAction *entry = AcceleratorMenuEntry(key)) {
            if (auto *bar = qobject_cast<QMenuBar *>(menuWidget()))
                bar->setActiveAction(entry);
        }
    }
    return true;
}

QAbstractButton *TForm::AcceleratorButton(int key) const
{
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->window() == this && button->isVisible() && button->isEnabled()
            && QKeySequence::mnemonic(button->text()) == wanted)
            return button;
    }
    return nullptr;
}

QAction *TForm::AcceleratorMenuEntry(int key) const
{
    const auto *bar = qobject_cast<QMenuBar *>(menuWidget());
    if (!bar || !bar->isVisible())
        return nullptr;
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    const QList<QAction *> entries = bar->actions();
    for (QAction *entry : entries) {
        if (entry->isVisible() && entry->isEnabled() && QKeySequence::mnemonic(entry->text()) == wanted)
            return entry;
    }
    return nullptr;
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // A letter that the focused control did not take (an option, a check box, a button)
    // presses the button whose caption marks that letter with "&", as Alt+letter does.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    if (modifiers == Qt::NoModifier && text.size() == 1 && text.front().isLetterOrNumber()) {
        if (QAbstractButton *button = AcceleratorButton(event->key())) {
            event->accept();
            button->click();
            return;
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
