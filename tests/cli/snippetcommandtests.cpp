// tessarin-cli snippets and snippet as real processes over a settings root in a temporary
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "runprocess.h"
#include "testpaths.h"

namespace fs = std::filesystem;

namespace {

class SnippetCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name joins the process id and the test name, so parallel runs and separate tests
        // never share a root. A leftover from an earlier run with the same pid is removed first.
        root = fs::temp_directory_path() / ("tessarin-snippetcli-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root);
        fs::create_directories(Store() / "empty");
        fs::create_directories(Store() / "code");
        // block.sni uses CR LF line ends and a non-ASCII description. Its value puts | on an
        // indented line between begin and end.
        Write(Store() / "code/block.sni", "[Description]\r\nDescription=\x83\x75\x83\x8d\x83\x62\x83\x4e\r\n[Value]\r\nbegin\r\n  |\r\nend\r\n");
        // An upper-case extension, quotes in the name and a tab in the description exercise name
        // handling and JSON escaping.
        Write(Store() / "code/A \"q\".SNI", "[Description]\nDescription=tab\there\n[Value]\nx\n");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path Store() const { return root / "Setting/Snippet"; }
    static void Write(const fs::path &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    // Runs the verb with input on standard input.
    TProcessResult Run(const std::string &input, std::vector<std::string> args) const
    {
        // sh receives the input as $0 and the program with its arguments as $@. printf '%s' writes
        // the input exactly, with no added newline and no escapes read, and pipes it into the
        // program.
        std::vector<std::string> argv = {"sh", "-c", "printf '%s' \"$0\" | \"$@\"", input, TestPath("TESSARIN_CLI_PATH")};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(argv);
    }

    fs::path root;
};

} // namespace

TEST_F(SnippetCli, ListsCategoriesAndSnippetsAsJson)
{
    const TProcessResult result = Run("", {"snippets", "--home", root.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Categories and snippets come out ordered by name, so "A \"q\"" comes before "block". Names
    // lose their extension whatever its case, and an empty folder lists as an empty array.
    EXPECT_EQ(result.out, "[\n"
                          "  {\n    \"category\": \"code\",\n    \"snippets\": [\n"
                          "      {\n        \"description\": \"tab\\there\",\n        \"name\": \"A \\\"q\\\"\"\n      },\n"
                          "      {\n        \"description\": \"ブロック\",\n        \"name\": \"block\"\n      }\n"
                          "    ]\n  },\n"
                          "  {\n    \"category\": \"empty\",\n    \"snippets\": []\n  }\n"
                          "]\n");
    fs::remove_all(Store());
    // With no Snippet folder at all, the listing is an empty array rather than an error.
    EXPECT_EQ(Run("", {"snippets", "--home", root.string()}).out, "[]\n");
}

TEST_F(SnippetCli, ExpandsTheSnippetOverStandardInput)
{
    const TProcessResult result = Run("Foo;|\r\nBar;", {"snippet", "--home", root.string(), "code", "block"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The input replaces the | of the value. The first input line follows the indent before the
    // bar and the next line does not. CR LF come out as LF, and the value's final line end is
    // dropped.
    EXPECT_EQ(result.out, "begin\n  Foo;|\nBar;\nend");
    EXPECT_EQ(Run("", {"snippet", "--home", root.string(), "code", "A \"q\""}).out, "x");
}

TEST_F(SnippetCli, ExitCodes)
{
    struct TCase
    {
        std::vector<std::string> Args;
        int Exit;
    };
    // Exit 1 means a snippet or category that is not there, including a path that would leave the
    // store. Exit 2 means a malformed command line. Either way stdout stays empty and stderr
    // explains.
    const std::vector<TCase> cases = {
        {{"snippet", "--home", root.string(), "code", "missing"}, 1},
        {{"snippet", "--home", root.string(), "nope", "block"}, 1},
        {{"snippet", "--home", root.string(), "..", "Snippet/code/block"}, 1}, // no way out of the store
        {{"snippet", "--home", root.string(), "code"}, 2},
        {{"snippet", "--home"}, 2},
        {{"snippets", "extra"}, 2},
    };
    for (const TCase &c : cases) {
        const TProcessResult result = Run("", c.Args);
        EXPECT_EQ(result.exitCode, c.Exit) << c.Args.back();
        EXPECT_TRUE(result.out.empty());
        EXPECT_FALSE(result.err.empty());
    }
}
