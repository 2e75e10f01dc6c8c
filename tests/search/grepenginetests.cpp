/*
 * Tests the folder search both end to end and on single buffers. TCollect receives hits and
 * unreadable paths from TGrepEngine and turns each hit into a tab-separated line, with the path
 * made relative to the searched folder. Record builds a search record and Grep runs it over that
 * folder. The tests build files under TestHome, some converted into several Japanese encodings
 * with the iconv tool. They compare the lines with expectations computed independently, fixing
 * offsets in decoded text with each line end counted as two, walk order, masks, binary handling,
 * stopping and unreadable files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "grepengine.h"
#include "matchcore.h"
#include "runprocess.h"
#include "testhome.h"
#include "utf8.h"

namespace {

namespace fs = std::filesystem;

// Gathers what a search reports: result lines (paths relative to the searched folder) and
// the unreadable paths.
class TCollect : public TGrepSink {
public:
    // An empty root leaves paths as the engine reports them, as in the SearchBytes tests.
    explicit TCollect(std::string root = {}) : Root(std::move(root)) {}

    void Hit(const TGrepHit &hit) override
    {
        TGrepHit relative = hit;
        std::string path(hit.Path);
        // Only a prefix followed by a slash is stripped, so a sibling folder whose name starts
        // with the root's name keeps its full path.
        if (!Root.empty() && path.starts_with(Root + "/"))
            path.erase(0, Root.size() + 1);
        relative.Path = path;
        // GrepResultLine yields path, line, start, end and line text separated by tabs, as the
        // expected strings show.
        Lines.push_back(GrepResultLine(relative));
        // Called after the line is stored, so a hook sees the current count.
        if (OnHit)
            OnHit();
    }
    // The error code is dropped; only the path is kept, in the order reported.
    void Unreadable(std::string_view path, int) override { Failed.emplace_back(path); }

    std::string Root;
    std::vector<std::string> Lines;
    std::vector<std::string> Failed;
    std::function<void()> OnHit;
};

void WriteFile(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    // Parent folders are created first, and binary mode keeps the bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

TGrepRecord Record(const std::string &text, const std::string &folder)
{
    TGrepRecord record;
    record.FindText = text;
    record.Folder = folder;
    record.Masks = "*";
    return record;
}

std::vector<std::string> Grep(const TGrepRecord &record, TGrepSummary *summary = nullptr)
{
    // The searched folder serves as root, so the returned lines carry relative paths.
    TCollect sink(record.Folder);
    const TGrepSummary result = TGrepEngine(record).Run(sink);
    if (summary)
        *summary = result;
    return sink.Lines;
}

std::string Iconv(const fs::path &input, const std::string &from, const std::string &to, bool dropUnmapped = false)
{
    // With -c, characters the target cannot hold are dropped and a non-zero exit is accepted;
    // without it, a non-zero exit fails the test.
    std::vector<std::string> argv{"iconv", "-f", from, "-t", to};
    if (dropUnmapped)
        argv.push_back("-c");
    argv.push_back(input.string());
    const TProcessResult result = RunProcess(argv);
    EXPECT_TRUE(result.exitCode == 0 || dropUnmapped) << result.err;
    return result.out;
}

// Lines of a Japanese manual page made of characters every Japanese encoding holds and that
// all decoders map alike (ASCII, kana, the long-vowel mark, CJK ideographs, 、。「」),
// passed through EUC-JP so that ideographs outside JIS X 0208 are gone.
std::string ManPageText(const fs::path &work)
{
    // A missing page gives a non-zero exit and an empty result, which the caller turns into a
    // skip.
    const TProcessResult page = RunProcess({"gzip", "-dc", "/usr/share/man/ja/man1/ls.1.gz"});
    if (page.exitCode != 0)
        return {};
    std::string kept;
    std::istringstream lines(page.out);
    for (std::string line; std::getline(lines, line);) {
        bool plain = true;
        for (size_t pos = 0; pos < line.size() && plain;) {
            const char32_t c = utf8::Next(line, pos);
            // Allowed are printable ASCII, hiragana, katakana, the long-vowel mark, ideographs up
            // to 0x9FA0, the ideographic comma and full stop, and the corner brackets. Any other
            // character drops the whole line.
            plain = (c >= 0x20 && c < 0x7F) || (c >= 0x3041 && c <= 0x3093) || (c >= 0x30A1 && c <= 0x30F6) ||
                    c == 0x30FC || (c >= 0x4E00 && c <= 0x9FA0) || (c >= 0x3001 && c <= 0x3002) ||
                    c == 0x300C || c == 0x300D;
        }
        if (plain)
            kept += line + "\n";
    }
    WriteFile(work / "candidate.txt", kept);
    // Round trip through EUC-JP: the first conversion may drop characters, but the second must
    // succeed in full.
    WriteFile(work / "candidate.euc", Iconv(work / "candidate.txt", "UTF-8", "EUC-JP", true));
    return Iconv(work / "candidate.euc", "EUC-JP", "UTF-8");
}

// Every occurrence in the text with its lines joined by CR LF, found independently of the engine.
std::vector<std::string> ExpectedHits(const std::string &path, const std::string &lfText, const std::string &word)
{
    std::vector<std::string> lines;
    std::istringstream in(lfText);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<std::string> hits;
    size_t lineStart = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each search resumes after the previous match, so overlapping occurrences are not
        // counted.
        for (size_t p = lines[i].find(word); p != std::string::npos; p = lines[i].find(word, p + word.size()))
            hits.push_back(path + "\t" + std::to_string(i) + "\t" + std::to_string(lineStart + p) + "\t" +
                           std::to_string(lineStart + p + word.size()) + "\t" + lines[i]);
        // Every line end counts as two bytes whatever the file holds. For example, lines "ab" and
        // "ab" with word "b" give hits 1–2 and 5–6.
        lineStart += lines[i].size() + 2;
    }
    return hits;
}

TEST(GrepEngine, FindsJapaneseTextInEveryEncodingAtTheOffsetsOfTheDecodedText)
{
    const fs::path work = fs::path(TestHome()) / "work";
    fs::create_directories(work);
    const std::string base = ManPageText(work);
    if (base.empty())
        GTEST_SKIP() << "manpages-ja is not installed";
    const std::string word = "ディレクトリ";
    ASSERT_NE(base.find(word), std::string::npos);
    std::string crlf;
    for (char c : base)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFile(work / "base.txt", base);
    WriteFile(work / "base-crlf.txt", crlf);

    const fs::path tree = fs::path(TestHome()) / "tree";
    struct Encoded {
        const char *Name, *Charset, *Mark;
        bool CrLf;
    };
    // Listed in byte order of their names, which is the order the walk reports them. sjis-crlf
    // comes before sjis because '-' sorts before '.'.
    const Encoded encodings[] = {
        {"eucjp.txt", "EUC-JP", "", false},       {"iso2022jp.txt", "ISO-2022-JP", "", false},
        {"sjis-crlf.txt", "CP932", "", true},     {"sjis.txt", "CP932", "", false},
        {"utf16be.txt", "UTF-16BE", "\xFE\xFF", true}, {"utf16le.txt", "UTF-16LE", "\xFF\xFE", false},
        {"utf8.txt", "UTF-8", "", false},         {"utf8bom.txt", "UTF-8", "\xEF\xBB\xBF", true},
    };
    std::vector<std::string> expected;
    for (const Encoded &e : encodings) {
        // The byte order mark goes in front of iconv's output. Expected hits for every file come
        // from the same LF text, so offsets do not depend on encoding, mark or line ends.
        WriteFile(tree / e.Name, e.Mark + Iconv(work / (e.CrLf ? "base-crlf.txt" : "base.txt"), "UTF-8", e.Charset));
        const auto hits = ExpectedHits(e.Name, base, word);
        expected.insert(expected.end(), hits.begin(), hits.end());
    }
    // A binary file holding the word is skipped.
    WriteFile(tree / "tool.bin", "\xFF\x01\x02" + word);

    TGrepRecord record = Record(word, tree.string());
    // Regular-expression and plain search must give the same lines.
    EXPECT_EQ(Grep(record), expected) << "regular expression";
    record.RegEx = false;
    EXPECT_EQ(Grep(record), expected) << "plain";

    // Without conversion only the UTF-8 files hold the word's bytes; the mark is searched too.
    record.ConvertText = false;
    std::vector<std::string> files;
    // Keeps each file name once, relying on a file's hits being consecutive.
    for (const std::string &line : Grep(record))
        if (files.empty() || files.back() != line.substr(0, line.find('\t')))
            files.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(files, (std::vector<std::string>{"utf8.txt", "utf8bom.txt"}));
}

TEST(GrepEngine, WalksInByteOrderWithoutFollowingLinksAndHoldsNamesAgainstTheMasks)
{
    const fs::path tree = fs::path(TestHome()) / "tree";
    for (const char *name : {"a.ISS", "B.isl", "b.iss", "c.txt", "sub/d.iss", "Z/z.iss"})
        WriteFile(tree / name, "one hit\n");
    // A link back to the parent would loop if followed, and e.iss is a link to a.ISS.
    fs::create_directory_symlink("..", tree / "sub" / "loop");
    fs::create_symlink("a.ISS", tree / "e.iss");
    const fs::path link = fs::path(TestHome()) / "link";
    // A link to the whole tree, used as the search root in the last case.
    fs::create_directory_symlink(tree, link);

    struct Case {
        const char *Masks;
        bool Sub;
        fs::path Folder;
        std::vector<std::string> Files;
    };
    // The expected order is the byte order of relative paths, so uppercase B and Z come before
    // lowercase a. Neither loop nor e.iss appears, because links inside the tree are not followed.
    // Masks match regardless of case (a.ISS against *.iss). In "*.iss; *.isl" the blank stays part
    // of the second mask, so B.isl is no longer found.
    const Case cases[] = {
        {"*", true, tree, {"B.isl", "Z/z.iss", "a.ISS", "b.iss", "c.txt", "sub/d.iss"}},
        {"*.iss;*.isl", true, tree, {"B.isl", "Z/z.iss", "a.ISS", "b.iss", "sub/d.iss"}},
        {"*.iss; *.isl", true, tree, {"Z/z.iss", "a.ISS", "b.iss", "sub/d.iss"}},
        {"*.iss", false, tree, {"a.ISS", "b.iss"}},
        // The folder given may itself be a link.
        {"*.txt", true, link, {"c.txt"}},
    };
    for (const Case &c : cases) {
        TGrepRecord record = Record("hit", c.Folder.string());
        record.Masks = c.Masks;
        record.SubFolders = c.Sub;
        std::vector<std::string> expected;
        for (const std::string &file : c.Files)
            expected.push_back(file + "\t0\t4\t7\tone hit");
        EXPECT_EQ(Grep(record), expected) << c.Masks << (c.Sub ? " with subfolders" : "");
    }
}

TEST(GrepEngine, OffsetsLineEndsBinaryFilesAndEmptyMatches)
{
    struct Case {
        const char *What;
        std::string Bytes;
        const char *Text;
        bool RegEx, MatchCase, Word, SkipBinary, Convert;
        std::vector<std::string> Hits; // line, start, end, line text
    };
    // In the mixed case each line start moves on by four whatever the line end is, so LF and a
    // lone CR count as two like CR LF. With empty matches the search jumps from offset 2 to 4,
    // stepping over a CR LF whole, and steps over あい three bytes per character. Leading control
    // bytes make a buffer binary: it is skipped when SkipBinary is set and otherwise searched as
    // bytes. UTF-16 with a mark and Shift_JIS are found only with conversion on.
    const Case cases[] = {
        {"mixed line ends, plain", "ab\nab\r\nab\rab", "ab", false, true, false, true, true,
         {"0\t0\t2\tab", "1\t4\t6\tab", "2\t8\t10\tab", "3\t12\t14\tab"}},
        {"LF only, regex at line ends", "ab\nab\n", "b$", true, true, false, true, true,
         {"0\t1\t2\tab", "1\t5\t6\tab"}},
        {"LF only, whole words", "x ab\nabc ab", "ab", false, true, true, true, true,
         {"0\t2\t4\tx ab", "1\t10\t12\tabc ab"}},
        {"letter case ignored", "A Hit\n", "hIT", false, false, false, true, true, {"0\t2\t5\tA Hit"}},
        {"an empty match moves on one character, a CR LF whole", "ab\r\nc", "x*", true, true, false, true, true,
         {"0\t0\t0\tab", "0\t1\t1\tab", "0\t2\t2\tab", "1\t4\t4\tc", "1\t5\t5\tc"}},
        {"an empty match moves on one UTF-8 character", "あい", "z*", true, true, false, true, true,
         {"0\t0\t0\tあい", "0\t3\t3\tあい", "0\t6\t6\tあい"}},
        {"binary skipped", "\x01\x02hit", "hit", false, true, false, true, true, {}},
        {"binary searched as bytes", "\x01\x02hit\n", "hit", false, true, false, false, true,
         {"0\t2\t5\t\x01\x02hit"}},
        {"binary searched as bytes without conversion", "\x01\x02hit", "hit", true, true, false, false, false,
         {"0\t2\t5\t\x01\x02hit"}},
        {"UTF-16 with a mark is text", std::string("\xFF\xFEh\0i\0t\0", 8), "hit", false, true, false, true, true,
         {"0\t0\t3\thit"}},
        {"UTF-16 without conversion is only bytes", std::string("\xFF\xFEh\0i\0t\0", 8), "hit", false, true, false,
         true, false, {}},
        {"Shift_JIS searched only when converted", "\x8C\x9F\x8D\xF5", "検索", false, true, false, true, true,
         {"0\t0\t6\t検索"}},
        {"Shift_JIS bytes as they are", "\x8C\x9F\x8D\xF5", "検索", false, true, false, true, false, {}},
        // Invalid sequences match nothing but do not stop the search.
        {"a regex over invalid UTF-8 bytes", "a\xFF\xFE" "b\n", "b$", true, true, false, false, false,
         {"0\t3\t4\ta\xFF\xFE" "b"}},
    };
    for (const Case &c : cases) {
        TGrepRecord record = Record(c.Text, "unused");
        record.RegEx = c.RegEx;
        record.MatchCase = c.MatchCase;
        record.Word = c.Word;
        record.SkipBinary = c.SkipBinary;
        record.ConvertText = c.Convert;
        TCollect sink;
        // Searches the given bytes as if they were a file named f.
        TGrepEngine(record).SearchBytes("f", c.Bytes, sink);
        std::vector<std::string> expected;
        for (const std::string &hit : c.Hits)
            expected.push_back("f\t" + hit);
        EXPECT_EQ(sink.Lines, expected) << c.What;
    }
}

TEST(GrepEngine, StopRequestEndsTheSearchInsideAFileAndTheWalk)
{
    const fs::path tree = fs::path(TestHome()) / "tree";
    WriteFile(tree / "a.txt", "hit hit hit hit hit\n");
    for (int i = 0; i < 10; ++i)
        WriteFile(tree / ("b" + std::to_string(i) + ".txt"), "hit\n");

    std::atomic<bool> stop = false;
    TCollect sink(tree.string());
    sink.OnHit = [&] {
        // Requests the stop once the third hit is stored.
        if (sink.Lines.size() == 3)
            stop = true;
    };
    const TGrepSummary summary = TGrepEngine(Record("hit", tree.string())).Run(sink, &stop);
    EXPECT_TRUE(summary.Stopped);
    EXPECT_EQ(sink.Lines, (std::vector<std::string>{"a.txt\t0\t0\t3\thit hit hit hit hit",
                                                    "a.txt\t0\t4\t7\thit hit hit hit hit",
                                                    "a.txt\t0\t8\t11\thit hit hit hit hit"}));
    // The last two hits in a.txt and all ten b files are never reported. a.txt sorts first, so it
    // is the only file counted.
    EXPECT_EQ(summary.Files, 1u);
}

TEST(GrepEngine, UnreadableFilesAreCountedAndTheWalkGoesOn)
{
    const fs::path tree = fs::path(TestHome()) / "tree";
    WriteFile(tree / "ok.txt", "hit\n");
    // Too large to read (a sparse file takes no room); unreadable for every user, root too.
    fs::resize_file((WriteFile(tree / "big.txt", "hit"), tree / "big.txt"), (1ull << 30) + 1);
    // big.txt sorts before locked.txt, which is the order in which the failures are expected.
    std::vector<std::string> expectedFailed{(tree / "big.txt").string()};
    // Only when not running as root, since root is not blocked by permission bits.
    if (::getuid() != 0) {
        WriteFile(tree / "locked.txt", "hit\n");
        fs::permissions(tree / "locked.txt", fs::perms::none);
        expectedFailed.push_back((tree / "locked.txt").string());
    }
    TCollect sink(tree.string());
    const TGrepSummary summary = TGrepEngine(Record("hit", tree.string())).Run(sink);
    EXPECT_EQ(sink.Lines, (std::vector<std::string>{"ok.txt\t0\t0\t3\thit"}));
    EXPECT_EQ(sink.Failed, expectedFailed);
    EXPECT_EQ(summary.Unreadable, expectedFailed.size());

    TCollect missing;
    // A folder that does not exist counts as one unreadable path.
    EXPECT_EQ(TGrepEngine(Record("hit", (tree / "none").string())).Run(missing).Unreadable, 1u);
}

TEST(GrepEngine, FaultyPatternIsRefusedBeforeTheWalk)
{
    // The unbalanced parenthesis is rejected by the constructor, before Run can walk anything.
    EXPECT_THROW(TGrepEngine(Record("(ab", ".")), TRegexError);
}

} // namespace
