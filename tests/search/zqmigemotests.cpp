/*
 * Checks TZQCMigemo against TDirectMigemo, which calls the C/Migemo library straight through its
 * own interface. It also checks where TZQCMigemo takes its library and dictionaries from. Each
 * folder test fills a TempFolder with only the files it needs and passes the folder's path to the
 * engine; the folder is deleted when the test ends.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <migemo.h>

#include "matchcore.h"
#include "zqmigemo.h"

namespace {

namespace fs = std::filesystem;

// The engine as the library's own interface gives it, for comparison.
struct TDirectMigemo
{
    // The engine is opened without a dictionary before the constructor body runs, so the loads
    // below go into it.
    migemo *Engine = migemo_open(nullptr);
    TDirectMigemo(const std::string &folder)
    {
        for (const auto &[kind, name] : {std::pair{MIGEMO_DICTID_MIGEMO, "migemo-dict"},
                                         std::pair{MIGEMO_DICTID_ROMA2HIRA, "roma2hira.dat"},
                                         std::pair{MIGEMO_DICTID_HIRA2KATA, "hira2kata.dat"},
                                         std::pair{MIGEMO_DICTID_HAN2ZEN, "han2zen.dat"}}) {
            const std::string path = folder + "/" + name;
            // Missing files are skipped, so a folder holding only some of the tables is loaded as
            // far as it goes.
            if (fs::exists(path))
                migemo_load(Engine, kind, path.c_str());
        }
    }
    ~TDirectMigemo() { migemo_close(Engine); }
    std::string Query(const std::string &text) const
    {
        // The answer buffer belongs to the library, so it is copied before release; a null answer
        // becomes an empty string.
        unsigned char *answer = migemo_query(Engine, reinterpret_cast<const unsigned char *>(text.c_str()));
        std::string result = answer ? reinterpret_cast<const char *>(answer) : "";
        migemo_release(Engine, answer);
        return result;
    }
};

class TempFolder
{
public:
    TempFolder()
    {
        // The process id and the object's address keep apart parallel test processes and several
        // folders in one test.
        m_path = fs::temp_directory_path() / ("zqmigemo-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    std::string Path() const { return m_path.string(); }

private:
    fs::path m_path;
};

bool SystemDictionaryPresent()
{
    return fs::exists(std::string(TZQCMigemo::SystemDictionaryFolder()) + "/migemo-dict");
}

TEST(ZQCMigemo, SystemEngineGivesWhatTheLibraryGives)
{
    ASSERT_TRUE(SystemDictionaryPresent()) << "cmigemo-common's UTF-8 migemo-dict is missing";
    // With an empty folder, each answer must equal the library's own answer over the system
    // dictionary folder.
    TZQCMigemo engine("");
    ASSERT_TRUE(engine.LibraryLoaded());
    ASSERT_TRUE(engine.IsReady());
    EXPECT_TRUE(engine.MainDictionaryLoaded());
    TDirectMigemo direct(TZQCMigemo::SystemDictionaryFolder());
    for (const char *word : {"kensaku", "ka", "k", "nihongo", "Kensaku", "kensakuSuru", "a.b", "123", "ｘ"}) {
        SCOPED_TRACE(word);
        const std::string expected = direct.Query(word);
        EXPECT_EQ(engine.Query(word), expected);
    }
    const std::string kensaku = engine.Query("kensaku");
    EXPECT_NE(kensaku.find("検索"), std::string::npos) << kensaku;
    EXPECT_EQ(engine.Query(""), "");
}

TEST(ZQCMigemo, FolderWithoutMainDictionaryStillTurnsRomajiIntoKana)
{
    TempFolder folder;
    for (const char *name : {"roma2hira.dat", "hira2kata.dat", "han2zen.dat"})
        fs::copy_file(std::string(TZQCMigemo::SystemDictionaryFolder()) + "/" + name, folder.Path() + "/" + name);
    TZQCMigemo engine(folder.Path());
    ASSERT_TRUE(engine.IsReady());
    EXPECT_FALSE(engine.MainDictionaryLoaded());
    // Left to itself the library would cut the kana apart byte by byte: the answer must be
    // whole characters, a pattern that finds the kana.
    const std::string answer = engine.Query("kensaku");
    EXPECT_NE(answer.find("けんさく"), std::string::npos) << answer;
    EXPECT_NE(answer.find("ケンサク"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("検索"), std::string::npos) << answer;
    TSecondAWKStr expression;
    ASSERT_NO_THROW(expression.SetRegExp(answer)) << answer;
    // Match gives a 1-based start and a byte length: "x " takes two bytes, so ケンサク starts at 3 and
    // spans 12 bytes.
    EXPECT_EQ(expression.Match("x ケンサク"), std::make_pair(3, 12));
}

TEST(ZQCMigemo, FolderWithoutAnythingOpensTheSystemLibraryWithNoDictionary)
{
    TempFolder folder;
    // An empty folder still yields a ready engine, and its answer must equal the library's answer
    // over that same folder.
    TZQCMigemo engine(folder.Path());
    ASSERT_TRUE(engine.IsReady());
    EXPECT_FALSE(engine.MainDictionaryLoaded());
    // No romaji table either: the library gives back the text itself.
    EXPECT_EQ(engine.Query("kensaku"), TDirectMigemo(folder.Path()).Query("kensaku"));
}

TEST(ZQCMigemo, LibraryInTheFolderThatIsNoLibraryLeavesTheEngineAbsent)
{
    TempFolder folder;
    // A library file in the folder is used in place of the system one. When it fails to load there
    // is no fallback: the engine refuses dictionaries and answers empty.
    std::ofstream(folder.Path() + "/libmigemo.so.1") << "not a shared object\n";
    fs::copy_file(std::string(TZQCMigemo::SystemDictionaryFolder()) + "/roma2hira.dat", folder.Path() + "/roma2hira.dat");
    TZQCMigemo engine(folder.Path());
    EXPECT_FALSE(engine.LibraryLoaded());
    EXPECT_FALSE(engine.IsReady());
    EXPECT_FALSE(engine.LoadDictionary(TZQCMigemo::RomajiToHiragana, folder.Path() + "/roma2hira.dat"));
    EXPECT_EQ(engine.Query("kensaku"), "");
}

TEST(ZQCMigemo, LibraryInTheFolderIsTheOneLoaded)
{
    TempFolder folder;
    // The system's library under the folder's name: loaded from there, so it works.
    fs::copy_file(fs::canonical("/usr/lib/x86_64-linux-gnu/libmigemo.so.1"), folder.Path() + "/libmigemo.so.1");
    fs::copy_file(std::string(TZQCMigemo::SystemDictionaryFolder()) + "/roma2hira.dat", folder.Path() + "/roma2hira.dat");
    // canonical resolves the system path to the real file, so a real file is copied rather than a
    // link. The copied romaji table gives か for ka.
    TZQCMigemo engine(folder.Path());
    ASSERT_TRUE(engine.IsReady());
    EXPECT_NE(engine.Query("ka").find("か"), std::string::npos);
}

TEST(ZQCMigemo, ShiftJisDictionaryAnswerComesBackAsUtf8)
{
    // A Shift_JIS main dictionary of one word: "kensaku" -> 検索 (Shift_JIS 8C 9F 8D F5).
    TempFolder folder;
    // The stream is opened in binary mode so that the bytes stay as written. The answer must still
    // come back in UTF-8.
    std::ofstream(folder.Path() + "/migemo-dict", std::ios::binary) << "kensaku\t\x8c\x9f\x8d\xf5\n";
    TZQCMigemo engine(folder.Path());
    ASSERT_TRUE(engine.MainDictionaryLoaded());
    const std::string answer = engine.Query("kensaku");
    EXPECT_NE(answer.find("検索"), std::string::npos) << answer;
}

} // namespace
