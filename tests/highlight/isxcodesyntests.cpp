/*
 * Tests the Pascal scanner used for the code part, which, unlike the script scanner, takes the
 * range left open by the previous line and returns the range open at the end of the line it scans.
 * ScanLines threads that value through a list of lines; the one-line cases also check that nothing
 * is left open, and later tests cover comments, directives and asm blocks across lines, the open
 * range each opening token leaves, the kind numbers and attributes, the attributes shared with the
 * script highlighter and the event-function names.
 */
#include <gtest/gtest.h>

#include "innosyn.h"
#include "isxcodesyn.h"
#include "tokentext.h"

namespace {

// Scans lines in order, each starting from the state the previous one left; returns one
// token text per line.
std::vector<std::string> ScanLines(const std::vector<std::string_view> &lines, uint8_t *endRange = nullptr)
{
    TSynISXCodeSyn syn;
    // The first line starts with no open comment, directive or asm block, as a code part does.
    uint8_t range = TPascalScanner::rsNone;
    std::vector<std::string> texts;
    for (auto line : lines) {
        std::vector<TSynToken> tokens;
        // The returned range is fed to the next line, which is how an unclosed comment on one line
        // colours the next.
        range = syn.ScanLine(line, range, tokens);
        texts.push_back(TokenText(line, tokens));
    }
    // Optional so that callers needing only tokens can omit it.
    if (endRange)
        *endRange = range;
    return texts;
}

struct TCase
{
    const char *Name;
    std::string_view Line;
    const char *Tokens;
};

class CodeScannerTest : public testing::TestWithParam<TCase>
{
};

TEST_P(CodeScannerTest, Tokens)
{
    // A value no real range uses, so the check below proves ScanLines stored the end range.
    uint8_t range = 0xFF;
    EXPECT_EQ(ScanLines({GetParam().Line}, &range)[0], GetParam().Tokens) << GetParam().Line;
    EXPECT_EQ(range, TPascalScanner::rsNone) << "a one-line token left something open";
}

// Points these cases pin down: '#' at the start of a line, after blanks, is a directive but after
// code is a character code; {#...} is an inline expansion outside strings but stays string text
// inside quotes; "1..2" splits into number, symbol, number; and double quotes are unknown
// characters in Pascal.
const TCase CodeCases[] = {
    {"EventNameInHeading", "procedure CurStepChanged(CurStep: TSetupStep);",
     "reserved-word'procedure' space' ' event-function'CurStepChanged' symbol'(' identifier'CurStep' symbol':' "
     "space' ' identifier'TSetupStep' symbol')' symbol';'"},
    {"EventNameAnyCase", "function initializesetup: Boolean;",
     "reserved-word'function' space' ' event-function'initializesetup' symbol':' space' ' identifier'Boolean' "
     "symbol';'"},
    {"LongerWordIsNoEvent", "Setup_Step2 InitializeSetupX",
     "identifier'Setup_Step2' space' ' identifier'InitializeSetupX'"},
    {"IncludeLine", "#include \"common.iss\"", "directive'#include \"common.iss\"'"},
    {"IndentedDirective", "  #ifdef DEBUG", "space'  ' directive'#ifdef DEBUG'"},
    {"CharacterCodesAfterCode", "s := #13#10 + #$0D;",
     "identifier's' space' ' symbol':=' space' ' character'#13' character'#10' space' ' symbol'+' space' ' "
     "character'#$0D' symbol';'"},
    {"InlineExpansion", "s := {#AppName} + '{#x}';",
     "identifier's' space' ' symbol':=' space' ' inline-expansion'{#AppName}' space' ' symbol'+' space' ' "
     "string''{#x}'' symbol';'"},
    {"UnclosedExpansionEndsWithLine", "x{#Foo", "identifier'x' inline-expansion'{#Foo'"},
    {"BraceComment", "{ note } x", "comment'{ note }' space' ' identifier'x'"},
    {"AnsiComment", "(* a) *)b", "comment'(* a) *)' identifier'b'"},
    {"LineComment", "x // y {", "identifier'x' space' ' comment'// y {'"},
    {"CompilerDirective", "{$IFDEF X}", "compiler-directive'{$IFDEF X}'"},
    {"AnsiCompilerDirective", "(*$I x*)", "compiler-directive'(*$I x*)'"},
    {"DoubledQuoteInString", "'it''s' x", "string''it''s'' space' ' identifier'x'"},
    {"Numbers", "$FF 1.5 2e3 1E-2 7 1..2",
     "hexadecimal'$FF' space' ' float'1.5' space' ' float'2e3' space' ' float'1E-2' space' ' number'7' space' ' "
     "number'1' symbol'..' number'2'"},
    {"Operators", "a<>b<=c>=d:=e^.f@g",
     "identifier'a' symbol'<>' identifier'b' symbol'<=' identifier'c' symbol'>=' identifier'd' symbol':=' "
     "identifier'e' symbol'^' symbol'.' identifier'f' symbol'@' identifier'g'"},
    {"ReservedWordsAnyCase", "BEGIN End", "reserved-word'BEGIN' space' ' reserved-word'End'"},
    {"UnknownCharacters", "a ? \"b\" 日", "identifier'a' space' ' unknown'?' space' ' unknown'\"' identifier'b' "
                                          "unknown'\"' space' ' unknown'日'"},
    {"AsmBlockOnOneLine", "asm mov ax, 1 end;",
     "reserved-word'asm' space' ' assembler'mov' space' ' assembler'ax' assembler',' space' ' assembler'1' space' ' "
     "reserved-word'end' symbol';'"},
};

INSTANTIATE_TEST_SUITE_P(Rules, CodeScannerTest, testing::ValuesIn(CodeCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(CodeScanner, StateCarriesOverLines)
{
    // Each case lists its lines and the expected token text per line; every case must end with
    // nothing open, so each opened range is closed within its lines.
    struct
    {
        const char *Name;
        std::vector<std::string_view> Lines;
        std::vector<std::string> Tokens;
    } cases[] = {
        {"BraceCommentAroundDirective",
         {"x { open", "#include \"a\"", "still } y"},
         {"identifier'x' space' ' comment'{ open'", "directive'#include \"a\"'", "comment'still }' space' ' identifier'y'"}},
        {"AnsiComment", {"(* a", "b *) c"}, {"comment'(* a'", "comment'b *)' space' ' identifier'c'"}},
        {"BraceDoesNotCloseAnsi", {"(* {", "} *)"}, {"comment'(* {'", "comment'} *)'"}},
        {"CompilerDirective", {"{$IFDEF", "X} y"}, {"compiler-directive'{$IFDEF'", "compiler-directive'X}' space' ' identifier'y'"}},
        // The own rules apply at the start of a line inside an open comment.
        {"EventNameOpensContinuedComment",
         {"{", "InitializeSetup }"},
         {"comment'{'", "event-function'InitializeSetup' comment' }'"}},
        {"ExpansionInsideContinuedComment", {"{", "{#x} }"}, {"comment'{'", "inline-expansion'{#x}' comment' }'"}},
        {"IndentedHashInsideCommentIsComment", {"{", "  #x }"}, {"comment'{'", "comment'  #x }'"}},
        {"StringEndsWithLine", {"s := 'abc", "x"}, {"identifier's' space' ' symbol':=' space' ' string''abc'", "identifier'x'"}},
        {"AsmBlock",
         {"asm", "  mov eax, 'x' { c }", "end;"},
         {"reserved-word'asm'", "space'  ' assembler'mov' space' ' assembler'eax' assembler',' space' ' assembler''x'' "
                                "space' ' comment'{ c }'",
          "reserved-word'end' symbol';'"}},
    };
    // Each case scans from a fresh rsNone start, so one case's open range cannot leak into the
    // next.
    for (const auto &c : cases) {
        uint8_t range = 0xFF;
        EXPECT_EQ(ScanLines(c.Lines, &range), c.Tokens) << c.Name;
        EXPECT_EQ(range, TPascalScanner::rsNone) << c.Name;
    }
}

// The range is a bit set: an asm block with an open brace comment inside gives rsAsm or rsBor
// together. Brace openings inside an inline expansion, a string or a line comment leave rsNone,
// since none of these carries to the next line.
TEST(CodeScanner, OpenStatesAtLineEnd)
{
    struct
    {
        std::string_view Line;
        uint8_t Range;
    } cases[] = {
        {"{ x", TPascalScanner::rsBor},
        {"(* x", TPascalScanner::rsAnsi},
        {"{$R x", TPascalScanner::rsDirectiveBor},
        {"(*$R x", TPascalScanner::rsDirectiveAnsi},
        {"asm", TPascalScanner::rsAsm},
        {"asm { x", TPascalScanner::rsAsm | TPascalScanner::rsBor},
        {"{#x} {#y", TPascalScanner::rsNone},
        {"'{' // {", TPascalScanner::rsNone},
    };
    for (const auto &c : cases) {
        uint8_t range = 0xFF;
        ScanLines({c.Line}, &range);
        EXPECT_EQ(range, c.Range) << c.Line;
    }
}

TEST(CodeScanner, AttributesAndKindNumbers)
{
    TSynISXCodeSyn syn;
    syn.SetLine("{#x}");
    // The highlighter's own kinds are numbered 0, 1 and 2 for inline expansion, directive and
    // event function.
    EXPECT_EQ(syn.TokenKind(), 0);
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Constant");
    syn.SetLine("#x");
    EXPECT_EQ(syn.TokenKind(), 1);
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Directive");
    syn.SetLine("NeedRestart");
    EXPECT_EQ(syn.TokenKind(), 2);
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Event function");
    // Pascal kinds come after a gap of one.
    syn.SetLine("begin");
    // Both checks together fix the sum: a Pascal key, here "begin", reports kind 8.
    EXPECT_EQ(syn.TokenKind(), TSynISXCodeSyn::PascalKindBase + TPascalScanner::tkKey);
    EXPECT_EQ(syn.TokenKind(), 8);
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Reserved Word");
    syn.SetLine("$1F");
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Hexadecimal");
    syn.SetLine("{$R}");
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Preprocessor");
    // The same "#13" text gets a different attribute by position: directive at line start,
    // character after code.
    syn.SetLine("#13");
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Directive") << "at line start it is a directive";
    syn.SetLine("x#13");
    // Moves from "x" to "#13"; the second Next below steps past the last token.
    syn.Next();
    EXPECT_EQ(syn.Attributes()[syn.TokenAttribute()].StoredName, "Character");
    syn.Next();
    EXPECT_TRUE(syn.AtEol());
    EXPECT_EQ(syn.TokenAttribute(), -1);
}

// Both highlighters give the same looks for the roles an editor asks about.
TEST(CodeScanner, RolesNameTheSameLooksInBothHighlighters)
{
    // Each highlighter has its own attribute table, so each table is indexed with its own class's
    // RoleAttribute; only the stored names are required to match.
    const TSynAttributes script = TSynInnoSyn::DefaultAttributes();
    const TSynAttributes code = TSynISXCodeSyn::DefaultAttributes();
    const std::pair<TSynRole, std::string_view> roles[] = {
        {TSynRole::Comment, "Comment"}, {TSynRole::Identifier, "Identifier"}, {TSynRole::Keyword, "Reserved Word"},
        {TSynRole::String, "String"},   {TSynRole::Whitespace, "Space"},      {TSynRole::Symbol, "Symbol"},
    };
    for (const auto &[role, name] : roles) {
        EXPECT_EQ(script[TSynInnoSyn::RoleAttribute(role)].StoredName, name);
        EXPECT_EQ(code[TSynISXCodeSyn::RoleAttribute(role)].StoredName, name);
    }
}

TEST(CodeScanner, EventFunctionNames)
{
    // Matching is on the whole name in any case; prefixes, a trailing underscore and the empty
    // string are rejected.
    for (const char *name : {"InitializeSetup", "DeinitializeSetup", "CurUninstallStepChanged", "Setup_Step",
                             "Uninstall_NeedRestart", "CANCELBUTTONCLICK", "GetCustomSetupExitCode"})
        EXPECT_TRUE(TSynISXCodeSyn::IsEventFunction(name)) << name;
    for (const char *name : {"InitializeSetu", "Setup", "PrepareToInstall_", ""})
        EXPECT_FALSE(TSynISXCodeSyn::IsEventFunction(name)) << name;
}

} // namespace
