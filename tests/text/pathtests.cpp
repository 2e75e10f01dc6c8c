/*
 * Tests the path helpers: file masks and mask lists, normalizing and resolving native paths, and
 * turning script (Windows-form) paths into native ones through the Wine prefix and back. They also
 * check how PathForScript writes a file's path relative to SourceDir or the document. The
 * PathsOnDisk fixture gives each test its own temporary folder for the checks that need real
 * files: stored spellings, file times and temporary files. Tests that set WINEPREFIX, HOME or
 * TMPDIR unset or restore them before returning, because the results shown depend on those
 * variables.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "filemask.h"
#include "paths.h"
#include "scriptpath.h"
#include "tempfile.h"

namespace fs = std::filesystem;

namespace {

TEST(FileMask, SinglePassWithoutBacktracking)
{
    struct TCase
    {
        const char *Name;
        const char *Mask;
        bool Match;
    };
    // "*" ends at the first place where the rest of the mask can start and is never retried. So
    // "A.B.ISS" fails "*.ISS" (the star stops at the first dot), while "X.Y.Z" passes "*.*". An
    // empty mask matches any name.
    const TCase cases[] = {
        {"A.ISS", "*.ISS", true},     {"A.ISSX", "*.ISS", false},   {"A.B.ISS", "*.ISS", false},
        {"ABC", "A*", true},          {"A", "?", true},             {"AB", "?", false},
        {"ANY", "", true},            {"X.Y.Z", "*.*", true},       {"A.ISS", "A.ISS", true},
        {"A.ISS", "A.IS", false},     {"AXC", "A?C", true},         {"AC", "A?C", false},
        {"表示.ISS", "??.ISS", true}, // "?" takes a character, not a byte
        {"ABC", "*C", true},          {"ABD", "*C", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchFileMask(c.Name, c.Mask), c.Match) << c.Name << " / " << c.Mask;
}

// Lists split at ";" with no trimming, so " *.isl" keeps its blank and fails. Case is ignored
// beyond ASCII too (Ä against ä).
TEST(FileMask, ListsIgnoreCaseAndKeepBlanks)
{
    EXPECT_TRUE(MatchFileMasks("/work/x.isl", "*.iss;*.isl"));
    EXPECT_FALSE(MatchFileMasks("/work/x.isl", "*.iss; *.isl"));
    EXPECT_TRUE(MatchFileMasks("/work/Setup.ISS", "*.iss"));
    EXPECT_TRUE(MatchFileMasks("/work/ÄRGER.txt", "ärger.*"));
    // An empty list matches everything, unlike the list ";" below, whose pieces are both empty.
    EXPECT_TRUE(MatchFileMasks("/work/anything", ""));
    // Empty pieces match nothing: the file panel's default list ends in ";".
    EXPECT_FALSE(MatchFileMasks("/work/readme.txt", "*.iss;*.isl;*.isi;"));
    EXPECT_TRUE(MatchFileMasks("/work/x.isi", "*.iss;*.isl;*.isi;"));
    EXPECT_FALSE(MatchFileMasks("/work/readme.txt", "*.iss;;*.isl"));
    EXPECT_FALSE(MatchFileMasks("/work/readme.txt", ";"));
    // Only the file name is matched, not the folders.
    EXPECT_FALSE(MatchFileMasks("/work/a.iss/readme", "*.iss"));
}

// A ".." at the root is dropped, but a leading ".." of a relative path is kept. Doubled and
// trailing slashes go.
TEST(Paths, NormalizeAndResolve)
{
    EXPECT_EQ(NormalizePath("/a/b/../c/./d"), "/a/c/d");
    EXPECT_EQ(NormalizePath("/a//b/"), "/a/b");
    EXPECT_EQ(NormalizePath("/../a"), "/a");
    EXPECT_EQ(NormalizePath("../a/./b/.."), "../a");
    EXPECT_EQ(NormalizePath("/"), "/");
    // A folder named with a character whose Shift_JIS form ends in 0x5C stays one component.
    EXPECT_EQ(NormalizePath("/データ/表示/../x"), "/データ/x");

    // A base without a trailing slash is taken as a file, so its folder is used. A base with one
    // is the folder itself. An absolute second path ignores the base but is still normalized.
    EXPECT_EQ(AbsolutePath("/work/s.iss", "files/../bin/a.exe"), "/work/bin/a.exe");
    EXPECT_EQ(AbsolutePath("/work/out/", "a.exe"), "/work/out/a.exe");
    EXPECT_EQ(AbsolutePath("/work/s.iss", "/opt/./a"), "/opt/a");

    EXPECT_EQ(IncludeLeadingSlash("a"), "/a");
    EXPECT_EQ(IncludeLeadingSlash(""), "");
    // Only one slash is removed, so "//a" keeps one.
    EXPECT_EQ(ExcludeLeadingSlash("//a"), "/a");
    EXPECT_EQ(IncludeTrailingSlash("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingSlash("/a/"), "/a/");
    EXPECT_EQ(IncludeTrailingSlash(""), "");
}

TEST(Paths, ScriptPathsAndWindowsForm)
{
    ::setenv("WINEPREFIX", "/home/u/.wine-x/", 1);
    // "Z:" is the root. Other letters map to drive_<letter> under WINEPREFIX, whose trailing slash
    // is not doubled.
    EXPECT_EQ(ScriptPathToNative("Z:\\src\\a.exe"), "/src/a.exe");
    EXPECT_EQ(ScriptPathToNative("z:"), "/");
    EXPECT_EQ(ScriptPathToNative("C:\\Program Files\\x"), "/home/u/.wine-x/drive_c/Program Files/x");
    EXPECT_EQ(ScriptPathToNative("files\\表示\\a.txt"), "files/表示/a.txt");
    ::unsetenv("WINEPREFIX");
    // Without WINEPREFIX the prefix is .wine under HOME. HOME is saved first and put back
    // afterwards so later tests see the original.
    const char *home = std::getenv("HOME");
    const std::string oldHome = home ? home : "";
    ::setenv("HOME", "/home/v", 1);
    EXPECT_EQ(ScriptPathToNative("D:\\x"), "/home/v/.wine/drive_d/x");
    if (home)
        ::setenv("HOME", oldHome.c_str(), 1);
    else
        ::unsetenv("HOME");

    EXPECT_EQ(NativeToWindowsPath("/work/a b/s.iss"), "Z:\\work\\a b\\s.iss");
    EXPECT_EQ(NativeToWindowsPath("rel/s.iss"), "rel\\s.iss");
}

TEST(Paths, PathForScriptTable)
{
    ::setenv("WINEPREFIX", "/home/u/.wine-x", 1);
    struct TCase
    {
        const char *File;
        const char *SourceDir;
        const char *Document;
        const char *Expected;
    };
    // The base is SourceDir when it has a drive (trimmed, with its stored spelling), otherwise the
    // document's folder. A relative path is written only when file and base are on the same Wine
    // drive, otherwise the full Z: form. Example: a.dll in drive_c/lib with SourceDir C:\src gives
    // base drive_c/src on drive c, so the result is ..\lib\a.dll. drive_cx is no drive folder, so
    // it lies on Z:.
    const TCase cases[] = {
        {"/work/proj/bin/a.exe", "", "/work/proj/s.iss", "bin\\a.exe"},
        {"/work/other/a.exe", "", "/work/proj/s.iss", "..\\other\\a.exe"},
        {"/a.exe", "", "/work/proj/s.iss", "..\\..\\a.exe"},
        // Folders are compared as whole names, not as text prefixes.
        {"/work/proj/a", "", "/work/pro/s.iss", "..\\proj\\a"},
        {"/work/表示/a.txt", "", "/work/s.iss", "表示\\a.txt"},
        {"/work/proj/./x/../a.exe", "", "/work/proj/s.iss", "a.exe"},
        // SourceDir, trimmed, wins over the document's folder.
        {"/work/proj/a.exe", "Z:\\work\\proj\\bin", "/elsewhere/s.iss", "..\\a.exe"},
        {"/work/proj/a.exe", "  z:\\work\\\t", "/elsewhere/s.iss", "proj\\a.exe"},
        {"/work/proj/a.exe", "Z:\\work\\proj\\bin", "", "..\\a.exe"},
        // No base with a drive: the full form.
        {"/work/proj/a.exe", "", "", "Z:\\work\\proj\\a.exe"},
        {"/work/proj/a.exe", "files", "/work/proj/s.iss", "Z:\\work\\proj\\a.exe"},
        {"/work/proj/a.exe", "..\\proj", "/work/proj/s.iss", "Z:\\work\\proj\\a.exe"},
        // Wine drives: a relative path never crosses from one to another.
        {"/home/u/.wine-x/drive_c/x/a.exe", "", "/work/s.iss", "Z:\\home\\u\\.wine-x\\drive_c\\x\\a.exe"},
        {"/home/u/.wine-x/drive_c/lib/a.dll", "C:\\src", "/work/s.iss", "..\\lib\\a.dll"},
        {"/home/u/.wine-x/drive_c/lib/a.dll", "", "/home/u/.wine-x/drive_c/s.iss", "lib\\a.dll"},
        {"/work/a.exe", "C:\\src", "/work/s.iss", "Z:\\work\\a.exe"},
        {"/home/u/.wine-x/drive_cx/a.exe", "", "/home/u/.wine-x/s.iss", "drive_cx\\a.exe"},
        {"/home/u/.wine-x/drive_d/a.exe", "", "/home/u/.wine-x/drive_c/s.iss", "Z:\\home\\u\\.wine-x\\drive_d\\a.exe"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathForScript(c.File, c.SourceDir, c.Document), c.Expected)
            << c.File << " | " << c.SourceDir << " | " << c.Document;
    // The prefix folder itself lies on drive z.
    EXPECT_EQ(WineDriveOf("/home/u/.wine-x/drive_c"), 'c');
    EXPECT_EQ(WineDriveOf("/home/u/.wine-x"), 'z');
    ::unsetenv("WINEPREFIX");
}

class PathsOnDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's and creates the folder, so each test gets a folder no other run
        // shares. TearDown removes it with everything in it.
        std::string pattern = (fs::temp_directory_path() / "tessarin-path-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(PathsOnDisk, LongPathNameGivesTheStoredSpelling)
{
    fs::create_directories(m_dir / "Setup Files" / "Bin");
    std::ofstream(m_dir / "Setup Files" / "Bin" / "App.exe") << "x";
    const std::string base = m_dir.string();
    // Each existing component takes the spelling stored on disk, matched ignoring case, and "." is
    // dropped.
    EXPECT_EQ(LongPathName(base + "/setup files/./BIN/app.EXE"), base + "/Setup Files/Bin/App.exe");
    // From the first missing component on, the rest stays as given.
    EXPECT_EQ(LongPathName(base + "/setup files/Missing/../x/bin"), base + "/Setup Files/x/bin");
    // Two spellings on disk: no guess.
    fs::create_directories(m_dir / "a");
    fs::create_directories(m_dir / "A");
    // "a" and "A" both exist, so "a" is left as given.
    EXPECT_EQ(LongPathName(base + "/a/x"), base + "/a/x");
    const fs::path cwd = fs::current_path();
    // A relative name is resolved against the current folder. The old one is restored before the
    // fixture deletes this one.
    fs::current_path(m_dir);
    EXPECT_EQ(LongPathName("setup files"), base + "/Setup Files");
    fs::current_path(cwd);
}

TEST_F(PathsOnDisk, PathForScriptTakesTheStoredSpellingOfSourceDir)
{
    fs::create_directories(m_dir / "Src" / "Bin");
    // SourceDir spells the folder "SRC" while disk has "Src". The stored spelling is used, so the
    // file falls inside it and gets a relative path.
    const std::string sourceDir = NativeToWindowsPath(m_dir.string()) + "\\SRC";
    EXPECT_EQ(PathForScript((m_dir / "Src" / "Bin" / "a.exe").string(), sourceDir, ""), "Bin\\a.exe");
}

TEST_F(PathsOnDisk, FileDateTimeIsLocalDays)
{
    const auto file = m_dir / "f.txt";
    std::ofstream(file) << "x";
    // 2024-01-02 03:04:05 UTC.
    const time_t when = 1704164645;
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    // Access and modification times are both set to the same second.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    std::tm local {};
    localtime_r(&when, &local);
    // 45293 whole days plus the time of day shifted by the local UTC offset, as a fraction of
    // 86400 seconds. For example at UTC+1 the fraction is (11045 + 3600) / 86400 ≈ 0.1695.
    const double expected = 45293.0 + (3 * 3600 + 4 * 60 + 5 + local.tm_gmtoff) / 86400.0;
    EXPECT_NEAR(FileDateTime(file.string()), expected, 1e-6);
    // A file that does not exist gives 0.0.
    EXPECT_EQ(FileDateTime((m_dir / "missing").string()), 0.0);
}

TEST_F(PathsOnDisk, TempFilesAreCreatedAndUnique)
{
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        // The name starts with "tmp", ends in the given extension and is created on disk as it is
        // handed out. That is why 20 calls give 20 different names.
        const auto name = TempFileNameIn(m_dir.string(), ".iss");
        ASSERT_TRUE(name);
        EXPECT_TRUE(fs::exists(*name)) << "the name is taken when it is handed out";
        EXPECT_EQ(fs::path(*name).parent_path(), m_dir);
        EXPECT_EQ(fs::path(*name).extension(), ".iss");
        EXPECT_EQ(fs::path(*name).filename().string().rfind("tmp", 0), 0u);
        names.insert(*name);
    }
    EXPECT_EQ(names.size(), 20u);

    ::setenv("TMPDIR", m_dir.c_str(), 1);
    const auto system = TempFileName(".txt");
    ::unsetenv("TMPDIR");
    ASSERT_TRUE(system);
    EXPECT_EQ(fs::path(*system).parent_path(), m_dir);

    int error = 0;
    // A missing folder gives no name, and the errno value ENOENT comes back through the optional
    // error pointer.
    EXPECT_FALSE(TempFileNameIn((m_dir / "missing").string(), ".x", &error));
    EXPECT_EQ(error, ENOENT);
}

} // namespace
