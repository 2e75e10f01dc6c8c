/*
 * Runs the command-line program's search verb as a child process against files written into the
 * running test's settings root, and checks its exit code and output. Each match prints one line
 * holding the line number, the start and end offsets and the whole line, separated by tabs. Exit 0
 * means matches, 1 means none and 2 means an error. Offsets count three bytes per Japanese
 * character here and two for every line break.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codepage.h"
#include "runprocess.h"
#include "testhome.h"
#include "testpaths.h"

namespace {

namespace fs = std::filesystem;

class SearchCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TestHome() is a fresh folder for each test and is removed after it, so files/ starts
        // empty every time.
        m_dir = fs::path(TestHome()) / "files";
        fs::create_directories(m_dir);
    }

    std::string Write(const std::string &name, const std::string &bytes)
    {
        const fs::path path = m_dir / name;
        // Binary mode keeps the bytes as given: LF line ends stay LF and CP932 text is not
        // converted on the way out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    void WriteSetting(const std::string &name, const std::string &bytes)
    {
        // The child inherits TESSARIN_HOME, so this is the Setting folder it reads Douitu.ini and
        // Setting.ini from.
        fs::create_directories(fs::path(TestHome()) / "Setting");
        std::ofstream(fs::path(TestHome()) / "Setting" / name, std::ios::binary) << bytes;
    }

    static TProcessResult Search(std::vector<std::string> args)
    {
        // The program path comes from CTest's environment. The verb follows it, then the caller's
        // file, pattern and options.
        args.insert(args.begin(), {TestPath("TESSARIN_CLI_PATH"), "search"});
        return RunProcess(args);
    }

    fs::path m_dir;
};

TEST_F(SearchCommand, ListsEveryMatchWithLineOffsetsAndText)
{
    // LF in the file; the offsets count the CR LF the searches join lines with.
    const std::string file = Write("a.iss", "[Setup]\nAppName=Abc\n\nabc; ABC abcd\n");
    struct Case {
        std::vector<std::string> Options;
        std::string Pattern;
        int Exit;
        std::string Out;
    };
    const Case cases[] = {
        {{}, "abc", 0, "3\t24\t27\tabc; ABC abcd\n3\t33\t36\tabc; ABC abcd\n"},
        {{"--ignore-case"}, "abc", 0,
         "1\t17\t20\tAppName=Abc\n3\t24\t27\tabc; ABC abcd\n3\t29\t32\tabc; ABC abcd\n3\t33\t36\tabc; ABC abcd\n"},
        {{"--ignore-case", "--word"}, "abc", 0,
         "1\t17\t20\tAppName=Abc\n3\t24\t27\tabc; ABC abcd\n3\t29\t32\tabc; ABC abcd\n"},
        {{"--regex"}, "^\\[|e\\]$", 0, "0\t0\t1\t[Setup]\n"}, // "p]" ends the line, not "e]"
        {{"--regex"}, "Name=\\w+\\r\\n\\r\\n", 0, "1\t12\t24\tAppName=Abc\n"},
        {{"--regex"}, "^$", 0, "2\t22\t22\t\n4\t39\t39\t\n"},
        {{}, "a.c", 1, ""},                      // plain text unless --regex
        {{"--fuzzy"}, "ＡＰＰ", 0, "1\t9\t12\tAppName=Abc\n"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args{file, c.Pattern};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        const auto r = Search(args);
        EXPECT_EQ(r.exitCode, c.Exit) << c.Pattern << '\n' << r.err;
        EXPECT_EQ(r.out, c.Out) << c.Pattern;
    }
}

TEST_F(SearchCommand, ReadsAnyEncodingAndStepsByCharacters)
{
    const auto sjis = EncodeCodePage("検索と置換\r\n全文検索\r\n", "CP932");
    ASSERT_TRUE(sjis);
    const std::string file = Write("sjis.txt", *sjis);
    auto r = Search({file, "検索"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0\t0\t6\t検索と置換\n1\t23\t29\t全文検索\n");
    // Empty matches advance one character (three bytes here), never into a character.
    r = Search({file, "x*", "--regex"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("0\t3\t3\t"), std::string::npos);
    EXPECT_EQ(r.out.find("0\t1\t1\t"), std::string::npos);
    EXPECT_NE(r.out.find("1\t17\t17\t"), std::string::npos); // the CR LF is stepped over whole
    EXPECT_EQ(r.out.find("0\t16\t16\t"), std::string::npos);
}

TEST_F(SearchCommand, SynonymsFromTheSettingsFolder)
{
    const std::string file = Write("s.iss", "Source: a.exe; DestDir: {app}\nインストール先\n");
    EXPECT_EQ(Search({file, "導入先", "--synonym"}).exitCode, 1); // no Douitu.ini: the word alone
    // Each line is a comma-separated group. The test relies on 導入 reaching インストール and 元 reaching
    // Source.
    WriteSetting("Douitu.ini", "導入,インストール,セットアップ\nSource,元\n");
    auto r = Search({file, "導入先", "--synonym"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "1\t31\t52\tインストール先\n");
    r = Search({file, "元:", "--synonym"}); // the literal text, its synonyms too
    EXPECT_EQ(r.out, "0\t0\t7\tSource: a.exe; DestDir: {app}\n");
    // Without --synonym the same pattern again finds nothing, even though Douitu.ini is now
    // present.
    EXPECT_EQ(Search({file, "導入先"}).exitCode, 1);
}

TEST_F(SearchCommand, Errors)
{
    const std::string file = Write("e.iss", "abc\n");
    auto r = Search({file, "(ab", "--regex"});
    EXPECT_EQ(r.exitCode, 2);
    // The regex error goes to standard error in Japanese, and nothing reaches standard output.
    EXPECT_NE(r.err.find("右(閉じ)括弧が必要です"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // Exit 2 also covers a missing file, a missing pattern, an empty pattern and an unknown
    // option.
    EXPECT_EQ(Search({(m_dir / "missing.iss").string(), "a"}).exitCode, 2);
    EXPECT_EQ(Search({file}).exitCode, 2);
    EXPECT_EQ(Search({file, ""}).exitCode, 2);
    EXPECT_EQ(Search({file, "a", "--nothing"}).exitCode, 2);
}

TEST_F(SearchCommand, Migemo)
{
    const std::string file = Write("m.iss", "; 全文検索の設定\n");
    // With no MigemoDir set, the program must find Migemo on its own. "kensaku" reaches "検索",
    // which starts at byte 8, after "; " and "全文".
    auto r = Search({file, "kensaku", "--migemo"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0\t8\t14\t; 全文検索の設定\n");
    // A MigemoDir whose library is no library: Migemo is unavailable.
    const fs::path dir = m_dir / "migemo";
    fs::create_directories(dir);
    std::ofstream(dir / "libmigemo.so.1") << "not a library";
    // Setting.ini is written with CR LF line ends. Its [Tessarin] section names the folder holding
    // the fake libmigemo.so.1.
    WriteSetting("Setting.ini", "[Tessarin]\r\nMigemoDir=" + dir.string() + "\r\n");
    r = Search({file, "kensaku", "--migemo"});
    EXPECT_EQ(r.exitCode, 2);
    // A library that cannot be loaded is an error naming Migemo, not a quiet plain search.
    EXPECT_NE(r.err.find("Migemo"), std::string::npos) << r.err;
}

} // namespace
