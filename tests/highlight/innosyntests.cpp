/*
 * Tests the scanner for the script (non-code) sections, which takes one line at a time and keeps
 * no state between lines. Table-driven cases scan each line with a fresh scanner and compare a
 * kind'text' rendering of the tokens; separate tests check the word tables, the attribute each
 * token kind uses, word characters, and that an unterminated token does not leak into the next
 * line.
 */
#include <gtest/gtest.h>

#include "innosyn.h"
#include "tokentext.h"

namespace {

// A new scanner per call, so no case can depend on an earlier one; the tokens are rendered against
// the same line they were scanned from.
std::string Scan(std::string_view line)
{
    TSynInnoSyn syn;
    std::vector<TSynToken> tokens;
    syn.ScanLine(line, tokens);
    return TokenText(line, tokens);
}

// Name becomes the gtest name through the lambda given to INSTANTIATE_TEST_SUITE_P, so it must
// hold only characters gtest accepts in a test name.
struct TCase
{
    const char *Name;
    std::string_view Line;
    std::string_view Tokens;
};

class ScriptScannerTest : public testing::TestWithParam<TCase>
{
};

TEST_P(ScriptScannerTest, Tokens)
{
    EXPECT_EQ(Scan(GetParam().Line), GetParam().Tokens) << GetParam().Line;
}

using namespace std::string_view_literals;

// The NUL case needs the sv suffix on both strings: a plain literal converted to string_view stops
// at the first zero byte, so the line would shrink to "a". Note the column rule shown here: a
// bracket opens a section only at column 0, while after a blank or inside a line it is an unknown
// token.
const TCase ScriptCases[] = {
    {"SectionAtColumn0", "[Setup]", "section'[Setup]'"},
    {"SectionAndRest", "[Files] x", "section'[Files]' space' ' identifier'x'"},
    {"SectionUnclosed", "[Files", "section'[Files'"},
    {"BracketAfterBlankIsUnknown", " [Tasks]", "space' ' unknown'[' key'Tasks' unknown']'"},
    {"BracketInsideLine", "a [b]", "identifier'a' space' ' unknown'[' identifier'b' unknown']'"},
    {"CommentAfterBlanks", " \t; note", "space' \t' comment'; note'"},
    {"SemicolonAfterValue", "Source: \"a\"; Flags: ignoreversion",
     "key'Source' symbol':' space' ' string'\"a\"' unknown';' space' ' key'Flags' symbol':' space' ' "
     "parameter'ignoreversion'"},
    {"DirectiveValueIsOneString", "AppName=Say \"\"Hi\"\" now", "key'AppName' string'=Say \"\"Hi\"\" now'"},
    {"DoubledQuotesStayInString", "\"a\"\"b\" c", "string'\"a\"\"b\"' space' ' identifier'c'"},
    {"UnterminatedString", "\"abc", "string'\"abc'"},
    {"DoubleBraceIsUnknown", "{{app}", "unknown'{{' identifier'app' unknown'}'"},
    {"NestedConstant", "{code:GetDir|{app}}\\x", "constant'{code:GetDir|{app}}' unknown'\\' identifier'x'"},
    {"EscapedBraceDoesNotNest", "{code:F|{{}x", "constant'{code:F|{{}' identifier'x'"},
    {"UnterminatedConstant", "{app", "constant'{app'"},
    {"FlagInCapitals", "IGNOREVERSION Foo", "parameter'IGNOREVERSION' space' ' identifier'Foo'"},
    {"StringBeforeColonIsKey", "string :", "key'string' space' ' symbol':'"},
    {"StringElsewhereIsParameter", "ValueType: string;",
     "key'ValueType' symbol':' space' ' parameter'string' unknown';'"},
    {"NumberThenWord", "32bit", "number'32' identifier'bit'"},
    {"DirectiveLine", "#define X \"y\"", "directive'#define X \"y\"'"},
    {"IndentedDirective", "  #include \"a\"", "space'  ' directive'#include \"a\"'"},
    {"HashInsideLineIsSymbol", "a #b", "identifier'a' space' ' symbol'#' identifier'b'"},
    {"Symbols", "(a,b):", "symbol'(' identifier'a' symbol',' identifier'b' symbol')' symbol':'"},
    {"JapaneseOutsideQuotes", "日本 x", "unknown'日' unknown'本' space' ' identifier'x'"},
    {"InvalidUtf8ByteAlone", "\x82\xa0x", "unknown'\x82' unknown'\xa0' identifier'x'"},
    {"LineBreakCharacters", "a\rb\r\nc\n", "identifier'a' space'\r' identifier'b' space'\r\n' identifier'c' space'\n'"},
    {"NulByteIsCovered", "a\0b"sv, "identifier'a' unknown'\0' identifier'b'"sv},
    {"Empty", "", ""},
};

// Names each instantiated test after its case instead of a running index.
INSTANTIATE_TEST_SUITE_P(Rules, ScriptScannerTest, testing::ValuesIn(ScriptCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// WordKind matches whole words in any case, so "appname" and "hklm" match while "AppNam" and
// "AppNames" give -1; "string" sits in both tables and gets the combined kind, and a section name
// such as "Setup" is no table word.
TEST(ScriptScanner, WordTables)
{
    struct
    {
        const char *Word;
        int Kind;
    } words[] = {
        {"AdminPrivilegesRequired", TSynInnoSyn::tkKey},
        {"appname", TSynInnoSyn::tkKey},
        {"ArchitecturesInstallIn64BitMode", TSynInnoSyn::tkKey},
        {"Tasks", TSynInnoSyn::tkKey},
        {"Deploy", TSynInnoSyn::tkKey},
        {"RovIdurEdeDeploy", TSynInnoSyn::tkKey},
        {"HKCC", TSynInnoSyn::tkParameter},
        {"hklm", TSynInnoSyn::tkParameter},
        {"waituntilidle", TSynInnoSyn::tkParameter},
        {"string", TSynInnoSyn::tkKeyOrParameter},
        {"Setup", -1},
        {"AppNam", -1},
        {"AppNames", -1},
        {"ArchitecturesInstallIn64BitModeX", -1},
    };
    for (const auto &word : words)
        EXPECT_EQ(TSynInnoSyn::WordKind(word.Word), word.Kind) << word.Word;
}

TEST(ScriptScanner, TokenAttributes)
{
    // Kinds without an attribute of their own borrow one; the stored names are what the
    // colour file keys on.
    const std::string_view line = "[S] Flags: x y;\"s\" 1 {app} (";
    TSynInnoSyn syn;
    std::vector<std::string_view> names;
    // SetLine places the scanner on the first token and Next moves on; spaces are skipped, which
    // leaves ten names for this line.
    for (syn.SetLine(line); !syn.AtEol(); syn.Next()) {
        if (syn.TokenKind() != TSynInnoSyn::tkSpace)
            names.push_back(syn.Attributes()[syn.TokenAttribute()].StoredName);
    }
    // Trace of the borrowing: "Flags" is a key and uses "Reserved Word", and the unknown ';' after
    // "y" uses "Identifier", the sixth entry.
    const std::vector<std::string_view> expected = {"Section", "Reserved Word", "Symbol", "Identifier", "Identifier",
                                                    "Identifier", "String", "Number", "Constant", "Symbol"};
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(syn.AtEol());
    // Past the last token the attribute index is -1, so callers must check AtEol before indexing
    // Attributes.
    EXPECT_EQ(syn.TokenAttribute(), -1);
    // A parameter word uses the "Preprocessor" attribute.
    syn.SetLine("ignoreversion");
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Preprocessor");
    syn.SetLine("#x");
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Directive");
}

TEST(ScriptScanner, NoStateBetweenLines)
{
    // An unterminated string, constant or section ends with its line.
    TSynInnoSyn syn;
    std::vector<TSynToken> tokens;
    // This line ends inside an open string; the same scanner instance is reused below.
    syn.ScanLine("\"open {app", tokens);
    tokens.clear();
    // If the open string carried over, the x would be string text; instead the quote starts a new
    // one-character string.
    syn.ScanLine("x\"", tokens);
    EXPECT_EQ(TokenText("x\"", tokens), "identifier'x' string'\"'");
}

// IsWordChar takes code points: an accented Latin letter counts, but the multiplication and
// division signs beside it in that block, the hyphen and a hiragana character do not.
TEST(ScriptScanner, WordCharacters)
{
    EXPECT_TRUE(TSynInnoSyn::IsWordChar('_'));
    EXPECT_TRUE(TSynInnoSyn::IsWordChar(U'À'));
    EXPECT_FALSE(TSynInnoSyn::IsWordChar(U'×'));
    EXPECT_FALSE(TSynInnoSyn::IsWordChar(U'÷'));
    EXPECT_FALSE(TSynInnoSyn::IsWordChar('-'));
    EXPECT_FALSE(TSynInnoSyn::IsWordChar(U'あ'));
}

} // namespace
