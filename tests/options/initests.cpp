/*
 * Tests the ini reader and writer. It covers parsing text into sections and keys, lookups that
 * ignore case, rewriting with unknown lines kept, the integer and boolean forms, hostile input,
 * and loading and saving on disk. TIniFile is built from text or filled by Load. It is read with
 * ReadString, ReadValue, ReadInteger and ReadBool, changed with the Write calls, DeleteKey and
 * EraseSection, and turned back into text by Text or Save.
 */
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "inifile.h"
#include "inivalue.h"
#include "testfolder.h"

namespace {

namespace fs = std::filesystem;

TEST(IniFile, ReadsNamesWithoutRegardToCaseAndStripsLines)
{
    // The line before any section is not found under Editor. Header and key lines are trimmed of
    // spaces and tabs. Only the first '=' splits, so Path keeps "C:\a=b". The comment line is not
    // read as a key. "Empty=" is present with an empty value, unlike a missing key.
    const TIniFile ini("ignored=before any section\r\n"
                       "  [ Editor ]  \r\n"
                       "; a comment\r\n"
                       "\teTab = 4 \t\r\n"
                       "\r\n"
                       "Path=C:\\a=b\r\n"
                       "Empty=\r\n"
                       "[empty section]\r\n");
    EXPECT_EQ(ini.ReadString("editor", "ETAB", "x"), "4");
    EXPECT_EQ(ini.ReadString("EDITOR", "path", "x"), "C:\\a=b");
    EXPECT_EQ(ini.ReadValue("Editor", "Empty"), std::optional<std::string>(""));
    EXPECT_EQ(ini.ReadValue("Editor", "ignored"), std::nullopt);
    EXPECT_EQ(ini.ReadValue("Editor", "; a comment"), std::nullopt);
    EXPECT_EQ(ini.ReadString("Editor", "missing", "dflt"), "dflt");
    // The section has no keys but still exists, and it matches in another case with its inner
    // blank kept.
    EXPECT_TRUE(ini.SectionExists("EMPTY SECTION"));
    // Non-ASCII names are compared as they are.
    const TIniFile japanese("[HotKey]\n上書き保存(ファイル)=Ctrl+S\n");
    // The ASCII section name still matches in lowercase while the Japanese key must match byte for
    // byte.
    EXPECT_EQ(japanese.ReadString("hotkey", "上書き保存(ファイル)", ""), "Ctrl+S");
}

TEST(IniFile, FirstDuplicateKeyWinsAndDuplicateSectionsMerge)
{
    // Lookups take the first of "k" and "K". The later "[a]" header adds to section A, so only two
    // sections result.
    TIniFile ini("[A]\nk=1\nK=2\n[B]\nx=1\n[a]\nother=3\n");
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 1);
    EXPECT_EQ(ini.ReadInteger("A", "other", 0), 3);
    ASSERT_EQ(ini.Sections().size(), 2u);

    // The write replaces the first matching line, takes the written name's case and leaves the
    // duplicate K=2. The merged section is written as one block followed by a blank line.
    ini.WriteInteger("A", "K", 9);
    EXPECT_EQ(ini.ReadInteger("a", "k", 0), 9);
    EXPECT_EQ(ini.Text(), "[A]\nK=9\nK=2\nother=3\n\n[B]\nx=1\n\n");
}

TEST(IniFile, RewritesInOnePieceKeepingWhatItDoesNotKnow)
{
    // The line without '=' and the unknown Custom section both survive. Writing an existing key
    // renames it to the written case, the new section goes to the end, and each section ends with
    // one blank line.
    TIniFile ini("[Tessarin]\nCmpSave=0\nno separator line\nUnknown=keep me\n\n[Custom]\nX=1\n");
    ini.WriteBool("tessarin", "cmpsave", true);
    ini.WriteString("New", "Key", "v");
    EXPECT_EQ(ini.Text(), "[Tessarin]\n"
                          "cmpsave=1\n"
                          "no separator line\n"
                          "Unknown=keep me\n"
                          "\n"
                          "[Custom]\n"
                          "X=1\n"
                          "\n"
                          "[New]\n"
                          "Key=v\n"
                          "\n");
    // Reading the written text back and writing it again gives the same text, so repeated saves do
    // not drift.
    EXPECT_EQ(TIniFile(ini.Text()).Text(), ini.Text());

    ini.DeleteKey("TESSARIN", "CMPSAVE");
    ini.EraseSection("custom");
    EXPECT_EQ(ini.Text(), "[Tessarin]\nno separator line\nUnknown=keep me\n\n[New]\nKey=v\n\n");
    EXPECT_EQ(ini.ReadValue("Tessarin", "Unknown"), std::optional<std::string>("keep me"));
    EXPECT_EQ(ini.ReadValue("New", "Key"), std::optional<std::string>("v"));
}

TEST(IniFile, TextInAGivenLineEnd)
{
    const TIniFile ini("[A]\nk=1\nbare\n[B]\n");
    // The given line end goes on every line, including the blank line after each section.
    EXPECT_EQ(ini.Text("\r\n"), "[A]\r\nk=1\r\nbare\r\n\r\n[B]\r\n\r\n");
}

TEST(IniFile, WrittenTextCannotAddLines)
{
    TIniFile ini;
    // CR, LF and NUL in a written value or key each become one space, so the value stays one line.
    // "\r\n" gives the two spaces after "a", and the key "nul\0key" becomes "nul key".
    ini.WriteString("Tools", "Caption", "a\r\n[Evil]\nInjected=1");
    ini.WriteString("Tools", std::string("nul\0key", 7), "x");
    const TIniFile reread(ini.Text());
    EXPECT_FALSE(reread.SectionExists("Evil"));
    EXPECT_EQ(reread.ReadString("Tools", "Caption", ""), "a  [Evil] Injected=1");
    EXPECT_EQ(reread.ReadString("Tools", "nul key", ""), "x");
}

TEST(IniFile, IntegerAndBoolValues)
{
    struct Case
    {
        const char *text;
        std::optional<std::int32_t> value;
    };
    // Accepted forms: an optional sign, then decimal, "$" hex or "0x"/"0X" hex, with leading zeros
    // allowed. Decimal must fit int32, while hex may fill all 32 bits and wraps ("$FFFFFFFF" is
    // -1, "$100000000" is refused). Blanks, fractions, words and trailing text are refused.
    const Case cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483633", -2147483633},
        {"$FF", 255},
        {"0x1f", 31},
        {"0XFF00FF", 0xFF00FF},
        {"$80000005", -2147483643},
        {"$FFFFFFFF", -1},
        {"-0x10", -16},
        {"000000000000000000012", 12},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {" 1", std::nullopt},
        {"True", std::nullopt},
        {"$G1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseIniInteger(c.text), c.value) << '"' << c.text << '"';

    // ReadBool counts any integer other than 0 as true, including -1. Text that is not an integer,
    // such as "True", gives back the default, and for ReadInteger so does a blank or missing
    // value.
    const TIniFile ini("[S]\nzero=0\nfive=5\nminus=-1\nword=True\nhex=$0\nblank=\n");
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "five", false));
    EXPECT_TRUE(ini.ReadBool("S", "minus", false));
    EXPECT_FALSE(ini.ReadBool("S", "hex", true));
    EXPECT_TRUE(ini.ReadBool("S", "word", true));
    EXPECT_FALSE(ini.ReadBool("S", "word", false));
    EXPECT_EQ(ini.ReadInteger("S", "blank", 40), 40);
    EXPECT_EQ(ini.ReadInteger("S", "missing", 800), 800);
    // FormatIniInteger writes signed decimal, so clBtnFace comes out as a negative number, never
    // in hex.
    EXPECT_EQ(FormatIniInteger(clBtnFace), "-2147483633");
    EXPECT_EQ(FormatIniBool(true), "1");
}

TEST(IniFile, HostileTextNeverBreaksParsing)
{
    // The fixed seed gives the same megabyte of random bytes on every run. The newline after it
    // puts the Good section on its own line, where it must be found both before and after a
    // write-read cycle.
    std::mt19937 random(4);
    std::string binary(1 << 20, '\0');
    for (char &c : binary)
        c = static_cast<char>(random());
    binary += "\n[Good]\nkey=value\n";
    const TIniFile fromBinary(binary);
    EXPECT_EQ(fromBinary.ReadString("Good", "key", ""), "value");
    EXPECT_EQ(TIniFile(fromBinary.Text()).ReadString("Good", "key", ""), "value");

    // An 8 MiB value must come back whole, and a line of a million '[' characters must not upset
    // the reader.
    std::string longLine = "[S]\nk=" + std::string(8 << 20, 'x') + "\n" + std::string(1 << 20, '[') + "\n";
    const TIniFile fromLong(longLine);
    EXPECT_EQ(fromLong.ReadString("S", "k", "").size(), size_t(8 << 20));

    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs in the literal. The header "[\0]" loses its NUL and
    // becomes the empty section name, which is read with "".
    const TIniFile withNuls("[S]\nk=a\0b\0\n\0\0\n[\0]\nz=1\n"s);
    EXPECT_EQ(withNuls.ReadString("S", "k", ""), "a\0b"s) << "inner NULs stay, outer ones are stripped";
    EXPECT_EQ(withNuls.ReadString("", "z", ""), "1");

    // 200000 keys in one section, looked up by a name in another case.
    std::string manyKeys = "[Many]\n";
    for (int i = 0; i < 200000; ++i)
        manyKeys += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    const TIniFile many(manyKeys);
    EXPECT_EQ(many.ReadInteger("many", "K199999", 0), 199999);
}

// Gives each test a folder member; the directory counts below rely on it holding only what the
// test wrote.
class IniFileOnDisk : public ::testing::Test
{
protected:
    TTestFolder m_folder;
};

TEST_F(IniFileOnDisk, SavesUtf8AndReadsUtf8OrShiftJis)
{
    const std::string path = m_folder / "Setting.ini";
    // Shift_JIS bytes on disk are read. Save then writes the text back as UTF-8 without a
    // byte-order mark, ending in the section's blank line.
    WriteBytes(path, "[HotKey]\n\x8F\xE3\x8F\x91\x82\xAB\x95\xDB\x91\xB6(\x83t\x83@\x83" "C\x83\x8B)=Ctrl+S\n");
    TIniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.ReadString("HotKey", "上書き保存(ファイル)", ""), "Ctrl+S");

    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(ReadBytes(path), "[HotKey]\n上書き保存(ファイル)=Ctrl+S\n\n");
    // Exactly one entry means Save left no temporary file beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    WriteBytes(path, "\xEF\xBB\xBF[S]\nk=v\n");
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.ReadString("S", "k", ""), "v");

    // A missing file loads as empty and succeeds, unlike the unreadable files in the test below.
    ASSERT_TRUE(ini.Load(m_folder / "missing.ini"));
    EXPECT_TRUE(ini.Sections().empty());
}

TEST_F(IniFileOnDisk, SaveKeepsTheFileModeAndReportsFailures)
{
    const std::string path = m_folder / "Setting.ini";
    WriteBytes(path, "[S]\nk=old\n");
    ::chmod(path.c_str(), 0640);
    TIniFile ini("[S]\nk=new\n");
    ASSERT_TRUE(ini.Save(path));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // A folder that does not exist: nothing is written and the reason says why.
    const TFileResult noFolder = ini.Save(m_folder / "absent/Setting.ini");
    EXPECT_FALSE(noFolder.Ok);
    EXPECT_NE(noFolder.Reason.find("absent"), std::string::npos) << noFolder.Reason;

    // A folder in the way of the file: the rename fails, no temporary file stays.
    fs::create_directory(m_folder / "Blocked.ini");
    WriteBytes(m_folder / "Blocked.ini/inside", "x");
    EXPECT_FALSE(ini.Save(m_folder / "Blocked.ini").Ok);
    // Two entries (Setting.ini and Blocked.ini) mean the failed save removed its temporary file,
    // and Setting.ini still holds the earlier save.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), fs::directory_iterator()), 2);
    EXPECT_EQ(ReadBytes(path), "[S]\nk=new\n\n");
}

TEST_F(IniFileOnDisk, FilesThatCannotBeReadGiveAReason)
{
    TIniFile ini("[Stale]\nk=1\n");
    fs::create_directory(m_folder / "Folder.ini");
    const TFileResult folder = ini.Load(m_folder / "Folder.ini");
    EXPECT_FALSE(folder.Ok);
    EXPECT_FALSE(folder.Reason.empty());
    EXPECT_TRUE(ini.Sections().empty()) << "a failed load leaves nothing of the old contents";

    // A sparse file over the size limit is refused without being read.
    const std::string huge = m_folder / "Huge.ini";
    WriteBytes(huge, "[S]\n");
    // resize_file extends the file without writing data, so a size over MaxSettingsFileSize is
    // cheap to make, and Load must refuse it by its size.
    fs::resize_file(huge, MaxSettingsFileSize + 1);
    EXPECT_FALSE(ini.Load(huge).Ok);

    const std::string fifo = m_folder / "Fifo.ini";
    // Opening a FIFO for reading would wait for a writer, so Load must reject it without reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ini.Load(fifo).Ok) << "a FIFO would block the reader";
}

} // namespace
