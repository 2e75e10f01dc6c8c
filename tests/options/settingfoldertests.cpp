/*
 * Tests how the settings root is chosen from environment variables and the program folder, and how
 * paths below it are joined. ResolveSettingsRoot takes a lookup function, so each case supplies
 * its own environment, while SettingFolder uses the real process environment.
 */
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settingfolder.h"
#include "testfolder.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingFolder, RootFollowsThePlatformRules)
{
    TTestFolder folder;
    const std::string portable = folder / "portable";
    const std::string installed = folder / "installed";
    fs::create_directories(portable + "/Setting");
    fs::create_directories(installed);

    struct Case
    {
        const char *name;
        std::map<std::string, std::string> environment;
        std::string programFolder;
        std::string root;
    };
    // The order is a non-empty TESSARIN_HOME, then the program folder itself when it holds a
    // Setting subfolder, then an absolute XDG_CONFIG_HOME plus "/tessarin", then HOME plus
    // "/.config/tessarin". Empty or relative values count as unset.
    const Case cases[] = {
        {"TESSARIN_HOME wins", {{"TESSARIN_HOME", "/h"}, {"XDG_CONFIG_HOME", "/x"}}, portable, "/h"},
        {"empty TESSARIN_HOME is unset", {{"TESSARIN_HOME", ""}, {"XDG_CONFIG_HOME", "/x"}}, installed,
         "/x/tessarin"},
        {"portable copy", {{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/u"}}, portable, portable},
        {"program folder without Setting", {{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/u"}}, installed, "/x/tessarin"},
        {"no program folder set", {{"HOME", "/u"}}, "", "/u/.config/tessarin"},
        {"XDG_CONFIG_HOME unset", {{"HOME", "/u"}}, installed, "/u/.config/tessarin"},
        {"XDG_CONFIG_HOME empty", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/u"}}, installed, "/u/.config/tessarin"},
        {"XDG_CONFIG_HOME relative", {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/u"}}, installed,
         "/u/.config/tessarin"},
    };
    for (const auto &c : cases) {
        // An unset name gives nullopt, so an empty string stays distinct from a missing variable.
        const auto lookup = [&](const char *name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional(found->second);
        };
        EXPECT_EQ(ResolveSettingsRoot(lookup, c.programFolder), c.root) << c.name;
    }
}

TEST(SettingFolder, UsesTheProcessEnvironment)
{
    // Every test runs with TESSARIN_HOME pointing at its own folder.
    const char *home = std::getenv("TESSARIN_HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(SettingFolder(), std::string(home) + "/Setting");
    // A trailing slash on the folder is not doubled.
    EXPECT_EQ(SettingFilePath("/a/", "Setting.ini"), "/a/Setting.ini");
    EXPECT_EQ(SettingFilePath("/a", "Setting.ini"), "/a/Setting.ini");
}

} // namespace
