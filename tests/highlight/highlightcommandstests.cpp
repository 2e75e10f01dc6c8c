/*
 * Runs the command-line "tokens" command on a small script file and checks the per-line token dump
 * it prints, then checks the exit codes for wrong argument counts and an unreadable file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "clicommand.h"
#include "testhome.h"

namespace {

namespace fs = std::filesystem;

TEST(TokensCommand, PrintsEveryLineWithTheSectionSwitch)
{
    const fs::path path = fs::path(TestHome()) / "tokens.iss";
    // Written in binary mode so the CR LF pairs reach the file unchanged; the dump below shows
    // them stripped, since no line ends with a space token.
    std::ofstream(path, std::ios::binary) << "[Setup]\r\nAppName=日本\r\n\r\n[Code]\r\n{ x\r\n}\r\n"
                                             "procedure InitializeWizard;\r\n[Run]\r\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"tokens", path.string()}, out, err), cliOk) << err.str();
    EXPECT_EQ(out.str(), "1\tsection@0+7\n"
                         "2\tkey@0+7 string@7+7\n"
                         "3\t\n"
                         "4\tmarker@0+6\n"
                         "5\tcomment@0+3\n"
                         "6\tcomment@0+1\n"
                         "7\treserved-word@0+9 space@9+1 event-function@10+16 symbol@26+1\n"
                         "8\tmarker@0+5\n");
}

TEST(TokensCommand, Errors)
{
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"tokens"}, out, err), cliUsageError);
    EXPECT_EQ(RunCli({"tokens", "a", "b"}, out, err), cliUsageError);
    // Only the missing file is a file error; argument count problems are reported as usage errors
    // before any file is opened, and none of the three writes to standard output.
    EXPECT_EQ(RunCli({"tokens", "/nonexistent/x.iss"}, out, err), cliFileError);
    EXPECT_TRUE(out.str().empty());
}

} // namespace
