#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// Gives every test its own settings root: a fresh empty folder named by TESSARIN_HOME, made
// before the test's fixture and removed after it, and its own single-instance name
// (TESSARIN_INSTANCE_NAME). Code outside a test (suite set-up, the application object) gets
// one more such folder for the whole run. Children started by a test inherit both.
class TTestHomes : public testing::EmptyTestEventListener
{
public:
    // The folders come with the run, so that listing the tests leaves nothing behind.
    void OnTestProgramStart(const testing::UnitTest &) override;
    void OnTestStart(const testing::TestInfo &) override;
    void OnTestEnd(const testing::TestInfo &) override;
    void OnTestProgramEnd(const testing::UnitTest &) override;

private:
    static void Use(const std::filesystem::path &home, const std::string &instance);

    std::filesystem::path m_root, m_outside, m_current;
    unsigned m_count = 0;
};

// Installs TTestHomes; call once, after testing::InitGoogleTest.
void InstallTestHomes();

// The settings root of the running test (TESSARIN_HOME).
std::string TestHome();
