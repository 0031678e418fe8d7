#include "TTabControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTabBar>

#include <utility>

TTabControl::TTabControl(QWidget *parent)
    : QWidget(parent), THintControl(this), m_tabBar(new QTabBar(this)), m_tabs([this](bool) { TabsChanged(); })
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
        const int left = std::exchange(m_currentIndex, index);
        if (TellTabLeft && left >= 0 && left < m_tabBar->count() && left != index)
            TellTabLeft(m_tabBar, left);
        // The frame follows the current tab, and what stands on it changes with it: repainted
        // whole, since at a fractional scale a repaint of parts leaves their edges' pixels
        // drawn unlike a whole one.
        update();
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

QWidget *TTabControl::FocusAfterStep() const
{
    return m_tabBar;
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

void TTabControl::paintEvent(QPaintEvent *)
{
    // Drawn by the style itself: copied from the picture, the frame's soft edges would be
    // blended onto the window a second time, a shade off.
    QPainter painter(this);
    const QStyleOptionTabWidgetFrame frame = controls::TabFrameOption(*this, *m_tabBar);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

bool TTabControl::PaintBackdrop(QPainter &painter, const QWidget &child, const QRect &part)
{
    return m_frame.PaintUnder(*this, *m_tabBar, painter, child, part);
}
