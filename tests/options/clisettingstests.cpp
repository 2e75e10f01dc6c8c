/*
 * Runs the settings command of the command-line program as a child process and checks its listing
 * of every Setting.ini key. Cli puts the program path in front of the arguments. ParseListing
 * turns each "[Section] Key=value" line into a map entry. DefaultListing builds the expected map
 * from expected::Defaults, with runtime defaults shown as empty. The tests cover a given home
 * folder, the TESSARIN_HOME root, an unreadable file and usage errors, with exit codes 0, 1 and 2.
 */
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "expecteddefaults.h"
#include "runprocess.h"
#include "testfolder.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

TProcessResult Cli(std::vector<std::string> args)
{
    // The path TestPath gives for this name goes first in the argument list, ahead of the
    // command's own arguments.
    args.insert(args.begin(), TestPath("TESSARIN_CLI_PATH"));
    return RunProcess(args);
}

// "[Section] Key" -> value for every output line; a line listed twice fails the test.
std::map<std::string, std::optional<std::string>> ParseListing(const std::string &out)
{
    std::map<std::string, std::optional<std::string>> listing;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // The split is at the first '=', so a value may itself contain '='.
        const auto equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << line;
        const bool added = listing.emplace(line.substr(0, equals), line.substr(equals + 1)).second;
        EXPECT_TRUE(added) << "listed twice: " << line;
    }
    return listing;
}

// Runtime defaults print as an empty value.
std::map<std::string, std::optional<std::string>> DefaultListing()
{
    auto listing = expected::Defaults();
    for (auto &[key, value] : listing)
        value = value.value_or("");
    return listing;
}

TEST(CliSettings, ListsEveryKeyWithDefaultsFilledIn)
{
    TTestFolder home;
    fs::create_directory(home / "Setting");
    // Shift_JIS file: [HotKey] 上書き保存(ファイル)=Ctrl+S
    WriteBytes(home / "Setting/Setting.ini", "[editor]\r\n"
                                             "ETAB=8\r\n"
                                             "FName=Noto Sans Mono CJK JP\r\n"
                                             "eScrollSize=wide\r\n"
                                             "[HotKey]\r\n"
                                             "\x8F\xE3\x8F\x91\x82\xAB\x95\xDB\x91\xB6(\x83t\x83@\x83" "C\x83\x8B)=Ctrl+S\r\n"
                                             "[Ges]\r\n"
                                             "Open(File)=\r\n");
    const auto r = Cli({"settings", "--home", home.Path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");

    auto expectedListing = DefaultListing();
    expectedListing["[Editor] eTab"] = "8";
    expectedListing["[Editor] FName"] = "Noto Sans Mono CJK JP";
    expectedListing["[HotKey] 上書き保存(ファイル)"] = "Ctrl+S";
    expectedListing["[Ges] Open(File)"] = "";
    EXPECT_EQ(ParseListing(r.out), expectedListing);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "[InnoSetup] ISCC=") << "keys come in file order";
}

TEST(CliSettings, WithoutHomeUsesTheSettingsRoot)
{
    const char *root = std::getenv("TESSARIN_HOME");
    ASSERT_NE(root, nullptr);
    fs::create_directories(std::string(root) + "/Setting");
    // "$10" is hex, so the listing must show 16 in place of the default.
    WriteBytes(std::string(root) + "/Setting/Setting.ini", "[BackUp]\neInverval=$10\n");
    const auto r = Cli({"settings"});
    // The file sits in the shared settings root, so it is removed as soon as the run is done.
    fs::remove(std::string(root) + "/Setting/Setting.ini");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto expectedListing = DefaultListing();
    expectedListing["[BackUp] eInverval"] = "16";
    EXPECT_EQ(ParseListing(r.out), expectedListing);
}

TEST(CliSettings, UnreadableFileWarnsAndStillListsDefaults)
{
    TTestFolder home;
    // Setting.ini is made a folder, so it exists but cannot be read. The run must exit with 1,
    // name the file on stderr and still print every default.
    fs::create_directories(home / "Setting/Setting.ini");
    const auto r = Cli({"settings", "--home", home.Path().string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Setting.ini"), std::string::npos) << r.err;
    EXPECT_EQ(ParseListing(r.out), DefaultListing());
}

TEST(CliSettings, UsageErrors)
{
    // A missing --home value, an extra argument and an empty home each end with exit code 2, a
    // usage message on stderr and nothing on stdout.
    for (const auto &args : {std::vector<std::string>{"settings", "--home"},
                             std::vector<std::string>{"settings", "extra"},
                             std::vector<std::string>{"settings", "--home", ""}}) {
        const auto r = Cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
}

} // namespace
