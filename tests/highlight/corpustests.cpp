/*
 * Runs the script highlighter over every file in the corpus's iss and isl folders, once as decoded
 * text and once as raw bytes. It also runs it over random lines from each start state. Both tests
 * check that tokens tile each line without gap or overlap, and that the cheap NextState pass gives
 * the same state as a full ScanLine. Files the manifest lists with a Code section must yield
 * markers and code tokens. Minimum counts of files, lines and files with code guard against an
 * empty or shrunken corpus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include "corpusmanifest.h"
#include "scripthighlighter.h"
#include "testpaths.h"
#include "textdecode.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path &path)
{
    // Binary mode keeps CR bytes; a file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// File name -> the sections the corpus manifest lists for it.
std::map<std::string, std::string> ManifestSections()
{
    std::map<std::string, std::string> sections;
    for (const auto &file : CorpusFiles())
        sections[file.Name] = "," + file.Sections + ",";
    return sections;
}

// Splits at CR, LF or CRLF, with CRLF as one break, and adds no empty line after a final break:
// "a\r\nb\n" gives "a" and "b", while "\n\n" gives two empty lines.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        // Skips two bytes only for a CR followed by LF inside the text; a lone CR or LF skips one.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

struct TFileScan
{
    size_t Lines = 0;
    size_t CodeTokens = 0;
    size_t Markers = 0;
};

// Scans every line; checks that the tokens cover each line without gap or overlap, that
// each has a known kind and attribute, and that the cheap state pass agrees with the full
// scan. With utf8 set, no token may start inside a character.
TFileScan ScanText(std::string_view text, bool utf8, const std::string &name)
{
    TScriptHighlighter highlighter;
    TScriptHighlighter statesOnly;
    THighlightState state;
    std::vector<TSynToken> tokens;
    TFileScan scan;
    const auto lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string where = name + ":" + std::to_string(i + 1);
        tokens.clear();
        const THighlightState next = highlighter.ScanLine(line, state, tokens);
        // A second highlighter runs NextState, so the check cannot use anything the full scan left
        // behind.
        EXPECT_EQ(statesOnly.NextState(line, state), next) << where;
        // The state flows from line to line, as it does in the editor.
        state = next;
        size_t pos = 0;
        for (const auto &token : tokens) {
            // Each token must start where the last one ended, and the line must end where the last
            // token ends, so the tokens cover the line with no gap or overlap.
            EXPECT_EQ(token.Start, pos) << where;
            EXPECT_GT(token.Length, 0u) << where;
            EXPECT_FALSE(TScriptHighlighter::KindName(token).empty()) << where;
            if (utf8) {
                // A byte of the form 10xxxxxx continues a UTF-8 character, so a token starting
                // there would split it.
                EXPECT_NE(static_cast<unsigned char>(line[token.Start]) & 0xC0, 0x80) << where << " splits a character";
            }
            switch (token.Scheme) {
            case TSynScheme::Script:
                EXPECT_TRUE(token.Attribute >= 0 && token.Attribute < highlighter.Script().Attributes().Count()) << where;
                break;
            case TSynScheme::Code:
                EXPECT_TRUE(token.Attribute >= 0 && token.Attribute < highlighter.Code().Attributes().Count()) << where;
                ++scan.CodeTokens;
                break;
            case TSynScheme::Marker:
                // Markers may only start at the start of a line.
                EXPECT_EQ(token.Start, 0u) << where;
                ++scan.Markers;
                break;
            }
            pos = token.Start + token.Length;
            // Stops at the first failure so that one bad line does not flood the output.
            if (testing::Test::HasFailure())
                return scan;
        }
        EXPECT_EQ(pos, line.size()) << where;
    }
    scan.Lines = lines.size();
    return scan;
}

TEST(HighlightCorpus, EveryLineIsCoveredByTokens)
{
    const auto manifest = ManifestSections();
    size_t files = 0;
    size_t lines = 0;
    size_t withCode = 0;
    for (const char *folder : {"iss", "isl"}) {
        const fs::path dir = fs::path(TestPath("TESSARIN_CORPUS_DIR")) / folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto &entry : fs::directory_iterator(dir)) {
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            const std::string bytes = ReadBytes(entry.path());
            // As the editor sees it, and as raw bytes in whatever code page the file uses.
            const TFileScan decoded = ScanText(DecodeUtf8OrShiftJis(bytes), true, name);
            // Raw bytes need not be UTF-8, so the character-split check is off here.
            ScanText(bytes, false, name + " (bytes)");
            ASSERT_FALSE(HasFailure()) << name;
            ++files;
            lines += decoded.Lines;
            const auto listed = manifest.find(name);
            // Only files the manifest lists with Code must have markers and code tokens.
            if (listed != manifest.end() && listed->second.find(",Code,") != std::string::npos) {
                EXPECT_GT(decoded.Markers, 0u) << name;
                EXPECT_GT(decoded.CodeTokens, 0u) << name;
                ++withCode;
            }
        }
    }
    // Lower bounds catch a missing or truncated corpus, which would otherwise pass with nothing
    // checked.
    EXPECT_GT(files, 250u);
    EXPECT_GT(lines, 10000u);
    EXPECT_GT(withCode, 20u);
}

TEST(HighlightCorpus, ArbitraryBytesInAnyStateAreCovered)
{
    // Lines made of the characters the rules turn on, plus any byte, scanned from every
    // state a line can start in.
    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded NUL byte in the view's length.
    const std::string_view special = "[]{}()#$;:=,\"'*/.<>+- \t\r\n\0aZ_9eE$"sv;
    const std::vector<uint8_t> ranges = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12};
    // A fixed seed makes a failing line come back on every run.
    std::mt19937 random(2024);
    TScriptHighlighter highlighter;
    std::vector<TSynToken> tokens;
    for (int round = 0; round < 50000 && !HasFailure(); ++round) {
        std::string line;
        // Lines are 0 to 23 bytes long; about three in four bytes come from special, the rest are
        // any byte.
        for (unsigned n = random() % 24; n > 0; --n)
            line += random() % 4 ? special[random() % special.size()] : static_cast<char>(random());
        const THighlightState before{random() % 2 == 0, ranges[random() % ranges.size()]};
        tokens.clear();
        const THighlightState after = highlighter.ScanLine(line, before, tokens);
        // A fresh highlighter for NextState, so no state from the ScanLine call can carry over.
        EXPECT_EQ(TScriptHighlighter().NextState(line, before), after);
        size_t pos = 0;
        for (const auto &token : tokens) {
            ASSERT_EQ(token.Start, pos) << testing::PrintToString(line);
            ASSERT_GT(token.Length, 0u) << testing::PrintToString(line);
            pos += token.Length;
        }
        // The tokens must end exactly at the end of the line.
        ASSERT_EQ(pos, line.size()) << testing::PrintToString(line);
    }
}

} // namespace
