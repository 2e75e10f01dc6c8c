/*
 * Tests the INI reader on its own. Each case writes raw bytes to a temporary file, asks
 * TProfileFile for the BackUP key of the BackUP section, and compares the answer with the expected
 * UTF-8 text. The cases fix how names are matched, how the value is cut and unquoted, which line
 * ends and encodings are read, and which inputs yield empty. Two more tests cover a missing path
 * and how a profile path is formed from a program path.
 */
#include "profilefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct LookupCase
{
    const char *name;
    // A QByteArray, so zero bytes inside a case survive.
    QByteArray bytes;
    const char *expected;
};

void PrintTo(const LookupCase &c, std::ostream *os) { *os << c.name; }

class ProfileLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(ProfileLookup, ReadsBackUpKeyOfBackUpSection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    // Closed before reading, so every byte is on disk when TProfileFile opens the path.
    file.close();

    EXPECT_EQ(TProfileFile(path).ReadString(QStringLiteral("BackUP"), QStringLiteral("BackUP")),
              QString::fromUtf8(GetParam().expected));
}

// sizeof counts the literal's terminating zero. Subtracting one keeps every embedded zero byte and
// drops only the terminator, whereas a plain char pointer would stop at the first zero.
#define B(s) QByteArray(s, sizeof(s) - 1)

// In other_keys_first, Back and BackUPs are not the key and the first BackUP line wins, giving 3
// rather than 4. empty_value shows that the first match wins even when it is empty. Quotes are
// stripped once, and only when both ends match. The last three cases give empty because a key
// before any section, a commented line, and a second same-named section after the first are all
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLookup,
    ::testing::Values(
        LookupCase{"plain", B("[BackUP]\nBackUP=C:\\Backup\\old\n"), "C:\\Backup\\old"},
        LookupCase{"names_ignore_case_and_blanks", B("[ backup ]\r\n\tbackup = two words \r\n"),
                   "two words"},
        LookupCase{"other_keys_first", B("[BackUP]\nBack=1\nBackUPs=2\nBackUP=3\nBackUP=4\n"), "3"},
        LookupCase{"value_keeps_equals_and_semicolon", B("[BackUP]\nBackUP=a=b ;c\n"), "a=b ;c"},
        LookupCase{"quotes_dropped_once", B("[BackUP]\nBackUP=\" spaced \"\n"), " spaced "},
        LookupCase{"single_quotes_dropped", B("[BackUP]\nBackUP='x'\n"), "x"},
        LookupCase{"unmatched_quote_kept", B("[BackUP]\nBackUP=\"x\n"), "\"x"},
        LookupCase{"cr_line_ends", B("[BackUP]\rBackUP=cr\r"), "cr"},
        LookupCase{"no_final_line_end", B("[BackUP]\nBackUP=end"), "end"},
        LookupCase{"utf8_with_bom", B("\xEF\xBB\xBF[BackUP]\nBackUP=バックアップ\n"), "バックアップ"},
        LookupCase{"shift_jis", B("[BackUP]\nBackUP=\x83\x54\x83\x93\x83\x76\x83\x8B\n"), "サンプル"},
        LookupCase{"utf16le_with_bom", B("\xFF\xFE[\0B\0a\0c\0k\0U\0P\0]\0\n\0B\0a\0c\0k\0U\0P\0=\0v\0"),
                   "v"},
        LookupCase{"binary_before_section", B("\0\x01\xFE\xFF\x80\n[BackUP]\nBackUP=v\n"), "v"},
        LookupCase{"empty_file", B(""), ""},
        LookupCase{"empty_value", B("[BackUP]\nBackUP=\nBackUP=later\n"), ""},
        LookupCase{"key_without_equals", B("[BackUP]\nBackUP\n"), ""},
        LookupCase{"missing_section", B("[Other]\nBackUP=x\n"), ""},
        LookupCase{"missing_key", B("[BackUP]\nKey=x\n[Other]\nBackUP=y\n"), ""},
        LookupCase{"key_before_any_section", B("BackUP=x\n[BackUP]\n"), ""},
        LookupCase{"commented_out", B("[BackUP]\n;BackUP=x\n"), ""},
        LookupCase{"only_first_section_of_the_name", B("[BackUP]\nA=1\n[backup]\nBackUP=x\n"), ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileFile, MissingFileReadsEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A path that does not exist reads as empty.
    EXPECT_EQ(TProfileFile(dir.filePath(QStringLiteral("none.ini")))
                  .ReadString(QStringLiteral("BackUP"), QStringLiteral("BackUP")),
              QString());
    // A folder where the file should be is no file either.
    EXPECT_EQ(TProfileFile(dir.path()).ReadString(QStringLiteral("BackUP"), QStringLiteral("BackUP")),
              QString());
}

TEST(ProfileFile, PathFollowsTheProgramFile)
{
    const struct
    {
        const char *program;
        const char *profile;
    } cases[] = {
        {"/opt/tool/pindle", "/opt/tool/pindle.ini"},
        {"/opt/tool/Pindle.exe", "/opt/tool/Pindle.ini"},
        {"/opt/my tool/pindle.v2.exe", "/opt/my tool/pindle.v2.ini"},
        {"/opt/サンプル/ピンドル", "/opt/サンプル/ピンドル.ini"},
    };
    // Only the last suffix is replaced by .ini, and a name without a suffix gets .ini appended.
    // Folder, letter case and non-ASCII characters are kept, so pindle.v2.exe becomes
    // pindle.v2.ini.
    for (const auto &c : cases)
        EXPECT_EQ(TProfileFile::PathForProgram(QString::fromUtf8(c.program)), QString::fromUtf8(c.profile))
            << c.program;
}

} // namespace
