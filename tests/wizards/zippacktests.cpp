#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "linelist.h"
#include "runprocess.h"
#include "standininstallation.h"
#include "testhome.h"
#include "testpaths.h"
#include "windowsmask.h"
#include "zippack.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// The member names of an archive as libzip reads them, in archive order.
std::vector<std::string> ZipNames(const fs::path &zip)
{
    std::vector<std::string> names;
    int error = 0;
    zip_t *archive = zip_open(zip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    EXPECT_NE(archive, nullptr) << zip << " error " << error;
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS));
    zip_close(archive);
    return names;
}

std::string ZipMember(const fs::path &zip, const std::string &name)
{
    int error = 0;
    zip_t *archive = zip_open(zip.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return "<no archive>";
    std::string bytes;
    if (zip_file_t *file = zip_fopen(archive, name.c_str(), 0)) {
        char buffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<size_t>(n));
        zip_fclose(file);
    } else {
        bytes = "<no member>";
    }
    zip_close(archive);
    return bytes;
}

// Each central directory record's name with its general-purpose flags and method, read from
// the bytes (a peer that does not go through libzip).
struct TRawEntry
{
    std::string Name;
    uint16_t Flags = 0;
    uint16_t Method = 0;
};

std::vector<TRawEntry> RawCentralDirectory(const fs::path &zip)
{
    const std::string bytes = ReadBytes(zip);
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    std::vector<TRawEntry> entries;
    const size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos)
        return entries;
    size_t at = u32(end + 16);
    for (uint16_t i = 0; i < u16(end + 10) && at + 46 <= bytes.size(); ++i) {
        const size_t nameLength = u16(at + 28);
        entries.push_back({bytes.substr(at + 46, nameLength), u16(at + 8), u16(at + 10)});
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return entries;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// unzip as a peer reader: its list of names and its integrity test.
std::vector<std::string> UnzipNames(const fs::path &zip)
{
    const auto listing = RunProcess({"unzip", "-Z1", zip.string()});
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t end; (end = listing.out.find('\n', start)) != std::string::npos; start = end + 1)
        names.push_back(listing.out.substr(start, end - start));
    return names;
}

// A project folder with one generated tree that every case packs from.
class ZipPack : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::path(TestHome()) / "zip";
        m_project = m_root / "proj";
        WriteBytes(m_project / "bin" / "a.exe", "exe");
        WriteBytes(m_project / "bin" / "sub" / "b.dll", "dll");
        WriteBytes(m_project / "bin" / "sub" / "deeper" / "c.dat", "dat");
        WriteBytes(m_project / "docs" / "a.b.txt", "ab");
        WriteBytes(m_project / "docs" / "UPPER.TXT", "upper");
        WriteBytes(m_project / "docs" / "x.md", "md");
        WriteBytes(m_project / "docs" / "sub" / "inner.txt", "inner");
        WriteBytes(m_project / "docs" / "txtdir.txt" / "z.md", "z");
        WriteBytes(m_project / "readme.md", "readme");
        WriteBytes(m_project / "shared" / "one.txt", "first");
        WriteBytes(m_project / "other" / "one.txt", "second");
        WriteBytes(m_root / "abs" / "z.txt", "absolute");
        m_script = m_project / "app.iss";
        m_zip = m_root / "out" / "pkg.zip";
        fs::create_directories(m_zip.parent_path());
    }

    // Packs the script text into m_zip; the lines logged come back in log.
    bool Pack(const std::string &text, std::vector<std::string> &log)
    {
        const TZipPackage package = TZipPackage::FromText(TStringLineList(text), m_script.string());
        TZipPackProgress progress;
        progress.Log = [&](const std::string &line) { log.push_back(line); };
        return package.Pack(m_zip.string(), progress);
    }

    fs::path m_root, m_project, m_script, m_zip;
};

TEST_F(ZipPack, LaysOutWhatTheInstallerPutsBelowApp)
{
    const std::string zFile = "Z:" + (m_root / "abs" / "z.txt").string();
    struct TCase
    {
        std::string Text;
        std::vector<std::string> Names; // besides "app/"
        std::vector<std::string> Log;
    };
    const TCase cases[] = {
        // A folder with its subfolders (their names match "*").
        {"[Files]\nSource: \"bin\\*\"; DestDir: \"{app}\\bin\"\n",
         {"app/bin/", "app/bin/a.exe", "app/bin/sub/", "app/bin/sub/b.dll", "app/bin/sub/deeper/",
          "app/bin/sub/deeper/c.dat"},
         {}},
        {"[Files]\nSource: \"readme.md\"; DestDir: \"{app}\"; DestName: \"readme.txt\"\n", {"app/readme.txt"}, {}},
        {"[Dirs]\nName: \"{app}\\data\"\n", {"app/data/"}, {}},
        {"[Setup]\nAppName=x\n", {}, {}},
        // "*" runs past dots and letters match in any case; a subfolder is entered only
        // when its own name matches.
        {"[Files]\nSource: \"docs\\*.txt\"; DestDir: \"{app}\\d\"\n",
         {"app/d/", "app/d/a.b.txt", "app/d/txtdir.txt/", "app/d/UPPER.TXT"},
         {}},
        // recursesubdirs: every subfolder is entered, the mask taking file names only.
        {"[Files]\nSource: \"docs\\*.txt\"; DestDir: \"{app}\\d\"; Flags: ignoreversion recursesubdirs\n",
         {"app/d/", "app/d/a.b.txt", "app/d/sub/", "app/d/sub/inner.txt", "app/d/txtdir.txt/", "app/d/UPPER.TXT"},
         {}},
        // A missing file and a missing folder: logged, the target folder made all the same.
        {"[Files]\nSource: \"nothere.txt\"; DestDir: \"{app}\"\nSource: \"nodir\\*.dll\"; DestDir: \"{app}\\x\"\n"
         "Source: \"readme.md\"; DestDir: \"{app}\"\n",
         {"app/x/", "app/readme.md"},
         {"コピー失敗: nothere.txt", "コピー失敗: nodir\\*.dll"}},
        {"[Files]\nSource: \"" + zFile + "\"; DestDir: \"{app}\"\n", {"app/z.txt"}, {}},
        // Other constants are left out silently.
        {"[Files]\nSource: \"readme.md\"; DestDir: \"{sys}\"\n[Dirs]\nName: \"{commonappdata}\\x\"\n", {}, {}},
        // Leaving {app} by DestDir or DestName is skipped with a line.
        {"[Files]\nSource: \"readme.md\"; DestDir: \"{app}\\..\\x\"\n"
         "Source: \"readme.md\"; DestDir: \"{app}\\a\"; DestName: \"..\\..\\evil.txt\"\n"
         "Source: \"readme.md\"; DestDir: \"{app}\\a\"; DestName: \"..\\up.txt\"\n",
         {"app/a/", "app/up.txt"},
         {"{app}の外を指すため出力しませんでした: readme.md", "{app}の外を指すため出力しませんでした: readme.md"}},
        // A later copy to the same name replaces the earlier (checked by content below).
        {"[Files]\nSource: \"shared\\one.txt\"; DestDir: \"{app}\"\nSource: \"other\\one.txt\"; DestDir: \"{app}\"\n",
         {"app/one.txt"},
         {}},
        // Quotes removed, blanks trimmed, {APP} in any case, a source spelled in another case
        // found on disk; a folder named in two cases is one folder.
        {"[Files]\nSource: \" READ\"\"ME.md \"; DestDir: \"{APP}\\Docs\"\n"
         "Source: \"BIN\\A.EXE\"; DestDir: \"{app}\\DOCS\"\n",
         {"app/Docs/", "app/Docs/README.md", "app/Docs/A.EXE"},
         {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        std::vector<std::string> log;
        ASSERT_TRUE(Pack(c.Text, log));
        std::vector<std::string> expected = c.Names;
        expected.insert(expected.begin(), "app/");
        EXPECT_EQ(Sorted(ZipNames(m_zip)), Sorted(expected));
        EXPECT_EQ(Sorted(UnzipNames(m_zip)), Sorted(expected));
        EXPECT_EQ(RunProcess({"unzip", "-tq", m_zip.string()}).exitCode, 0);
        EXPECT_EQ(log, c.Log);
        for (const TRawEntry &entry : RawCentralDirectory(m_zip))
            if (entry.Name.back() != '/')
                EXPECT_EQ(entry.Method, ZIP_CM_DEFLATE) << entry.Name;
    }
    EXPECT_EQ(ZipMember(m_zip, "app/Docs/README.md"), "readme");
    std::vector<std::string> log;
    ASSERT_TRUE(Pack(cases[10].Text, log));
    EXPECT_EQ(ZipMember(m_zip, "app/one.txt"), "second");
}

TEST(WindowsMask, MatchesAsTheFileSearchDoes)
{
    struct TCase
    {
        const char *Mask, *Name;
        bool Match;
    };
    const TCase cases[] = {
        {"*.txt", "a.b.txt", true},   {"*.txt", "UPPER.TXT", true}, {"*.txt", "a.txt.bak", false},
        {"*.*", "noext", true},       {"*", ".hidden", true},       {"?.md", "x.md", true},
        {"?.md", "xy.md", false},     {"?.md", "日.md", true},      {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},   {"", "", true},               {"*x", "", false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(MatchWindowsMask(c.Mask, c.Name), c.Match) << c.Mask << " " << c.Name;
}

// A project whose script is read by tessarin-cli from its file.
class ZipVerb : public ZipPack
{
protected:
    TProcessResult Cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), TestPath("TESSARIN_CLI_PATH"));
        return RunProcess(args);
    }
};

TEST_F(ZipVerb, JapaneseNamesFromAShiftJisScriptAreMarkedUtf8)
{
    // 日本語\ファイル.txt in Shift_JIS.
    const std::string folder = "\x93\xfa\x96\x7b\x8c\xea", file = "\x83\x74\x83\x40\x83\x43\x83\x8b.txt";
    WriteBytes(m_project / "日本語" / "ファイル.txt", "jp");
    WriteBytes(m_script, "[Files]\r\nSource: \"" + folder + "\\" + file + "\"; DestDir: \"{app}\\" + folder +
                             "\"\r\nSource: readme.md; DestDir: {app}\r\n");
    const auto r = Cli({"zip", m_script.string(), m_zip.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> expected{"app/", "app/日本語/", "app/日本語/ファイル.txt", "app/readme.md"};
    EXPECT_EQ(ZipNames(m_zip), expected);
    EXPECT_EQ(ZipMember(m_zip, "app/日本語/ファイル.txt"), "jp");
    for (const TRawEntry &entry : RawCentralDirectory(m_zip)) {
        const bool ascii = std::all_of(entry.Name.begin(), entry.Name.end(), [](char c) { return c >= 0; });
        // Bit 11: the names are UTF-8, not CP437.
        EXPECT_EQ((entry.Flags & 0x800) != 0, !ascii) << entry.Name;
    }
    EXPECT_EQ(Sorted(UnzipNames(m_zip)), Sorted(expected));
}

TEST_F(ZipVerb, ExitsAndLogLines)
{
    WriteBytes(m_script, "[Files]\r\nSource: nothere.txt; DestDir: {app}\r\nSource: readme.md; DestDir: {app}\r\n");
    // A line logged: the archive holds everything else, the exit says so.
    auto r = Cli({"zip", m_script.string(), m_zip.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "コピー失敗: nothere.txt\n");
    EXPECT_EQ(ZipNames(m_zip), (std::vector<std::string>{"app/", "app/readme.md"}));

    WriteBytes(m_zip, "earlier");
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"zip"}, {"zip", m_script.string()}, {"zip", m_script.string(), m_zip.string(), "x"}}) {
        r = Cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.size();
        EXPECT_TRUE(Contains(r.err, "usage")) << r.err;
    }
    r = Cli({"zip", (m_project / "absent.iss").string(), m_zip.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Contains(r.err, "absent.iss")) << r.err;
    // The target's folder is missing: reported with the target and the reason.
    r = Cli({"zip", m_script.string(), (m_root / "nofolder" / "p.zip").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Contains(r.err, "ZIP出力に失敗しました: " + (m_root / "nofolder" / "p.zip").string())) << r.err;
    EXPECT_EQ(ReadBytes(m_zip), "earlier");
    EXPECT_EQ(r.out, "");
}

TEST_F(ZipVerb, AFailedWriteLeavesTheEarlierArchiveAndNoTemporaryFile)
{
    // Incompressible bytes well above the file-size limit the child gets.
    std::string noise(1 << 20, '\0');
    std::mt19937 random(7);
    for (char &c : noise)
        c = static_cast<char>(random());
    WriteBytes(m_project / "big.bin", noise);
    WriteBytes(m_script, "[Files]\r\nSource: big.bin; DestDir: {app}\r\n");
    WriteBytes(m_zip, "earlier archive");
    // A folder of the name a staging folder would have is none of the tool's business.
    const fs::path staging = fs::temp_directory_path() / ("zipstage" + std::to_string(::getpid()));
    WriteBytes(staging / "mine.txt", "keep");
    const fs::path stagingScript = m_project / (staging.filename().string() + ".iss");
    fs::copy_file(m_script, stagingScript);

    const std::string command = "trap '' XFSZ; ulimit -f 64; exec \"$0\" zip \"$1\" \"$2\"";
    const auto r = RunProcess({"sh", "-c", command, TestPath("TESSARIN_CLI_PATH"), stagingScript.string(),
                               m_zip.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Contains(r.err, "ZIP出力に失敗しました: " + m_zip.string())) << r.err;
    EXPECT_EQ(ReadBytes(m_zip), "earlier archive");
    std::vector<std::string> left;
    for (const auto &entry : fs::directory_iterator(m_zip.parent_path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"pkg.zip"});

    // Without the limit the same packing replaces the earlier archive.
    const auto ok = RunProcess({TestPath("TESSARIN_CLI_PATH"), "zip", stagingScript.string(), m_zip.string()});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(ZipMember(m_zip, staging.filename().string() + "/big.bin"), noise);
    EXPECT_EQ(ReadBytes(staging / "mine.txt"), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(staging), fs::directory_iterator()), 1);
    fs::remove_all(staging);
}

// tessarin-cli build packs once per RovIdurEdeDeploy target after the stand-in compiler ran.
TEST_F(ZipVerb, BuildPacksEachTarget)
{
    const TStandInInstallation install = LayOutStandInInstallation(m_root / "inno");
    WriteBytes(fs::path(TestHome()) / "Setting" / "Setting.ini", "[InnoSetup]\r\nISCC=" + install.Iscc.string() + "\r\n");
    WriteBytes(m_script, "[Setup]\r\nAppName=x\r\n[Files]\r\nSource: readme.md; DestDir: {app}\r\n"
                         "[Tessarin]\r\nRovIdurEde=yes\r\nRovIdurEdeDeploy=first.zip\r\n"
                         "RovIdurEdeDeploy=" + (m_root / "out" / "second.zip").string() + "\r\n");
    const auto r = Cli({"build", m_script.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const fs::path &zip : {m_project / "first.zip", m_root / "out" / "second.zip"})
        EXPECT_EQ(ZipNames(zip), (std::vector<std::string>{"app/", "app/readme.md"})) << zip;
}

} // namespace
