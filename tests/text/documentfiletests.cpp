/*
 * Tests how script documents are loaded, decoded, encoded and saved. Fixture files are loaded both
 * as lines and as whole LF text. Each load is checked for its encoding, line end and round-trip
 * findings, then written back. Parameterised byte strings pin down how line ends are chosen and
 * how lines are counted. The TempFolder tests save into a fresh folder made by mkdtemp. They check
 * that a failed save keeps the old bytes and leaves no temporary file, that permissions and
 * symlinks are kept, and that WriteFileAtomically names the failing step and its errno.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "atomicwrite.h"
#include "documentfile.h"
#include "filebytes.h"
#include "testpaths.h"

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

// Fixture paths lie under the text subfolder of the folder that TestPath gives for
// TESSARIN_TEST_DATA_DIR.
std::string Fixture(const char *name)
{
    return TestPath("TESSARIN_TEST_DATA_DIR") + "/text/" + name;
}

std::string ReadAll(const fs::path &path)
{
    // An unreadable file yields a marker text. A failed read then fails comparisons visibly and is
    // never mistaken for an empty file.
    return ReadFileBytes(path.string()).value_or("<unreadable>");
}

void WriteAll(const fs::path &path, const std::string &bytes)
{
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line loads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

class TempFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern lives in a
        // mutable string whose data() is passed.
        std::string pattern = (fs::temp_directory_path() / "tessarin-doc-XXXXXX").string();
        // A null return means no folder was made, so the test stops before it writes anywhere.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    // Removes the folder with everything in it, including anything a save left behind.
    void TearDown() override { fs::remove_all(m_dir); }

    // Nothing but the expected files: a failed or finished save leaves no temporary file.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        // Sorted so the result can be compared with a literal vector whatever order the directory
        // iterator yields.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

// One fixture file and what loading it must give. Issues lists the expected findings in order, and
// each is compared only by loss kind and offset.
struct TFixtureCase
{
    const char *File;
    TDocumentEncoding Encoding;
    TLineEnd LineEnd;
    std::string FirstLine;
    std::string LastLine;
    std::vector<TRoundTripIssue> Issues;
};

// Lets gtest name a failing case by its file instead of dumping the struct's bytes.
void PrintTo(const TFixtureCase &c, std::ostream *os)
{
    *os << c.File;
}

// Joins the temporary folder to the fixture parameter, so each case can save its document into a
// fresh folder.
class DocumentFixtureTest : public TempFolder, public testing::WithParamInterface<TFixtureCase>
{
};

TEST_P(DocumentFixtureTest, LoadsAndSavesBack)
{
    const auto &c = GetParam();
    TDocumentError error;
    const auto document = LoadDocument(Fixture(c.File), &error);
    ASSERT_TRUE(document);
    EXPECT_EQ(error.Kind, TDocumentError::None);
    // Compared by name, so a mismatch prints readable text rather than enum numbers.
    EXPECT_EQ(DocumentEncodingName(document->Encoding), std::string(DocumentEncodingName(c.Encoding)));
    EXPECT_EQ(LineEndName(document->LineEnd), std::string(LineEndName(c.LineEnd)));
    // front() and back() are undefined on an empty vector. Even the empty fixture must yield one
    // empty line.
    ASSERT_FALSE(document->Lines.empty());
    EXPECT_EQ(document->Lines.front(), c.FirstLine);
    EXPECT_EQ(document->Lines.back(), c.LastLine);
    // Asserting equal sizes first keeps the index loop in range for both vectors.
    ASSERT_EQ(document->Issues.size(), c.Issues.size());
    for (size_t i = 0; i < c.Issues.size(); ++i) {
        EXPECT_EQ(document->Issues[i].Loss, c.Issues[i].Loss) << i;
        EXPECT_EQ(document->Issues[i].Offset, c.Issues[i].Offset) << i;
    }
    // Loaded whole: the same text and findings.
    std::string lfText;
    // The overload that takes a string fills it with all the lines joined by LF, whatever line end
    // the file uses.
    const auto whole = LoadDocument(Fixture(c.File), lfText);
    ASSERT_TRUE(whole);
    EXPECT_EQ(lfText, JoinTextLines(document->Lines, TLineEnd::Lf));
    EXPECT_EQ(whole->Encoding, document->Encoding);
    ASSERT_EQ(whole->Issues.size(), c.Issues.size());
    for (size_t i = 0; i < c.Issues.size(); ++i)
        EXPECT_EQ(whole->Issues[i].Offset, c.Issues[i].Offset) << i;

    // Unedited and sound: written back byte for byte. Otherwise the bytes do differ, which
    // is what the mark warns about.
    const auto out = m_dir / "out";
    // Encoded before the branch. In the else branch, a failed encoding counts as bytes that
    // differ.
    const auto bytes = EncodeDocument(*document);
    // A document with no findings must save to exactly the bytes it was loaded from.
    if (document->SurvivesRoundTrip()) {
        ASSERT_TRUE(SaveDocument(out.string(), *document, &error));
        EXPECT_EQ(ReadAll(out), ReadAll(Fixture(c.File)));
    } else {
        // A document with findings must either fail to encode or encode to bytes other than the
        // file's.
        EXPECT_TRUE(!bytes || *bytes != ReadAll(Fixture(c.File)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DocumentFixtureTest,
    testing::Values(
        TFixtureCase{"sjis-crlf.iss", TDocumentEncoding::ShiftJis, TLineEnd::CrLf,
                     "; 日本語のテスト・ソース表示", "", {}},
        TFixtureCase{"utf8bom-lf.iss", TDocumentEncoding::Utf8Bom, TLineEnd::Lf,
                     "; 日本語のテスト・ソース表示", "", {}},
        TFixtureCase{"utf8-cr-nofinal.iss", TDocumentEncoding::Utf8, TLineEnd::Cr,
                     "; 日本語のテスト・ソース表示", "; ｶﾀｶﾅ ①", {}},
        TFixtureCase{"empty.iss", TDocumentEncoding::Utf8, TLineEnd::CrLf, "", "", {}},
        TFixtureCase{"mixed-lineends.iss", TDocumentEncoding::ShiftJis, TLineEnd::CrLf, "[Setup]", "",
                     {{TRoundTripLoss::MixedLineEnds, 21}}},
        // The bytes of a cut character are held: shown as bytes, saved back as they were.
        TFixtureCase{"truncated-sjis.iss", TDocumentEncoding::ShiftJis, TLineEnd::CrLf, "[Setup]",
                     "AppName=日本\uF78C", {}},
        TFixtureCase{"truncated-utf8.iss", TDocumentEncoding::Utf8, TLineEnd::Lf, "[Setup]",
                     "AppName=日本\uF7E8\uF7AA", {}},
        TFixtureCase{"sjis-two-spellings.iss", TDocumentEncoding::ShiftJis, TLineEnd::CrLf, "[Setup]", "",
                     {{TRoundTripLoss::TwoSpellings, 31}}}),
    [](const testing::TestParamInfo<TFixtureCase> &info) {
        // Test names may hold only letters, digits and underscores, so "sjis-crlf.iss" becomes
        // "sjis_crlf_iss".
        std::string name = info.param.File;
        // The cast to unsigned char keeps isalnum defined for bytes of UTF-8 or other non-ASCII
        // names.
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

// LineCount includes the empty line after a final line end, so "a\r\nb\r\n" has 3 lines. Mixed is
// whether a MixedLineEnds finding is expected.
struct TLineEndCase
{
    const char *Name;
    std::string Bytes;
    TLineEnd LineEnd;
    size_t LineCount;
    bool Mixed;
};

void PrintTo(const TLineEndCase &c, std::ostream *os)
{
    *os << c.Name;
}

class LineEndTest : public testing::TestWithParam<TLineEndCase>
{
};

TEST_P(LineEndTest, ChoosesAndKeeps)
{
    const auto &c = GetParam();
    // Decodes bytes held in memory, with no file involved.
    const auto document = DecodeDocument(c.Bytes);
    EXPECT_EQ(LineEndName(document.LineEnd), std::string(LineEndName(c.LineEnd)));
    EXPECT_EQ(document.Lines.size(), c.LineCount);
    EXPECT_EQ(document.HasIssue(TRoundTripLoss::MixedLineEnds), c.Mixed);
    // Taken whole, the text is the lines joined with LF, with the same findings.
    std::string lfText = "stale";
    const auto whole = DecodeDocument(c.Bytes, lfText);
    EXPECT_EQ(lfText, JoinTextLines(document.Lines, TLineEnd::Lf));
    EXPECT_EQ(whole.LineEnd, document.LineEnd);
    EXPECT_EQ(whole.HasIssue(TRoundTripLoss::MixedLineEnds), c.Mixed);
    // Only unmixed cases must encode back to exactly their input bytes.
    if (!c.Mixed) {
        EXPECT_EQ(EncodeDocument(document).value_or("<failed>"), c.Bytes);
    }
}

// Every line end starts a new line, even a final one, so "\n" alone gives two empty lines. Text
// with no line end at all gets CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEndTest,
    testing::Values(TLineEndCase{"CrLf", "a\r\nb\r\n", TLineEnd::CrLf, 3, false},
                    TLineEndCase{"LfNoFinal", "a\nb", TLineEnd::Lf, 2, false},
                    TLineEndCase{"CrOnly", "a\rb\r", TLineEnd::Cr, 3, false},
                    TLineEndCase{"NoLineEnd", "abc", TLineEnd::CrLf, 1, false},
                    TLineEndCase{"OnlyLineEnd", "\n", TLineEnd::Lf, 2, false},
                    TLineEndCase{"EmptyLinesKept", "\r\n\r\n\r\n", TLineEnd::CrLf, 4, false},
                    TLineEndCase{"CrLfAndLf", "a\r\nb\nc", TLineEnd::CrLf, 3, true},
                    // LF then CR is two line ends, not one; with no CR LF the rule gives CR LF.
                    TLineEndCase{"LfThenCr", "a\n\rb", TLineEnd::CrLf, 3, true}),
    [](const testing::TestParamInfo<TLineEndCase> &info) { return std::string(info.param.Name); });

TEST(DocumentText, ShiftJisTrailByte5CIsNoBackslash)
{
    // 表 is 95 5C in Shift_JIS: the line must keep the character, and write it back as is.
    const std::string bytes = "Source: \"\x95\x5C\\a.txt\"\r\n";
    // Shift_JIS must be detected here, so that 95 5C is read as one character and not as a byte
    // followed by a backslash.
    const auto document = DecodeDocument(bytes);
    EXPECT_EQ(document.Encoding, TDocumentEncoding::ShiftJis);
    EXPECT_EQ(document.Lines[0], "Source: \"表\\a.txt\"");
    // Encoding must give back the 5C trail byte unchanged, without doubling or dropping it.
    EXPECT_EQ(EncodeDocument(document).value_or(""), bytes);
}

TEST_F(TempFolder, EditedDocumentWritesItsEncodingAndLineEnd)
{
    const auto path = m_dir / "s.iss";
    WriteAll(path, "[Setup]\nAppName=\x93\xFA\x96\x7B\n"); // Shift_JIS, LF
    auto document = LoadDocument(path.string());
    ASSERT_TRUE(document);
    // The inserted line is UTF-8 text. It must go out in the document's Shift_JIS, with the LF
    // line end found on loading.
    document->Lines.insert(document->Lines.begin() + 1, "AppVersion=版");
    ASSERT_TRUE(SaveDocument(path.string(), *document));
    EXPECT_EQ(ReadAll(path), "[Setup]\nAppVersion=\x94\xC5\nAppName=\x93\xFA\x96\x7B\n");
    // Only the saved file remains, so no temporary file outlived the save.
    EXPECT_EQ(Entries(), std::vector<std::string>{"s.iss"});
}

TEST_F(TempFolder, CharacterWithoutShiftJisFormFailsAndKeepsTheFile)
{
    const auto path = m_dir / "s.iss";
    const std::string old = "[Setup]\r\nAppName=\x93\xFA\r\n";
    WriteAll(path, old);
    auto document = LoadDocument(path.string());
    ASSERT_TRUE(document);
    document->Lines[1] = "AppName=日本😀";
    TDocumentError error;
    // Saving fails before the file is touched, because the emoji has no Shift_JIS form.
    EXPECT_FALSE(SaveDocument(path.string(), *document, &error));
    EXPECT_EQ(error.Kind, TDocumentError::Unencodable);
    // Line counts from zero, so the second line is 1. Column is the byte offset in the UTF-8 line
    // where the character without a form begins.
    EXPECT_EQ(error.Line, 1u);
    EXPECT_EQ(error.Column, std::string("AppName=日本").size());
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"s.iss"});

    // The same text has a form in UTF-8.
    document->Encoding = TDocumentEncoding::Utf8Bom;
    ASSERT_TRUE(SaveDocument(path.string(), *document, &error));
    // Switching to UTF-8 with a BOM puts the BOM first and keeps the CR LF line ends found on
    // loading.
    EXPECT_EQ(ReadAll(path), "\xEF\xBB\xBF[Setup]\r\nAppName=日本😀\r\n");
}

TEST_F(TempFolder, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const auto path = m_dir / "s.iss";
    const std::string old = "[Setup]\n";
    WriteAll(path, old);
    TDocumentText document = DecodeDocument(old);
    // 2000 lines of 60 bytes come to about 120 KB, far above the 4096-byte limit set below.
    document.Lines.assign(2000, std::string(60, 'x'));

    // A file-size limit makes the write itself fail, even for root.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The old limit is saved so it can be restored straight after the save. With SIGXFSZ ignored,
    // a write past the limit fails with EFBIG instead of ending the process.
    rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    TDocumentError error;
    const bool saved = SaveDocument(path.string(), document, &error);
    // Restored before the checks, so a failing expectation never leaves the limit in place for
    // later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(error.Kind, TDocumentError::Write);
    EXPECT_EQ(error.Errno, EFBIG);
    EXPECT_EQ(ReadAll(path), old);
    // The partly written temporary file was removed as well.
    EXPECT_EQ(Entries(), std::vector<std::string>{"s.iss"});
}

TEST_F(TempFolder, WriteFailuresCarryTheirReason)
{
    const TDocumentText document = DecodeDocument("x\n");
    TDocumentError error;
    // A missing parent folder gives a Write error with ENOENT.
    EXPECT_FALSE(SaveDocument((m_dir / "missing" / "s.iss").string(), document, &error));
    EXPECT_EQ(error.Kind, TDocumentError::Write);
    EXPECT_EQ(error.Errno, ENOENT);

    fs::create_directory(m_dir / "folder");
    // The error object is reused here, and only its Errno is checked.
    EXPECT_FALSE(SaveDocument((m_dir / "folder").string(), document, &error));
    EXPECT_EQ(error.Errno, EISDIR);

    // Loading reports its own Read kind, apart from write failures.
    EXPECT_FALSE(LoadDocument((m_dir / "nothing.iss").string(), &error));
    EXPECT_EQ(error.Kind, TDocumentError::Read);
    EXPECT_EQ(error.Errno, ENOENT);
}

TEST_F(TempFolder, SaveKeepsPermissionsAndFollowsLinks)
{
    const auto target = m_dir / "real.iss";
    WriteAll(target, "a\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const auto link = m_dir / "link.iss";
    // The link target is relative, so it resolves against the link's own folder.
    fs::create_symlink("real.iss", link);

    auto document = LoadDocument(link.string());
    ASSERT_TRUE(document);
    document->Lines[0] = "b";
    ASSERT_TRUE(SaveDocument(link.string(), *document));
    // Saving through the link keeps the link as a link and replaces the bytes of the file it
    // points to.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(target), "b\n");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The target's 0640 mode survives being replaced.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A new file gets the usual permissions, not the private ones of a temporary file.
    const auto fresh = m_dir / "new.iss";
    // Fixing the umask at 022 makes the expected mode certain: 0644 is 0666 with the group and
    // other write bits masked out.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(SaveDocument(fresh.string(), *document));
    ::umask(mask);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(TempFolder, AtomicWriteReplacesTheBytesExactly)
{
    const std::string path = (m_dir / "f.bin").string();
    // The s suffix keeps the NUL byte, which a C string would cut off. The cases end with an empty
    // write, which must leave an empty file.
    for (const std::string &bytes : {"first\r\n"s, "\0\xFF\r"s, ""s}) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes)) << bytes;
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"f.bin"});
}

// Callers word their reasons by the step, so each failure must name the right one.
TEST_F(TempFolder, AtomicWriteFailuresNameTheStepAndLeaveNothingBehind)
{
    std::ofstream(m_dir / "old.txt") << "old";
    fs::create_directory(m_dir / "folder");

    // With the folder missing, the reported step is Temporary, with ENOENT.
    const TAtomicWriteResult missingFolder = WriteFileAtomically((m_dir / "missing" / "f").string(), "x");
    EXPECT_EQ(missingFolder.Step, TAtomicWriteResult::Temporary);
    EXPECT_EQ(missingFolder.Errno, ENOENT);

    // Here the folder exists but the target is itself a folder, so the failure is reported at the
    // Target step.
    const TAtomicWriteResult folder = WriteFileAtomically((m_dir / "folder").string(), "x");
    EXPECT_EQ(folder.Step, TAtomicWriteResult::Target);
    EXPECT_EQ(folder.Errno, EISDIR);

    const std::string readOnly = (m_dir / "old.txt").string();
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // A user who can still write a 0444 file, such as root, skips this check. Otherwise the
    // replacement is refused at Target with EACCES.
    if (::access(readOnly.c_str(), W_OK) != 0) {
        const TAtomicWriteResult refused = WriteFileAtomically(readOnly, "new");
        EXPECT_EQ(refused.Step, TAtomicWriteResult::Target);
        EXPECT_EQ(refused.Errno, EACCES);
    }
    // The old contents survive either way.
    EXPECT_EQ(ReadFileBytes(readOnly), "old");
    // No temporary file from any of the three failures remains.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "old.txt"}));
}

} // namespace
