#include "platform/PlatformChoice.h"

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
    void Set(const std::string &name, std::optional<std::string> value)
    {
        if (!saved.contains(name)) {
            const char *old = std::getenv(name.c_str());
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    static std::optional<std::string> Get(const char *name)
    {
        const char *value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

// A platform the user chose other than X or Wayland (offscreen, say) is Qt's to open.
TEST_F(PlatformChoiceTest, TheUsersChoiceOfAnotherPlatformIsLeftToQt)
{
    std::string problem;
    Set("QT_QPA_PLATFORM", "offscreen");
    Set("WAYLAND_DISPLAY", "wayland-umrechnung-test");
    EXPECT_TRUE(platform::ChoosePlatform(problem));
    EXPECT_EQ(Get("QT_QPA_PLATFORM"), "offscreen");
    EXPECT_TRUE(problem.empty());
}

// Without either variable there is nothing to try: Qt would abort, the choice names both.
TEST_F(PlatformChoiceTest, NoDisplayVariableIsAProblemNamingBoth)
{
    std::string problem;
    Set("QT_QPA_PLATFORM", std::nullopt);
    Set("WAYLAND_DISPLAY", std::nullopt);
    Set("DISPLAY", std::nullopt);
    EXPECT_FALSE(platform::ChoosePlatform(problem));
    EXPECT_NE(problem.find("WAYLAND_DISPLAY"), std::string::npos) << problem;
    EXPECT_NE(problem.find("DISPLAY is not set"), std::string::npos) << problem;
    EXPECT_EQ(Get("QT_QPA_PLATFORM"), std::nullopt);
}

TEST_F(PlatformChoiceTest, NeitherACompositorNorAnXDisplayIsAProblemNamingBoth)
{
    // A runtime directory of the test's own, without the compositor's socket.
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / ("umrechnung-platform-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    Set("XDG_RUNTIME_DIR", runtime.string());
    Set("WAYLAND_DISPLAY", "wayland-umrechnung-test");
    Set("DISPLAY", std::nullopt);
    Set("QT_QPA_PLATFORM", std::nullopt);
    std::string problem;
    EXPECT_FALSE(platform::ChoosePlatform(problem));
    EXPECT_NE(problem.find("wayland-umrechnung-test"), std::string::npos) << problem;
    EXPECT_NE(problem.find("DISPLAY"), std::string::npos) << problem;
    EXPECT_EQ(Get("QT_QPA_PLATFORM"), std::nullopt);
    std::filesystem::remove_all(runtime);
}

} // namespace
