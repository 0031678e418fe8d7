// Where a form opens: at its Left and Top where its whole frame lies on the screen there,
// otherwise moved as little as keeps it whole on that screen, its title bar on the screen
// where it is larger than that. On two screens of the offscreen platform, which frames each
// window with 2 pixels on every side.
#include "TestForm.h"

#include "forms/WindowPlace.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Read by the shared test main when it creates the application.
[[maybe_unused]] const bool screens = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" UMRECHNUNG_TWO_SCREENS);
    return true;
}();

TEST(WindowPlace, MovesAFrameTheLeastThatKeepsItWholeOrItsCornerOnTheArea)
{
    const struct {
        const char *name;
        QRect frame;
        QRect area;
        QPoint place;
    } cases[] = {
        {"whole inside: its own place", {192, 107, 442, 346}, {0, 0, 1024, 768}, {192, 107}},
        {"touching the right and bottom edges", {582, 422, 442, 346}, {0, 0, 1024, 768}, {582, 422}},
        {"beyond the right and bottom edges", {336, 187, 772, 589}, {0, 0, 1024, 768}, {252, 179}},
        {"beyond the bottom edge", {192, 107, 442, 346}, {0, 0, 640, 400}, {192, 54}},
        {"beyond the left and top edges", {-50, -20, 442, 346}, {0, 0, 1024, 768}, {0, 0}},
        {"under a panel along the top", {192, 10, 442, 346}, {0, 30, 1024, 738}, {192, 30}},
        {"wider than the area", {192, 107, 882, 300}, {0, 0, 640, 480}, {0, 107}},
        {"wider and higher than the area", {384, 214, 882, 683}, {0, 0, 800, 600}, {0, 0}},
        {"on a screen right of another", {1900, 100, 442, 346}, {1024, 0, 1024, 768}, {1606, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(forms::PlaceInside(c.frame, c.area), c.place);
    }
}

class FormPlace : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the screens of " UMRECHNUNG_TWO_SCREENS;
    }
    void TearDown() override { TForm::EstimateFrame = nullptr; }

    // The form's frame once it is shown with its corner asked at `corner`.
    static QRect FrameShownAt(TTestForm &form, QPoint corner)
    {
        form.setLeft(corner.x());
        form.setTop(corner.y());
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form.frameGeometry();
    }
};

TEST_F(FormPlace, OpensAtItsPlaceOrMovedTheLeastToBeWholeOnTheScreenThere)
{
    // The test form's frame: 200 x 100 and 2 pixels on each side.
    const struct {
        const char *name;
        QPoint corner;
        QPoint frame;
    } cases[] = {
        {"whole on the large screen", {192, 107}, {192, 107}},
        {"beyond the large screen's right edge, towards the small one", {700, 50}, {596, 50}},
        {"below the large screen's bottom edge", {100, 550}, {100, 496}},
        {"left of every screen: on the nearest", {-30, 20}, {0, 20}},
        {"larger than the small screen", {850, 60}, {800, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm form;
        EXPECT_EQ(FrameShownAt(form, c.corner), QRect(c.frame, QSize(204, 104)));
    }
}

TEST_F(FormPlace, FrameLargerThanTheWindowSystemSaidIsPlacedAgainOnceShown)
{
    // A window manager that gives no estimate before the window is shown, or a wrong one.
    TForm::EstimateFrame = [](QWindow *) { return std::optional<QMargins>(QMargins()); };
    TTestForm form;
    FrameShownAt(form, {700, 50});
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() == QRect(596, 50, 204, 104); }))
        << "frame at " << form.frameGeometry().x() << "," << form.frameGeometry().y();
}

} // namespace
