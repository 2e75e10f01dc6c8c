/*
 * Runs the grep verb of the command-line program as a child and compares it with the system grep
 * on a tree of copied system headers, then checks its options, encoding conversion, binary
 * skipping and exit codes. GrepCommand writes files under a tree folder in the test home through
 * Write, and Grep prepends the program path and verb. Results are compared as sorted lines where
 * the two programs may walk folders in different orders, and as exact text where the verb's own
 * order is expected.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runprocess.h"
#include "testhome.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

class GrepCommand : public ::testing::Test
{
protected:
    void SetUp() override { m_dir = fs::path(TestHome()) / "tree"; }

    void Write(const std::string &name, const std::string &bytes)
    {
        fs::create_directories((m_dir / name).parent_path());
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }

    static TProcessResult Grep(std::vector<std::string> args)
    {
        args.insert(args.begin(), {TestPath("TESSARIN_CLI_PATH"), "grep"});
        return RunProcess(args);
    }

    // Sorting removes differences in walk order; getline drops each LF, so a trailing LF yields no
    // empty line.
    static std::vector<std::string> SortedLines(const std::string &text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    fs::path m_dir;
};

TEST_F(GrepCommand, PrintsTheLinesGrepPrintsOnAnAsciiTree)
{
    // Real header text, copied into folders of a few levels.
    const char *headers[] = {"stdio.h", "stdlib.h", "string.h", "unistd.h", "fcntl.h", "errno.h"};
    int n = 0;
    for (const char *header : headers) {
        std::ifstream in(fs::path("/usr/include") / header, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ASSERT_FALSE(bytes.str().empty()) << header;
        // Spread by n % 3: headers 0 and 3 go to the top, 1 and 4 to a/, 2 and 5 to a/b c/, whose
        // name has a space.
        const std::string folder = n % 3 == 0 ? "" : n % 3 == 1 ? "a/" : "a/b c/";
        Write(folder + header, bytes.str());
        ++n;
    }
    const std::string root = m_dir.string();
    for (const char *pattern : {"extern", "size_t", "__THROW", "(", "#define _"}) {
        const TProcessResult ours = Grep({pattern, root});
        // The reference is grep with -r for recursion, -n for line numbers and -F for fixed
        // strings; -- keeps any pattern from being read as an option.
        const TProcessResult peer = RunProcess({"grep", "-rnF", "--", pattern, root});
        ASSERT_EQ(peer.exitCode, 0) << peer.err;
        EXPECT_EQ(ours.exitCode, 0) << ours.err;
        EXPECT_EQ(SortedLines(ours.out), SortedLines(peer.out)) << pattern;
    }
    // --ignore-case pairs with grep's -i, and --regex with --word pairs with -E and -w.
    EXPECT_EQ(SortedLines(Grep({"--ignore-case", "EXTERN", root}).out),
              SortedLines(RunProcess({"grep", "-rniF", "EXTERN", root}).out));
    EXPECT_EQ(SortedLines(Grep({"--regex", "--word", "size_t [a-z]+", root}).out),
              SortedLines(RunProcess({"grep", "-rnwE", "size_t [a-z]+", root}).out));
}

TEST_F(GrepCommand, OptionsEncodingsAndExitCodes)
{
    Write("b.iss", "[Setup]\r\nAppName=検索\r\n");
    Write("a.ISL", std::string("\x8C\x9F\x8D\xF5 sjis\n")); // 検索 in Shift_JIS
    Write("sub/c.iss", "AppName=検索 検索\n");
    Write("tool.bin", "\xFF\x01\x02検索");
    const std::string root = m_dir.string();

    struct Case {
        std::vector<std::string> Args;
        int Exit;
        std::string Out;
    };
    // Exit 0 means matches, 1 none, 2 a bad pattern, folder, option or missing argument; with
    // --no-convert the bytes of a.ISL stay as they are and no longer match the UTF-8 pattern.
    const Case cases[] = {
        // Decoded lines in UTF-8, one per matching line, in walk order; binary files skipped.
        {{"検索", root}, 0, root + "/a.ISL:1:検索 sjis\n" + root + "/b.iss:2:AppName=検索\n" + root + "/sub/c.iss:1:AppName=検索 検索\n"},
        {{"検索", root, "--mask", "*.iss", "--no-subdirs"}, 0, root + "/b.iss:2:AppName=検索\n"},
        {{"検索", root, "--mask", "*.iss;*.isl", "--no-convert"}, 0, root + "/b.iss:2:AppName=検索\n" + root + "/sub/c.iss:1:AppName=検索 検索\n"},
        {{"検索", root, "--binary", "--mask", "*.bin"}, 0, root + "/tool.bin:1:\xFF\x01\x02検索\n"},
        {{"APPNAME", root}, 1, ""},
        {{"app.ame", root, "--regex", "--ignore-case", "--mask", "b.iss"}, 0, root + "/b.iss:2:AppName=検索\n"},
        {{"(", root, "--regex"}, 2, ""},
        {{"x", (m_dir / "none").string()}, 2, ""},
        {{"x"}, 2, ""},
        {{"x", root, "--unknown"}, 2, ""},
        {{"x", root, "--mask"}, 2, ""},
    };
    for (const Case &c : cases) {
        const TProcessResult result = Grep(c.Args);
        EXPECT_EQ(result.exitCode, c.Exit) << c.Args[0] << ' ' << result.err;
        EXPECT_EQ(result.out, c.Out) << c.Args[0];
        // Standard error is written exactly when the exit code is 2.
        EXPECT_EQ(result.err.empty(), c.Exit != 2) << c.Args[0];
    }
}

TEST_F(GrepCommand, UnreadableFileIsNamedAndTheWalkGoesOn)
{
    Write("a.txt", "x");
    fs::resize_file(m_dir / "a.txt", (1ull << 30) + 1); // too large to read, even for root
    Write("b.txt", "hit\n");
    const TProcessResult result = Grep({"hit", m_dir.string()});
    // The unreadable file makes the exit 2 even though b.txt still matched and was printed.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, m_dir.string() + "/b.txt:1:hit\n");
    EXPECT_NE(result.err.find(m_dir.string() + "/a.txt"), std::string::npos) << result.err;
}

} // namespace
