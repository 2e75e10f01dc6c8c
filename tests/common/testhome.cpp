/*
 * Gives each test its own settings folder under one mkdtemp root for the run. An outside folder
 * serves code between tests. Each test gets test-N and an instance name made of the root's name
 * plus N. Test folders go at test end and the root at program end, and the environment variables
 * carry the current choice to tests and their children.
 */
#include "testhome.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Removes a folder even when a test left parts of it without write or search permission.
void RemoveFolder(const fs::path &folder)
{
    // A plain remove is tried first; permissions are widened only when it fails.
    std::error_code error;
    fs::remove_all(folder, error);
    if (!error)
        return;
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code walking;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, walking);
         !walking && it != fs::recursive_directory_iterator(); it.increment(walking)) {
        // Symlinks are skipped so that no folder outside the tree has its permissions changed.
        // Each folder is opened up before increment, which is when the iterator enters it.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder, ignored);
}

} // namespace

void TTestHomes::OnTestProgramStart(const testing::UnitTest &)
{
    std::string pattern = (fs::temp_directory_path() / "tessarin-test-XXXXXX").string();
    // mkdtemp fills in XXXXXX in place. Without a root no test can run, so the run stops.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    m_root = pattern;
    m_outside = m_root / "outside";
    fs::create_directory(m_outside);
    Use(m_outside, m_root.filename().string());
}

void TTestHomes::OnTestStart(const testing::TestInfo &)
{
    const std::string number = std::to_string(++m_count);
    m_current = m_root / ("test-" + number);
    fs::create_directory(m_current);
    // The root's name is unique on this machine, and so are the names made from it.
    Use(m_current, m_root.filename().string() + "-" + number);
}

void TTestHomes::OnTestEnd(const testing::TestInfo &)
{
    // The variables go back to the outside folder before the test's folder is removed, so nothing
    // between tests names a folder that is gone.
    Use(m_outside, m_root.filename().string());
    RemoveFolder(m_current);
}

void TTestHomes::OnTestProgramEnd(const testing::UnitTest &)
{
    RemoveFolder(m_root);
}

void TTestHomes::Use(const fs::path &home, const std::string &instance)
{
    ::setenv("TESSARIN_HOME", home.c_str(), 1);
    ::setenv("TESSARIN_INSTANCE_NAME", instance.c_str(), 1);
}

void InstallTestHomes()
{
    testing::UnitTest::GetInstance()->listeners().Append(new TTestHomes);
}

std::string TestHome()
{
    const char *home = std::getenv("TESSARIN_HOME");
    return home ? home : "";
}
