#pragma once

#include "Backdrop.h"
#include "SteppedTabs.h"
#include "TEvents.h"
#include "THintControl.h"
#include "TStrings.h"
#include "TabFramePicture.h"

#include <QWidget>

#include <functional>

class QTabBar;

// A tab strip over one framed area shared by all tabs (there are no pages). Children are
// placed relative to the whole control, tab row included. OnChange follows a tab chosen by
// the user, by whatever way (mouse, keys, assistive technology), never an index set by the
// program. Assistive technology sees each tab, the current one as selected. Its frame beneath
// the fields on it is kept as pictures, which they paint beneath themselves (see Backdrop.h).
class TTabControl : public QWidget, public THintControl, public controls::Backdrop, public controls::SteppedTabs {
    Q_OBJECT
    Q_PROPERTY(QStringList Tabs READ TabTexts WRITE setTabs)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)
    Q_PROPERTY(QString Hint READ Hint WRITE setHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE setParentShowHint)

public:
    explicit TTabControl(QWidget *parent = nullptr);

    TStrings *Tabs() { return &m_tabs; }
    QStringList TabTexts() const { return m_tabs.Text(); }
    void setTabs(const QStringList &tabs) { m_tabs.Assign(tabs); }

    // The selected tab, -1 for none. Setting it raises no OnChange.
    int TabIndex() const;
    void setTabIndex(int index);

    TNotifyEvent GetOnChange() const { return m_onChange; }
    Q_INVOKABLE void SetOnChange(TNotifyEvent handler) { m_onChange = std::move(handler); }

    QTabBar *TabBar() const { return m_tabBar; }

    // Told of the tab just left whenever the current tab changes, for what a desktop's
    // assistive technology needs to hear beyond Qt's own events; none by default.
    using TabLeftTeller = std::function<void(QTabBar *bar, int left)>;
    static inline TabLeftTeller TellTabLeft;

    // The user's step to the next tab (or the previous one), round from the last to the
    // first: what Ctrl+Tab (Ctrl+Shift+Tab) does anywhere in a window. Raises OnChange as a
    // click on that tab does.
    void StepTab(bool forward) override;
    // The tab strip.
    QWidget *FocusAfterStep() const override;

    bool PaintBackdrop(QPainter &painter, const QWidget &child, const QRect &part) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void TabsChanged();
    void LayoutTabBar();
    void UserChanged();
    void ChooseUsableTab(int from, int step);

    QTabBar *m_tabBar;
    TStrings m_tabs;
    controls::TabFramePicture m_frame;
    int m_currentIndex = -1;
    bool m_settingTabs = false;
    TNotifyEvent m_onChange;
};
