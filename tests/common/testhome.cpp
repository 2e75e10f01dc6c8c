#include "testhome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Removes a folder even when a test left parts of it without write or search permission.
void RemoveFolder(const fs::path &folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
    if (!error)
        return;
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code walking;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, walking);
         !walking && it != fs::recursive_directory_iterator(); it.increment(walking)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder, ignored);
}

class TTestHomes : public testing::EmptyTestEventListener
{
public:
    TTestHomes()
    {
        std::string pattern = (fs::temp_directory_path() / "tessarin-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_root = pattern;
        m_outside = m_root / "outside";
        fs::create_directory(m_outside);
        Use(m_outside, "tessarin-test-" + std::to_string(::getpid()));
    }

private:
    void OnTestStart(const testing::TestInfo &) override
    {
        const std::string number = std::to_string(++m_count);
        m_current = m_root / ("test-" + number);
        fs::create_directory(m_current);
        Use(m_current, "tessarin-test-" + std::to_string(::getpid()) + "-" + number);
    }
    void OnTestEnd(const testing::TestInfo &) override
    {
        Use(m_outside, "tessarin-test-" + std::to_string(::getpid()));
        RemoveFolder(m_current);
    }
    void OnTestProgramEnd(const testing::UnitTest &) override { RemoveFolder(m_root); }

    static void Use(const fs::path &home, const std::string &instance)
    {
        ::setenv("TESSARIN_HOME", home.c_str(), 1);
        ::setenv("TESSARIN_INSTANCE_NAME", instance.c_str(), 1);
    }

    fs::path m_root, m_outside, m_current;
    unsigned m_count = 0;
};

} // namespace

void InstallTestHomes()
{
    testing::UnitTest::GetInstance()->listeners().Append(new TTestHomes);
}

std::string TestHome()
{
    const char *home = std::getenv("TESSARIN_HOME");
    return home ? home : "";
}
