/*
 * Checks TTestHomes from inside a real run. It first checks the running test's own home. It then
 * drives a second TTestHomes by hand through a run of two tests, showing that each home is fresh,
 * unique and removed afterwards.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "testhome.h"

namespace {

namespace fs = std::filesystem;

std::string Instance()
{
    const char *name = std::getenv("TESSARIN_INSTANCE_NAME");
    return name ? name : "";
}

TEST(TestHomes, TheRunningTestHasItsOwnEmptyFolder)
{
    const fs::path home = TestHome();
    ASSERT_FALSE(home.empty());
    EXPECT_TRUE(fs::is_directory(home));
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_FALSE(Instance().empty());
}

// Drives a second set of homes through two tests of its own, as a run would.
TEST(TestHomes, EachTestGetsAFreshFolderThatGoesAfterIt)
{
    const auto &info = *testing::UnitTest::GetInstance()->current_test_info();
    // The second set of homes rewrites both variables. They are saved here and restored at the
    // end, because that set's program end leaves them naming a removed folder.
    const std::string ownHome = TestHome(), ownInstance = Instance();
    {
        TTestHomes homes;
        homes.OnTestProgramStart(*testing::UnitTest::GetInstance());
        const fs::path outside = TestHome();
        const std::string outsideInstance = Instance();
        EXPECT_TRUE(fs::is_directory(outside));
        std::set<fs::path> homesSeen{outside};
        // The outer test's instance name is seeded too, so the inner names must differ from it as
        // well.
        std::set<std::string> instancesSeen{outsideInstance, ownInstance};
        for (int test = 0; test < 2; ++test) {
            homes.OnTestStart(info);
            const fs::path home = TestHome();
            EXPECT_TRUE(fs::is_directory(home) && fs::is_empty(home)) << home;
            EXPECT_TRUE(homesSeen.insert(home).second) << "home used twice: " << home;
            EXPECT_TRUE(instancesSeen.insert(Instance()).second) << "instance name used twice: " << Instance();
            // What a test leaves, even a folder it closed to writing, goes with the home.
            fs::create_directories(home / "Setting" / "BackUp");
            std::ofstream(home / "Setting" / "Setting.ini") << "[Editor]\n";
            // With read and search but no write, removing Setting's contents fails until
            // RemoveFolder widens the permissions.
            fs::permissions(home / "Setting", fs::perms::owner_read | fs::perms::owner_exec);
            homes.OnTestEnd(info);
            EXPECT_FALSE(fs::exists(home)) << home;
            EXPECT_EQ(TestHome(), outside);
            EXPECT_EQ(Instance(), outsideInstance);
        }
        homes.OnTestProgramEnd(*testing::UnitTest::GetInstance());
        EXPECT_FALSE(fs::exists(outside));
        // The parent of the outside folder is the mkdtemp root, so the whole tree of that run is
        // gone.
        EXPECT_FALSE(fs::exists(outside.parent_path()));
    }
    ::setenv("TESSARIN_HOME", ownHome.c_str(), 1);
    ::setenv("TESSARIN_INSTANCE_NAME", ownInstance.c_str(), 1);
}

} // namespace
