#include "controls/TTabControl.h"

#include "controls/TEdit.h"
#include "tests/support/Categories.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace {

TEST(TabControl, OnlyAUserSelectionRaisesOnChangeAfterTheIndexChanged)
{
    TTabControl control;
    control.setGeometry(0, 0, 440, 257);
    std::vector<int> seen;
    control.SetOnChange([&](QObject *sender) {
        EXPECT_EQ(sender, &control);
        seen.push_back(control.TabIndex());
    });

    // The program's own changes: tabs added, replaced, index set.
    control.setTabs(Categories);
    control.setTabIndex(0);
    control.setTabIndex(3);
    control.setTabIndex(1);
    control.Tabs()->Add(QStringLiteral("Mehr"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(control.TabIndex(), 1);

    control.show();
    QTabBar *bar = control.TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(seen, std::vector<int>{2});

    // Keyboard on the focused strip is the user too.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

// What the desktop tells assistive technology of the tab left (TellTabLeft): after every change
// of the current tab, the user's and the program's alike, the tab just left; nothing where the
// tab stays.
TEST(TabControl, TheTabLeftIsToldWhicheverWayTheCurrentTabChanges)
{
    std::vector<std::pair<int, int>> told; // the tab left, and the current one then
    TTabControl control;
    TTabControl::TellTabLeft = [&](QTabBar *bar, int left) {
        EXPECT_EQ(bar, control.TabBar());
        told.emplace_back(left, bar->currentIndex());
    };
    control.setGeometry(0, 0, 440, 257);
    control.setTabs(Categories);
    control.show();
    QTabBar *bar = control.TabBar();
    const struct {
        const char *name;
        std::function<void()> change;
        std::vector<std::pair<int, int>> told;
    } rows[] = {
        {"a click", [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center()); }, {{0, 2}}},
        {"a step", [&] { control.StepTab(true); }, {{2, 3}}},
        {"the program", [&] { control.setTabIndex(1); }, {{3, 1}}},
        {"the same tab again", [&] { control.setTabIndex(1); }, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        told.clear();
        row.change();
        EXPECT_EQ(told, row.told);
    }
    TTabControl::TellTabLeft = {};
}

TEST(TabControl, HomeEndAndStepsAreTheUsersChoiceAndStepsWrapRound)
{
    TTabControl control;
    control.setGeometry(0, 0, 440, 257);
    control.setTabs(Categories);
    std::vector<int> seen;
    control.SetOnChange([&](QObject *) { seen.push_back(control.TabIndex()); });
    control.show();
    QTabBar *bar = control.TabBar();
    bar->setFocus();

    QTest::keyClick(bar, Qt::Key_End);
    QTest::keyClick(bar, Qt::Key_End);
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(seen, (std::vector<int>{3, 0}));

    seen.clear();
    control.StepTab(false);
    control.StepTab(true);
    control.StepTab(true);
    // A tab that cannot be chosen is passed over.
    bar->setTabEnabled(2, false);
    control.StepTab(true);
    EXPECT_EQ(seen, (std::vector<int>{3, 0, 1, 3}));
}

// The frame is drawn once and kept; after any change it must look as if drawn afresh.
TEST(TabControl, FramePaintedAfterAChangeLooksAsIfDrawnAfresh)
{
    const QStringList tabs = {QStringLiteral("Temperaturen"), QStringLiteral("Längen 1"), QStringLiteral("Gewichte")};
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    const struct {
        const char *change;
        std::function<void(TTabControl &)> apply;
    } changes[] = {
        {"another tab", [](TTabControl &c) { c.setTabIndex(2); }},
        {"a dark palette", [&](TTabControl &c) { c.setPalette(dark); }},
        {"another size", [](TTabControl &c) { c.resize(300, 200); }},
        {"disabled", [](TTabControl &c) { c.setEnabled(false); }},
    };
    for (const auto &c : changes) {
        TTabControl painted;
        painted.setGeometry(0, 0, 440, 257);
        painted.setTabs(tabs);
        (void)painted.grab();
        c.apply(painted);
        TTabControl fresh;
        fresh.setGeometry(0, 0, 440, 257);
        fresh.setTabs(tabs);
        c.apply(fresh);
        EXPECT_EQ(painted.grab().toImage(), fresh.grab().toImage()) << c.change;
    }
}

// A style that draws the tab frame red while the control has the focus, or one that draws it
// alike in every state; both count their drawings of it.
class FocusFrameStyle : public QProxyStyle {
public:
    explicit FocusFrameStyle(bool showsFocus) : QProxyStyle(QStyleFactory::create("Fusion")), showsFocus(showsFocus) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameTabWidget) {
            ++drawings;
            if (showsFocus && option->state.testFlag(State_HasFocus)) {
                painter->fillRect(option->rect, Qt::red);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    const bool showsFocus;
    mutable int drawings = 0;
};

// The frame's picture is kept across the focus coming and going where the style draws it
// alike, and follows the focus where the style shows it, under the fields too.
TEST(TabControl, FrameFollowsTheFocusOnlyWhereTheStyleDrawsIt)
{
    for (const bool showsFocus : {true, false}) {
        SCOPED_TRACE(showsFocus);
        FocusFrameStyle style(showsFocus);
        TTabControl control;
        control.setStyle(&style);
        control.setGeometry(0, 0, 440, 257);
        control.setTabs({QStringLiteral("Temperaturen"), QStringLiteral("Längen 1")});
        auto *field = new TEdit(&control);
        field->setGeometry(24, 184, 41, 21);
        control.show();
        control.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
        // A point of the frame, and what the field paints beneath itself there.
        const QPoint frame(10, 150);
        auto beneathField = [&] {
            QImage beneath(field->size(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&beneath);
            control.PaintBackdrop(painter, *field, field->rect());
            painter.end();
            return beneath.pixelColor(1, 1);
        };
        // The control draws its frame through the style on each paint; the kept picture
        // beneath the field is drawn again only as often as these count.
        int pictureDrawings = 0;
        auto countedBeneathField = [&] {
            const int before = style.drawings;
            const QColor colour = beneathField();
            pictureDrawings += style.drawings - before;
            return colour;
        };
        int drawnInFirstRound = 0;
        for (int round = 0; round < 3; ++round) {
            control.TabBar()->setFocus();
            QImage shown = control.grab().toImage();
            EXPECT_EQ(shown.pixelColor(frame) == Qt::red, showsFocus) << round;
            EXPECT_EQ(countedBeneathField(), shown.pixelColor(frame)) << round;
            field->setFocus();
            shown = control.grab().toImage();
            EXPECT_NE(shown.pixelColor(frame), Qt::red) << round;
            EXPECT_EQ(countedBeneathField(), shown.pixelColor(frame)) << round;
            if (round == 0)
                drawnInFirstRound = pictureDrawings;
        }
        // Once the first round found that the focus changes nothing, it is drawn no more.
        if (!showsFocus) {
            EXPECT_EQ(pictureDrawings, drawnInFirstRound);
        }
    }
}

// A field on the control paints the frame beneath it itself; on the screen it must look as a
// plain field drawn over the control looks, also where the frame's picture is not opaque (the
// tab row) and the field has to fall back to being drawn over its surroundings.
TEST(TabControl, AFieldOnItLooksAsAPlainFieldOverIt)
{
    const struct {
        const char *where;
        QRect place;
    } places[] = {{"inside the frame", {24, 184, 41, 21}}, {"beside the tabs", {390, 2, 41, 21}}};
    for (const auto &p : places) {
        TTabControl control;
        control.setGeometry(0, 0, 440, 257);
        control.setTabs({QStringLiteral("Temperaturen"), QStringLiteral("Längen 1")});
        auto *field = new TEdit(&control);
        field->setGeometry(p.place);
        field->setText(QStringLiteral("12,5"));
        control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
        field->update();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QImage shown = control.screen()->grabWindow(control.winId()).toImage();
        field->setAttribute(Qt::WA_OpaquePaintEvent, false);
        EXPECT_EQ(shown, control.grab().toImage().convertToFormat(shown.format())) << p.where;
    }
}

TEST(TabControl, ChildrenArePlacedFromTheTopLeftOfTheWholeControl)
{
    TTabControl control;
    control.setGeometry(0, 0, 440, 257);
    control.setTabs({QStringLiteral("Temperaturen"), QStringLiteral("Längen 1")});
    auto *child = new QLabel(QStringLiteral("x"), &control);
    child->setGeometry(16, 32, 50, 13);
    control.show();
    EXPECT_EQ(child->mapTo(&control, QPoint(0, 0)), QPoint(16, 32));
    // The tab row starts at the top and leaves room for children below it.
    EXPECT_EQ(control.TabBar()->y(), 0);
    EXPECT_LE(control.TabBar()->height(), 32);
}

} // namespace
