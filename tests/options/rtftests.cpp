#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rtftext.h"

namespace {

// Builds a format from the fields the round-trip test varies; all other fields keep the TRtfFormat
// defaults.
TRtfFormat Format(std::string font, int halfPoints, bool bold = false, bool italic = false)
{
    TRtfFormat format;
    format.FontName = std::move(font);
    format.HalfPoints = halfPoints;
    format.Bold = bold;
    format.Italic = italic;
    return format;
}

// Reduces each line to its plain text so that a whole result can be compared in one check.
std::vector<std::string> Texts(const std::vector<TRtfLine> &lines)
{
    std::vector<std::string> texts;
    for (const auto &line : lines)
        texts.push_back(line.PlainText());
    return texts;
}

} // namespace

// What a Windows rich-text control writes for a Japanese header: CP932 bytes in a
// \fcharset128 font (its name in CP932 too), a generator group, a colour table, \lang words.
TEST(RtfReader, ReadsWhatWindowsWrites)
{
    // \cf1 picks the first real entry of the colour table, and \cf0 picks the empty entry before
    // it, which means no colour.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1033\\deflangfe1041{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset128 "
        "\\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}{\\f1\\fnil\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\lang1041\\f0\\fs20\\'83\\'79\\'81\\'5b\\'83\\'57 "
        "$PAGENUM$\\par\r\n"
        "\\cf1\\b\\f1\\fs24 Second\\cf0\\b0  line\\par\r\n"
        "}\r\n";
    const auto lines = ReadRtf(rtf);
    ASSERT_EQ(lines.size(), 2u);
    // The hex escapes are read as CP932, because of \ansicpg932 and the font's charset 128, and
    // are turned into UTF-8; the font name in the table is converted the same way.
    EXPECT_EQ(lines[0].PlainText(), "ページ $PAGENUM$");
    EXPECT_EQ(lines[0].Format().FontName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(lines[0].Format().Charset, 128);
    EXPECT_EQ(lines[0].Format().HalfPoints, 20);
    EXPECT_FALSE(lines[0].Format().Colour);

    // The switch from \b and \cf1 to \cf0\b0 splits the line into two runs; the first space after
    // \b0 only ends the control word, so the second run starts with the one space that remains.
    ASSERT_EQ(lines[1].Runs.size(), 2u);
    EXPECT_EQ(lines[1].Runs[0].Text, "Second");
    EXPECT_EQ(lines[1].Runs[0].Format.FontName, "Arial");
    EXPECT_TRUE(lines[1].Runs[0].Format.Bold);
    EXPECT_EQ(lines[1].Runs[0].Format.Colour, 0xFF0000u);
    EXPECT_EQ(lines[1].Runs[1].Text, " line");
    EXPECT_FALSE(lines[1].Runs[1].Format.Bold);
    EXPECT_FALSE(lines[1].Runs[1].Format.Colour);
}

TEST(RtfReader, UnicodeEscapesSkipTheirFallback)
{
    struct TCase
    {
        const char *Name;
        std::string Rtf;
        std::string Text;
    };
    const std::vector<TCase> cases = {
        {"uc1 question mark", "{\\rtf1\\uc1 \\u26085?\\u26412?}", "日本"},
        {"uc2 CP932 pair", "{\\rtf1\\ansicpg932\\uc2 \\u26085\\'93\\'fa x}", "日 x"},
        {"uc0 no fallback", "{\\rtf1\\uc0\\u26085 A}", "日A"},
        {"negative unit", "{\\rtf1\\uc1\\u-1?}", "\xEF\xBF\xBF"},
        {"surrogate pair", "{\\rtf1\\uc1\\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        {"lone surrogate", "{\\rtf1\\uc1\\u-10179?x}", "\xEF\xBF\xBDx"},
        {"uc restored after group", "{\\rtf1\\uc1{\\uc0\\u26085}\\u26412?}", "日本"},
    };
    for (const auto &c : cases) {
        const auto lines = ReadRtf(c.Rtf);
        ASSERT_EQ(lines.size(), 1u) << c.Name;
        EXPECT_EQ(lines[0].PlainText(), c.Text) << c.Name;
    }
}

TEST(RtfReader, SkipsWhatIsNotText)
{
    const std::string rtf = "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\author X}}{\\*\\unknown hidden}"
                            "\\madeupword12 A\\tab B\\line C\\~D\\{\\}\\\\{\\*\\bkmkstart x}E\\plain\\b F}";
    const auto lines = ReadRtf(rtf);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"A\tB", "C\xC2\xA0" "D{}\\EF"}));
    EXPECT_TRUE(lines[1].Runs.back().Format.Bold);
}

// Outside input: whatever it holds gives some text or none, never a crash or a hang.
TEST(RtfReader, SurvivesMalformedInput)
{
    struct TCase
    {
        const char *Name;
        std::string Rtf;
        std::vector<std::string> Text;
    };
    const std::vector<TCase> cases = {
        {"extra closing braces", "{\\rtf1 a}}}b}", {"ab"}},
        {"no closing brace", "{\\rtf1 {\\b a\\par b", {"a", "b"}},
        {"truncated hex escape", "{\\rtf1 a\\'4", {"a"}},
        {"backslash at the end", "{\\rtf1 a\\", {"a"}},
        {"huge numbers", "{\\rtf1\\fs99999999999999999999\\u99999999999999999?\\cf999999999 x}", {"\xEF\xBF\xBFx"}},
        {"colour index past the table", "{\\rtf1{\\colortbl;}\\cf7 x}", {"x"}},
        {"font index without a table", "{\\rtf1\\f42 x}", {"x"}},
        {"overlong control word", "{\\rtf1\\" + std::string(5000, 'a') + " x}", {"x"}},
        {"deep nesting", "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}", {"x"}},
        {"invalid CP932 bytes", "{\\rtf1\\ansicpg932 \\'ff\\'81}", {"\xEF\xBF\xBD\xEF\xBF\xBD"}},
        {"empty", "", {}},
        {"not RTF", "plain\r\nlines\r\n", {"plain", "lines"}},
    };
    for (const auto &c : cases) {
        const auto lines = ReadRtf(c.Rtf);
        EXPECT_EQ(Texts(lines), c.Text) << c.Name;
        // Every returned line holds at least one run, even where its text is empty.
        for (const auto &line : lines)
            EXPECT_FALSE(line.Runs.empty()) << c.Name;
    }
}

TEST(RtfWriter, RoundTripsLinesWithTheirFormats)
{
    TRtfFormat red = Format("ＭＳ Ｐゴシック", 18);
    red.Colour = 0xFF0000;
    red.Underline = true;
    TRtfFormat struck = Format("Noto Sans Mono CJK JP", 32, true, true);
    struck.StrikeOut = true;
    struck.Charset = 0;
    // The lines mix an empty line, a tab, braces, a backslash, a character outside the BMP and
    // formats that differ in every field, so each of these must be written and read back as equal.
    const std::vector<TRtfLine> lines = {
        {{{"ページ $PAGENUM$ / $PAGECOUNT$", Format("ＭＳ ゴシック", 20, true)}}},
        {{{"", Format("Arial", 24)}}},
        {{{"赤い\t{字}\\", red}, {" 😀 ", struck}, {"plain", Format("Arial", 24)}}},
    };
    const std::string rtf = WriteRtf(lines);
    // The written RTF holds only ASCII bytes, so every other character must be escaped.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << rtf;
    EXPECT_EQ(ReadRtf(rtf), lines) << rtf;
    // Writing no lines gives an RTF that reads back as no lines.
    EXPECT_TRUE(ReadRtf(WriteRtf({})).empty());
}
