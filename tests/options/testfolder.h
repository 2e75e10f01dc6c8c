/*
 * Gives each test a scratch folder under the system temp directory. The folder is named from the
 * process id, the suite and the test, so concurrent runs and different tests get different
 * folders. It is emptied on creation and removed on destruction, and two helpers write and read a
 * file's bytes in binary, unchanged.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

// A fresh folder per test, removed afterwards.
class TTestFolder
{
public:
    TTestFolder()
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "tessarin-options-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                           info->name();
        // A '/' in the name would nest folders, so it becomes '_'.
        for (char &c : name)
            c = (c == '/') ? '_' : c;
        m_path = std::filesystem::temp_directory_path() / name;
        // Clears anything left under the same name before creating the folder.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TTestFolder()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    const std::filesystem::path &Path() const { return m_path; }
    // Returns a string so the result can go straight to helpers that take std::string paths.
    std::string operator/(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
