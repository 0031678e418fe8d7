#include "TForm.h"

#include "CaptionFitting.h"
#include "WindowPlace.h"
#include "controls/LayoutSettings.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QWindow>

#include <cmath>

TForm::TForm(QWidget *parent) : QMainWindow(parent), THintControl(this), m_keys(new FormKeys(this))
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
    forms::BindHandlers(this, TForm::staticMetaObject);
    ApplyWindowFlags();
    ApplyBounds();
    forms::FitCaptions(this);
    move(m_left, m_top);
    if (centralWidget())
        controls::ApplyTabOrder(this, centralWidget());
    m_loaded = true;
    controls::Guarded([this] { controls::Fire(m_onCreate, this); });
}

void TForm::ApplyWindowFlags()
{
    // Where the desktop draws no title bar, the window draws its own: Qt's would offer to
    // maximise a window that cannot grow.
    if (m_borderStyle == bsSingle && OwnTitleBar) {
        if (!m_ownTitleBar) {
            OwnTitleBar(this);
            m_ownTitleBar = true;
        }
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

void TForm::setVisible(bool visible)
{
    // A native window not yet made (item 1 of forms/QtInternals.h).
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
        const QMargins known = window->frameMargins();
        m_placedFrame = (EstimateFrame ? EstimateFrame(window) : std::nullopt).value_or(known);
        m_placedAt = PlaceFor(m_placedFrame);
        // As it shows the window, Qt gives the native window the widget's place where the two
        // differ, and takes back the frame position.
        setGeometry(QRect(m_placedAt + QPoint(known.left(), known.top()), size()));
        window->setFramePosition(m_placedAt);
    }
}

QPoint TForm::PlaceFor(const QMargins &frame) const
{
    // On a small or scaled screen the designed place may put the close button or the title
    // bar beyond the screen's edge: the window then moves as little as keeps it whole.
    const QRect designed(QPoint(m_left, m_top), size().grownBy(frame));
    QRect area = forms::AvailableAreaAt(designed.topLeft());
    // At a fractional scale Qt rounds the screen's size, the window's and its place each to
    // whole pixels, which can take the frame a pixel beyond the right or bottom edge.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio))
        area.adjust(0, 0, -1, -1);
    return area.isEmpty() ? designed.topLeft() : forms::PlaceInside(designed, area);
}

void TForm::PlaceFrameAgainIfItGrew()
{
    // A window manager that gave no estimate of its frame, or a smaller one, has framed the
    // window where it was asked: placed again for the frame it has, while nobody has moved it.
    QWindow *window = windowHandle();
    if (!window || frameGeometry().topLeft() != m_placedAt)
        return;
    const QMargins frame = window->frameMargins();
    if (frame.left() <= m_placedFrame.left() && frame.top() <= m_placedFrame.top()
        && frame.right() <= m_placedFrame.right() && frame.bottom() <= m_placedFrame.bottom())
        return;
    m_placedFrame = frame;
    m_placedAt = PlaceFor(m_placedFrame);
    if (m_placedAt != frameGeometry().topLeft())
        window->setFramePosition(m_placedAt);
}

bool TForm::event(QEvent *event)
{
    if (HintEvent(event))
        return true;
    // Once the show that moved it is over: Qt gives the native window the widget's place as it
    // shows it.
    if (event->type() == QEvent::Move)
        QMetaObject::invokeMethod(this, &TForm::PlaceFrameAgainIfItGrew, Qt::QueuedConnection);
    return QMainWindow::event(event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    if (!m_keys->PressAccelerator(event))
        QMainWindow::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}
