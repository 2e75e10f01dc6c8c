// The real scripts and language files: those in code pages read as iconv reads them in their
// page, and every file is saved unchanged but for what was edited.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "corpusmanifest.h"
#include "documentfile.h"
#include "filebytes.h"
#include "heldbytes.h"
#include "legacycodepage.h"
#include "testiconv.h"
#include "testpaths.h"
#include "textfiledetect.h"
#include "utf8.h"

namespace {

// The page of each file the manifest calls "other", by its number. The language files
// declare theirs, but for Kurdish.isl, which declares 0 and is written in CP1254's letters;
// the scripts' pages are read off their text.
const std::map<std::string, int> kLegacyPages = {
    {"067", 1251}, // Mongolian.isl
    {"069", 1254}, // Kurdish.isl: ş, î, ê
    {"071", 1251}, // Russian.isl
    {"089", 1252}, // German messages of a script
    {"092", 874},  // Thai.isl
    {"093", 1252}, // Afrikaans.isl
    {"098", 1252}, // ©
    {"099", 936},  // ChineseSimplified.isl
    {"100", 1256}, // Arabic.isl
    {"108", 1252}, // ©
    {"111", 1252}, // Swedish.isl
    {"132", 1252}, // ©
    {"151", 1252}, // ©
    {"152", 1252}, // messages_de.isl
    {"192", 1252}, // ©
    {"195", 1252}, // German comments
    {"196", 1252}, // German paths and descriptions
    {"206", 1252}, // Portuguese comments
    {"211", 1251}, // Russian messages; its © signs were pasted in as UTF-8
    {"217", 1252}, // ©
    {"218", 1252}, // German messages
    {"219", 936},  // Chinese comments and names
    {"220", 936},  // Chinese comments and names
    {"227", 1252}, // Portuguese
    {"228", 1252}, // Portuguese
    {"229", 1252}, // Default.isl in Brazilian Portuguese
    {"230", 1252}, // ©
    {"231", 1252}, // Brazilian Portuguese messages
    {"236", 1252}, // é
    {"244", 1251}, // Russian messages
    {"252", 1251}, // Russian comments
};

std::string Held(unsigned char byte)
{
    std::string text;
    AppendHeldByte(text, byte);
    return text;
}

std::string Replaced(unsigned char)
{
    return "\xEF\xBF\xBD";
}

std::string Number(const std::string &name)
{
    const size_t slash = name.find('/');
    return name.substr(slash + 1, 3);
}

TEST(LegacyCorpus, EveryFileReadsAsItsCodePage)
{
    int legacy = 0;
    for (const auto &file : CorpusFiles()) {
        if (file.Encoding != "other")
            continue;
        ++legacy;
        const auto page = kLegacyPages.find(Number(file.Name));
        ASSERT_NE(page, kLegacyPages.end()) << file.Name << " needs its page in the table";
        const auto bytes = ReadFileBytes(file.Path);
        ASSERT_TRUE(bytes) << file.Name;
        const std::string charset = "CP" + std::to_string(page->second);

        // The editor's loader holds what does not decode (a few bytes of 220).
        const TDocumentText document = DecodeDocument(*bytes);
        EXPECT_NE(document.Encoding, TDocumentEncoding::ShiftJis) << file.Name;
        EXPECT_TRUE(document.HoldsBytes) << file.Name;
        EXPECT_EQ(document.Lines, SplitTextLines(IconvDecodeEach(*bytes, charset.c_str(), Held)))
            << file.Name << " read as " << DocumentEncodingName(document.Encoding);
        // grep's and tessarin-cli cat's loader replaces it.
        const TDetectedText detected = DecodeTextDetect(*bytes);
        EXPECT_EQ(detected.Text, IconvDecodeEach(*bytes, charset.c_str(), Replaced))
            << file.Name << " read as " << DetectedEncodingName(detected);

        if (const auto declared = DeclaredCodePage(*bytes); declared && IsLegacyCodePage(*declared)) {
            EXPECT_EQ(*declared, page->second) << file.Name;
        }
    }
    EXPECT_EQ(legacy, static_cast<int>(kLegacyPages.size()));
}

// The file's lines as bytes, split at its one kind of line end.
std::vector<std::string> ByteLines(const std::string &bytes, TLineEnd lineEnd)
{
    const std::string_view end = LineEndText(lineEnd);
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t found = bytes.find(end, start);
        if (found == std::string::npos)
            break;
        lines.push_back(bytes.substr(start, found - start));
        start = found + end.size();
    }
    lines.push_back(bytes.substr(start));
    return lines;
}

std::string JoinByteLines(const std::vector<std::string> &lines, TLineEnd lineEnd)
{
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            bytes += LineEndText(lineEnd);
        bytes += lines[i];
    }
    return bytes;
}

// Over every file without mixed line ends: a line typed in the middle changes the file by
// that line alone, and removed again leaves it as it was; a changed ASCII line changes that
// line alone.
TEST(LegacyCorpus, EditsChangeOnlyWhatWasEdited)
{
    int files = 0, changedLines = 0;
    for (const auto &file : CorpusFiles()) {
        if (file.LineEnds == "mixed")
            continue;
        const auto bytes = ReadFileBytes(file.Path);
        ASSERT_TRUE(bytes) << file.Name;
        TDocumentText document = DecodeDocument(*bytes);
        ASSERT_TRUE(document.SurvivesRoundTrip()) << file.Name;
        ASSERT_EQ(EncodeDocument(document).value_or("<failed>"), *bytes) << file.Name;
        const std::vector<std::string> byteLines = ByteLines(*bytes, document.LineEnd);
        ASSERT_EQ(byteLines.size(), document.Lines.size()) << file.Name;
        ++files;

        const std::string typed = "; a line typed here";
        const size_t middle = (document.Lines.size() + 1) / 2;
        document.Lines.insert(document.Lines.begin() + static_cast<std::ptrdiff_t>(middle), typed);
        std::vector<std::string> expected = byteLines;
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(middle), typed);
        EXPECT_EQ(EncodeDocument(document).value_or("<failed>"), JoinByteLines(expected, document.LineEnd)) << file.Name;
        document.Lines.erase(document.Lines.begin() + static_cast<std::ptrdiff_t>(middle));
        EXPECT_EQ(EncodeDocument(document).value_or("<failed>"), *bytes) << file.Name;

        // The ASCII line nearest the middle, after the first (which may carry a mark).
        size_t ascii = 0;
        for (size_t distance = 0; distance < document.Lines.size() && ascii == 0; ++distance) {
            for (const size_t i : {middle + distance, middle - std::min(middle, distance)}) {
                if (i >= 1 && i < document.Lines.size() && !document.Lines[i].empty() && utf8::IsAscii(document.Lines[i])) {
                    ascii = i;
                    break;
                }
            }
        }
        if (ascii == 0)
            continue;
        document.Lines[ascii] = "; changed";
        expected = byteLines;
        expected[ascii] = "; changed";
        EXPECT_EQ(EncodeDocument(document).value_or("<failed>"), JoinByteLines(expected, document.LineEnd)) << file.Name;
        ++changedLines;
    }
    EXPECT_GT(files, 250);
    EXPECT_GT(changedLines, 250);
}

} // namespace
