/*
 * Checks the migemo verb of the command-line program against the migemo library called directly
 * with the system dictionaries. It then checks the failures when the MigemoDir setting points to a
 * folder with an incomplete dictionary set or a file posing as the library, and finally the usage
 * errors. The program runs as a child through RunProcess, with settings written into the test
 * home.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <migemo.h>

#include "runprocess.h"
#include "testhome.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

// Folder of the UTF-8 dictionaries, used for the reference answers and copied for the failure
// test.
const std::string SystemDictionaries = "/usr/share/cmigemo/utf-8";

TProcessResult Migemo(std::vector<std::string> args)
{
    args.insert(args.begin(), {TestPath("TESSARIN_CLI_PATH"), "migemo"});
    return RunProcess(args);
}

// [Tessarin] MigemoDir in the test's own settings.
void SetMigemoDir(const std::string &folder)
{
    fs::create_directories(fs::path(TestHome()) / "Setting");
    // Overwrites the whole settings file, so MigemoDir is its only setting.
    std::ofstream(fs::path(TestHome()) / "Setting" / "Setting.ini", std::ios::binary)
        << "[Tessarin]\r\nMigemoDir=" << folder << "\r\n";
}

// What the library itself answers with the system's dictionaries.
std::string LibraryAnswer(const char *word)
{
    migemo *engine = migemo_open((SystemDictionaries + "/migemo-dict").c_str());
    unsigned char *answer = migemo_query(engine, reinterpret_cast<const unsigned char *>(word));
    // A null answer compares as empty text; the answer is released before the engine that made it
    // is closed.
    std::string result = answer ? reinterpret_cast<const char *>(answer) : "";
    migemo_release(engine, answer);
    migemo_close(engine);
    return result;
}

TEST(MigemoCommand, PrintsTheLibrarysExpansionOnOneLine)
{
    for (const char *word : {"kensaku", "Nihongo", "a"}) {
        SCOPED_TRACE(word);
        const TProcessResult result = Migemo({word});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The program's output must be exactly the library's answer plus one LF.
        EXPECT_EQ(result.out, LibraryAnswer(word) + "\n");
        EXPECT_EQ(result.err, "");
    }
    // Guards against both sides being empty: the answer for kensaku has to contain the expected
    // Japanese word.
    EXPECT_NE(Migemo({"kensaku"}).out.find("検索"), std::string::npos);
}

TEST(MigemoCommand, UnloadableLibraryOrMainDictionaryIsExitOne)
{
    const fs::path folder = fs::path(TestHome()) / "migemo";
    fs::create_directories(folder);
    // Romaji tables but no migemo-dict: the engine opens, yet the word is not expanded.
    fs::copy_file(SystemDictionaries + "/roma2hira.dat", folder / "roma2hira.dat");
    SetMigemoDir(folder.string());
    TProcessResult result = Migemo({"kensaku"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("migemo-dict"), std::string::npos) << result.err;

    // A libmigemo.so.1 there that is no library.
    std::ofstream(folder / "libmigemo.so.1") << "not a library\n";
    // The dictionary is present now, so the failure can only come from the library file.
    fs::copy_file(SystemDictionaries + "/migemo-dict", folder / "migemo-dict");
    result = Migemo({"kensaku"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("libmigemo"), std::string::npos) << result.err;
}

TEST(MigemoCommand, UsageErrors)
{
    // No word, two words and an empty word are all usage errors.
    for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"a", "b"}, {""}}) {
        const TProcessResult result = Migemo(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("usage: tessarin-cli migemo WORD"), std::string::npos);
    }
}

} // namespace
