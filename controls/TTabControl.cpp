#include "TTabControl.h"

#include "AccessibleTabStrip.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <utility>

TTabControl::TTabControl(QWidget *parent)
    : QWidget(parent), THintControl(this), m_tabBar(controls::NewAccessibleTabStrip(this)),
      m_tabs([this] { TabsChanged(); })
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
        controls::TabSelectionMoved(m_tabBar, std::exchange(m_currentIndex, index));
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
    const int count = m_tabBar->count();
    for (int step = 1; step < count; ++step) {
        const int index = (m_tabBar->currentIndex() + (forward ? step : count - step)) % count;
        if (m_tabBar->isTabEnabled(index) && m_tabBar->isTabVisible(index)) {
            ChooseTab(index);
            return;
        }
    }
}

bool TTabControl::eventFilter(QObject *watched, QEvent *event)
{
    // The strip itself leaves Home and End alone; they go to the first and the last tab.
    if (watched == m_tabBar && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool home = key->key() == Qt::Key_Home;
        if ((home || key->key() == Qt::Key_End) && key->modifiers() == Qt::NoModifier) {
            const int count = m_tabBar->count();
            for (int i = 0; i < count; ++i) {
                const int index = home ? i : count - 1 - i;
                if (m_tabBar->isTabEnabled(index) && m_tabBar->isTabVisible(index)) {
                    ChooseTab(index);
                    break;
                }
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTabControl::ChooseTab(int index)
{
    // As the user's own choice: OnChange follows, unless the tab is the current one.
    if (isEnabled())
        m_tabBar->setCurrentIndex(index);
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

void TTabControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    frame.rect = rect().adjusted(0, m_tabBar->height() - overlap, 0, 0);
    frame.tabBarSize = m_tabBar->size();
    frame.tabBarRect = m_tabBar->geometry();
    frame.selectedTabRect = m_tabBar->tabRect(m_tabBar->currentIndex()).translated(m_tabBar->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
