// Every verb that reads a file refuses what is not a regular file and what is too large,
// with exit code 1 and without blocking.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filebytes.h"
#include "runprocess.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder named by the process id holding a named pipe and an oversized script,
// both with .iss names.
class CliRefusals : public ::testing::Test
{
protected:
    // Removing the folder first clears what an earlier run with the same pid left.
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("tessarin-clirefusals-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_fifo = (m_dir / "pipe.iss").string();
        // Opening a FIFO for reading blocks until a writer appears, so a verb that opened it
        // before checking its type would hang.
        ASSERT_EQ(::mkfifo(m_fifo.c_str(), 0600), 0);
        m_large = (m_dir / "large.iss").string();
        std::ofstream(m_large, std::ios::binary) << "[Setup]\n";
        // Truncating past the end makes the file one byte over MaxFileBytes without writing that
        // data, so only the size check can refuse it.
        ASSERT_EQ(::truncate(m_large.c_str(), static_cast<off_t>(MaxFileBytes + 1)), 0); // sparse
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::string m_fifo;
    std::string m_large;
};

TEST_F(CliRefusals, EveryReadingVerb)
{
    // The verb with its arguments; FILE stands for the file refused.
    const std::vector<std::vector<std::string>> verbs = {
        {"detect", "FILE"},         {"cat", "FILE"},           {"roundtrip", "FILE", "OUT"},
        {"sections", "FILE"},       {"items", "FILE", "Files"}, {"routines", "FILE"},
        {"set", "FILE", "Setup", "AppName", "x"},              {"tokens", "FILE"},
        {"setup", "FILE"},
    };
    // Each file is paired with the text its refusal must contain on standard error.
    const std::pair<const std::string *, const char *> files[] = {
        {&m_fifo, "not a regular file"},
        {&m_large, "larger than"},
    };
    for (const auto &verb : verbs) {
        for (const auto &[file, reason] : files) {
            std::vector<std::string> args{TestPath("TESSARIN_CLI_PATH")};
            for (const std::string &arg : verb)
                args.push_back(arg == "FILE" ? *file : arg == "OUT" ? (m_dir / "out.iss").string() : arg);
            const TProcessResult result = RunProcess(args);
            EXPECT_EQ(result.exitCode, 1) << verb[0] << " " << *file << "\n" << result.err;
            EXPECT_NE(result.err.find(reason), std::string::npos) << verb[0] << " " << *file << "\n" << result.err;
            EXPECT_TRUE(result.out.empty()) << verb[0];
        }
    }
    // roundtrip wrote nothing, not even its output file.
    EXPECT_FALSE(fs::exists(m_dir / "out.iss"));
    EXPECT_EQ(fs::file_size(m_large), MaxFileBytes + 1) << "set did not write the large file";
}

} // namespace
