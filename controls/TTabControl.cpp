#include "TTabControl.h"

#include <QAccessible>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace {

// Tells assistive technology that the tab at previous is no longer selected. Qt announces the
// newly current tab alone, so a screen reader would keep both marked as selected.
void TellTabDeselected(QTabBar *bar, int previous)
{
    if (!QAccessible::isActive() || previous < 0 || previous >= bar->count() || previous == bar->currentIndex())
        return;
    // Qt's bridge sends a Selection event as the selected state of that tab, as it is now.
    QAccessibleEvent event(bar, QAccessible::Selection);
    event.setChild(previous);
    QAccessible::updateAccessibility(&event);
}

} // namespace

TTabControl::TTabControl(QWidget *parent)
    : QWidget(parent), THintControl(this), m_tabBar(new QTabBar(this)), m_tabs([this] { TabsChanged(); })
{
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setFocusPolicy(Qt::StrongFocus);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_tabBar);
    m_tabBar->installEventFilter(this);
    // Every change of the current tab is the user's (a click, a key, assistive technology)
    // unless the program is changing the tabs or the index.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        TellTabDeselected(m_tabBar, std::exchange(m_currentIndex, index));
        if (!m_settingTabs)
            controls::Guarded([this] { UserChanged(); });
    });
}

int TTabControl::TabIndex() const
{
    return m_tabBar->currentIndex();
}

void TTabControl::setTabIndex(int index)
{
    const QScopedValueRollback<bool> settingTabs(m_settingTabs, true);
    m_tabBar->setCurrentIndex(index);
}

void TTabControl::TabsChanged()
{
    const QScopedValueRollback<bool> settingTabs(m_settingTabs, true);
    const int index = m_tabBar->currentIndex();
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(m_tabBar->count() - 1);
    for (int i = 0; i < m_tabs.Count(); ++i)
        m_tabBar->addTab(m_tabs[i]);
    m_tabBar->setCurrentIndex(qMin(qMax(index, 0), m_tabBar->count() - 1));
    LayoutTabBar();
}

void TTabControl::StepTab(bool forward)
{
    const int step = forward ? 1 : -1;
    ChooseUsableTab(m_tabBar->currentIndex() + step, step);
}

bool TTabControl::eventFilter(QObject *watched, QEvent *event)
{
    // The strip itself leaves Home and End alone; they go to the first and the last tab.
    if (watched == m_tabBar && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool home = key->key() == Qt::Key_Home;
        if ((home || key->key() == Qt::Key_End) && key->modifiers() == Qt::NoModifier) {
            if (home)
                ChooseUsableTab(0, 1);
            else
                ChooseUsableTab(m_tabBar->count() - 1, -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTabControl::ChooseUsableTab(int from, int step)
{
    // The first tab from `from` on, in steps of `step` and round, that is shown and enabled,
    // chosen as the user's own choice: OnChange follows, unless it is the current one.
    const int count = m_tabBar->count();
    for (int i = 0; i < count; ++i) {
        const int index = ((from + i * step) % count + count) % count;
        if (m_tabBar->isTabEnabled(index) && m_tabBar->isTabVisible(index)) {
            if (isEnabled())
                m_tabBar->setCurrentIndex(index);
            return;
        }
    }
}

void TTabControl::UserChanged()
{
    controls::Fire(m_onChange, this);
}

void TTabControl::LayoutTabBar()
{
    const QSize hint = m_tabBar->sizeHint();
    // The tab row ends above the controls on the frame, with the frame's line between: a
    // style with taller tabs than the layout was made for gets them that high.
    int room = hint.height();
    for (QObject *child : children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control && control != m_tabBar && !control->isWindow())
            room = qMin(room, control->y() - style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    }
    m_tabBar->setGeometry(2, 0, qMin(hint.width(), width() - 4), qMax(room, m_tabBar->fontMetrics().height()));
    update();
}

void TTabControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutTabBar();
}

bool TTabControl::event(QEvent *event)
{
    if (HintEvent(event))
        return true;
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange || event->type() == QEvent::Show)
        LayoutTabBar();
    return QWidget::event(event);
}

const QPixmap &TTabControl::FramePicture()
{
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    frame.rect = rect().adjusted(0, m_tabBar->height() - overlap, 0, 0);
    frame.tabBarSize = m_tabBar->size();
    frame.tabBarRect = m_tabBar->geometry();
    frame.selectedTabRect = m_tabBar->tabRect(m_tabBar->currentIndex()).translated(m_tabBar->pos());

    // Each keystroke repaints the fields that lie on the frame, and the style would draw the
    // whole frame again each time: draw it once into a picture, again only when something it
    // depends on changes.
    const qreal ratio = devicePixelRatioF();
    const FrameState state{
        frame.rect, frame.tabBarRect, frame.selectedTabRect, frame.state, frame.palette.cacheKey(), frame.direction,
        ratio,      style()};
    if (m_frame.isNull() || state != m_frameState) {
        m_frame = QPixmap(QSize(qCeil(width() * ratio), qCeil(height() * ratio)));
        m_frame.setDevicePixelRatio(ratio);
        m_frame.fill(Qt::transparent);
        QPainter picture(&m_frame);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &picture, this);
        m_frameState = state;
        m_opaqueUnder.clear();
    }
    return m_frame;
}

namespace {

QRectF InPicture(const QRect &area, qreal ratio)
{
    return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
}

bool IsOpaque(const QPixmap &picture, const QRect &area)
{
    const QRect pixels = InPicture(area, picture.devicePixelRatio()).toAlignedRect();
    if (!picture.rect().contains(pixels))
        return false;
    const QImage image = picture.toImage().copy(pixels).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

} // namespace

void TTabControl::paintEvent(QPaintEvent *event)
{
    const QPixmap &picture = FramePicture();
    QPainter painter(this);
    for (const QRect &part : event->region()) {
        // Clipped to one rectangle, the copy is a plain blit; under the event's region of
        // several rectangles it would blend pixel by pixel.
        painter.setClipRect(part);
        painter.drawPixmap(part, picture, InPicture(part, picture.devicePixelRatio()));
    }
}

bool TTabControl::PaintBackdrop(QPainter &painter, const QWidget &child, const QRect &part)
{
    const QPixmap &picture = FramePicture();
    const QRect place = child.geometry();
    if (!m_opaqueUnder.contains(place)) {
        if (!IsOpaque(picture, place))
            return false;
        // Children are few and seldom move; a long list means one that keeps moving.
        if (m_opaqueUnder.size() > 16)
            m_opaqueUnder.clear();
        m_opaqueUnder.append(place);
    }
    painter.drawPixmap(part, picture, InPicture(part.translated(place.topLeft()), picture.devicePixelRatio()));
    return true;
}
