/*
 * Tests the choice of Qt's platform at two levels. Decide gets its probes as lambdas with fixed
 * answers, so the whole table runs without a display. ChoosePlatform works on the environment of
 * the process, so its tests change variables through the fixture, which puts the old values back.
 * Both levels report a missing display as a problem text and leave the platform unset.
 */
#include "desktop/linux/PlatformChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// Sets the variables the choice reads for the test and gives the process's own back.
class PlatformChoiceTest : public ::testing::Test {
protected:
    // std::nullopt removes the variable, which is not the same as setting it to an empty text.
    void Set(const std::string &name, std::optional<std::string> value)
    {
        // Saves at the first change of a name and not again; a second Set would otherwise record
        // the test's own value as the one to restore.
        if (!saved.contains(name)) {
            const char *old = std::getenv(name.c_str());
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // Returns a copy, since a later setenv or unsetenv may invalidate the pointer from getenv.
    static std::optional<std::string> Get(const char *name)
    {
        const char *value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    // Restores the names that went through Set and no others, so a test has to Set a variable that
    // the tested code may write as well. A variable that did not exist before is removed again,
    // not left empty.
    void TearDown() override
    {
        for (const auto &[name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

using desktop::platform::CompositorAnswer;

// The desktops as the README's table lists them, and the user's own choice: what Qt is given,
// which probes are asked, and where the program ends instead.
TEST(PlatformDecision, FollowsTheDesktopTable)
{
    constexpr auto Decorates = CompositorAnswer::Decorates;
    constexpr auto Leaves = CompositorAnswer::LeavesDecorationToClients;
    constexpr auto Unreachable = CompositorAnswer::Unreachable;
    // Without a user's choice the compositor is asked first, provided WAYLAND_DISPLAY is set, and
    // X is asked unless the compositor decorates windows. A user's choice is probed in the order
    // of its list and leaves platform empty. It may name wayland without WAYLAND_DISPLAY being
    // set, and a compositor without title bars is then good enough. An option after a colon does
    // not hide the platform's name, and an entry such as offscreen is accepted without a probe.
    const struct {
        const char *desktop;
        const char *userChoice;
        bool waylandDisplaySet;
        CompositorAnswer compositor;
        bool x;
        const char *platform; // empty: left as it is
        const char *problem; // empty: none
        const char *asked; // c: the compositor, x: the X display, in order
    } rows[] = {
        {"X11, any window manager", "", false, Unreachable, true, "xcb", "", "x"},
        {"KWin, sway: title bars of their own", "", true, Decorates, true, "wayland;xcb", "", "c"},
        {"mutter, weston: XWayland", "", true, Leaves, true, "xcb", "", "cx"},
        {"no title bars and no X display", "", true, Leaves, false, "wayland", "", "cx"},
        {"WAYLAND_DISPLAY leads nowhere, X answers", "", true, Unreachable, true, "xcb", "", "cx"},
        {"WAYLAND_DISPLAY leads nowhere, no X", "", true, Unreachable, false, "",
         "no display to open the window on: no compositor, and no X", "cx"},
        {"no WAYLAND_DISPLAY, no X", "", false, Unreachable, false, "",
         "no display to open the window on: WAYLAND_DISPLAY is not set, and no X", "x"},
        {"user: offscreen", "offscreen", true, Unreachable, false, "", "", ""},
        {"user: xcb that answers", "xcb", true, Decorates, true, "", "", "x"},
        {"user: wayland, no title bars", "wayland", false, Leaves, false, "", "", "c"},
        {"user: wayland then xcb, neither answers", "wayland:option;xcb", true, Unreachable, false, "",
         "no display to open the window on: QT_QPA_PLATFORM asks for \"wayland:option;xcb\", but no compositor, "
         "and no X",
         "cx"},
        {"user: xcb failing, then another platform", "xcb;offscreen", false, Unreachable, false, "", "", "x"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.desktop);
        // Each probe adds its letter when Decide calls it, so the text also shows a probe that ran
        // needlessly, twice or in the wrong order.
        std::string asked;
        const desktop::platform::Decision decision = desktop::platform::Decide(
            row.userChoice, row.waylandDisplaySet,
            [&] {
                asked += 'c';
                return desktop::platform::CompositorProbe{row.compositor, "no compositor"};
            },
            [&] {
                asked += 'x';
                return desktop::platform::XProbe{row.x, "no X"};
            });
        EXPECT_EQ(decision.platform, row.platform);
        EXPECT_EQ(decision.problem, row.problem);
        EXPECT_EQ(asked, row.asked);
        // The compositor's answer is kept if it was asked and either could be reached or the user
        // chose nothing. "WAYLAND_DISPLAY leads nowhere, X answers" therefore keeps Unreachable,
        // while "wayland:option;xcb" with the same answer keeps none.
        EXPECT_EQ(decision.compositor.has_value(),
                  asked.find('c') != std::string::npos && (row.compositor != Unreachable || !*row.userChoice));
    }
}

// A platform the user chose other than X or Wayland (offscreen, say) is Qt's to open.
TEST_F(PlatformChoiceTest, TheUsersChoiceOfAnotherPlatformIsLeftToQt)
{
    std::string problem;
    Set("QT_QPA_PLATFORM", "offscreen");
    // Names a compositor that is not expected to exist: the choice has to succeed without reaching
    // it.
    Set("WAYLAND_DISPLAY", "wayland-umrechnung-test");
    EXPECT_TRUE(desktop::platform::ChoosePlatform(problem));
    EXPECT_EQ(Get("QT_QPA_PLATFORM"), "offscreen");
    EXPECT_TRUE(problem.empty());
}

// Without either variable there is nothing to try: Qt would abort, the choice names both.
TEST_F(PlatformChoiceTest, NoDisplayVariableIsAProblemNamingBoth)
{
    std::string problem;
    // All three are removed, so that the desktop the tests run on cannot answer in place of the
    // case under test.
    Set("QT_QPA_PLATFORM", std::nullopt);
    Set("WAYLAND_DISPLAY", std::nullopt);
    Set("DISPLAY", std::nullopt);
    EXPECT_FALSE(desktop::platform::ChoosePlatform(problem));
    EXPECT_NE(problem.find("WAYLAND_DISPLAY"), std::string::npos) << problem;
    EXPECT_NE(problem.find("DISPLAY is not set"), std::string::npos) << problem;
    EXPECT_EQ(Get("QT_QPA_PLATFORM"), std::nullopt);
}

TEST_F(PlatformChoiceTest, NeitherACompositorNorAnXDisplayIsAProblemNamingBoth)
{
    // A runtime directory of the test's own, without the compositor's socket.
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / ("umrechnung-platform-test-" + std::to_string(getpid()));
    // The process id in the name keeps test runs at the same time apart. The directory exists but
    // stays empty, so what fails is the search for the socket in it.
    std::filesystem::create_directories(runtime);
    // A Wayland client looks for the socket named by WAYLAND_DISPLAY in this directory. Both have
    // to be set for the connection to fail in a known way.
    Set("XDG_RUNTIME_DIR", runtime.string());
    Set("WAYLAND_DISPLAY", "wayland-umrechnung-test");
    Set("DISPLAY", std::nullopt);
    Set("QT_QPA_PLATFORM", std::nullopt);
    std::string problem;
    EXPECT_FALSE(desktop::platform::ChoosePlatform(problem));
    EXPECT_NE(problem.find("wayland-umrechnung-test"), std::string::npos) << problem;
    EXPECT_NE(problem.find("DISPLAY"), std::string::npos) << problem;
    EXPECT_EQ(Get("QT_QPA_PLATFORM"), std::nullopt);
    // The checks above do not leave the test when they fail, so the directory is removed after a
    // failed one too.
    std::filesystem::remove_all(runtime);
}

} // namespace
