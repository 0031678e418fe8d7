#include "TTabControl.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

TTabControl::TTabControl(QWidget *parent)
    : QWidget(parent), THintControl(this), m_tabBar(new QTabBar(this)),
      m_tabs([this] { TabsChanged(); })
{
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setFocusPolicy(Qt::StrongFocus);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_tabBar);
    // Every change of the current tab is the user's (a click, a key, assistive technology)
    // unless the program is changing the tabs or the index.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this] {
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

void TTabControl::UserChanged()
{
    controls::Fire(m_onChange, this);
}

void TTabControl::LayoutTabBar()
{
    const QSize hint = m_tabBar->sizeHint();
    m_tabBar->setGeometry(2, 0, qMin(hint.width(), width() - 4), hint.height());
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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        LayoutTabBar();
    return QWidget::event(event);
}

void TTabControl::paintEvent(QPaintEvent *event)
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
    // depends on changes, and copy the part to repaint.
    const qreal ratio = devicePixelRatioF();
    const FrameState state{frame.rect, frame.tabBarRect, frame.selectedTabRect, frame.state, frame.palette.currentColorGroup(),
                           frame.palette.cacheKey(), frame.direction, ratio, style()};
    if (m_frame.isNull() || state != m_frameState) {
        m_frame = QPixmap(QSize(qCeil(width() * ratio), qCeil(height() * ratio)));
        m_frame.setDevicePixelRatio(ratio);
        m_frame.fill(Qt::transparent);
        QPainter picture(&m_frame);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &picture, this);
        m_frameState = state;
    }
    QPainter painter(this);
    for (const QRect &part : event->region())
        painter.drawPixmap(part, m_frame, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
}
