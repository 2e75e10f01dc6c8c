/*
 * Tests the [Code] editor helpers. Parameter hints are found by walking left from the caret, and
 * routine lookup prefers the script's own routines. Also covered: hint texts with the span of one
 * parameter, the word under the mouse, the variable list, and member lists along a class chain.
 * Two inline tables, each loaded once, supply the known routines and classes, and a '|' marks the
 * caret.
 */
#include <gtest/gtest.h>

#include "codecompletion.h"
#include "supporttables.h"

namespace {

// One routine per line, tab-separated: a kind letter, the name, its parameters, and for F a result
// type last. MsgBox thus has three parameters and an Integer result, and Abort has none.
const char *const kFunctions = "F\tExpandConstant\tconst S: String\tString\n"
                               "F\tMsgBox\tconst Text: String\tconst Typ: TMsgBoxType\tconst Buttons: Integer\tInteger\n"
                               "P\tFoo\tA: Integer\tB: Integer\tC: Integer\tD: Integer\n"
                               "P\tAbort\n";

const std::vector<TINOCodeItem> &Support()
{
    static const auto functions = LoadSupportFunctions(kFunctions);
    return functions;
}

// Text with "|" marking the caret.
struct TCaretText
{
    std::string Text;
    size_t Caret;
};

// The caret is the byte offset of the first '|', which is removed; every marked text must hold
// one.
TCaretText WithCaret(std::string_view marked)
{
    const size_t caret = marked.find('|');
    std::string text(marked);
    text.erase(caret, 1);
    return {text, caret};
}

TEST(CodeCompletion, ParamHintWalksLeftToTheKnownCall)
{
    const struct
    {
        const char *Marked;
        const char *Routine; // "" for none
        int Index;
    } cases[] = {
        {"[Code]\nExpandConstant(|", "ExpandConstant", 0},
        {"[Code]\nexpandconstant  (|", "ExpandConstant", 0},
        {"[Code]\nExpandConstant(Unknown(|", "ExpandConstant", 0},
        // The unknown inner call's comma is its own, not the outer call's.
        {"[Code]\nFoo(a, Bar(b, c|", "Foo", 1},
        {"[Code]\nFoo(a, Bar(b, c), |", "Foo", 2},
        {"[Code]\nMsgBox(Format('%d', [Foo(1, 2)]), |", "MsgBox", 1},
        {"[Code]\nFoo(a,\n    b,\n    |", "Foo", 2},
        {"[Code]\nFoo(a) + |", "", 0},
        {"[Code]\nx := (a + b|", "", 0},
        {"[Code]\nExpandConstant(x)) |", "", 0},
        {"|", "", 0},
    };
    TCodeItemList own;
    // A known call closed before the caret gives no hint, as with Foo(a) + or a stray ')', and a
    // bare parenthesis gives none either. The index counts only the known call's commas, so Foo(a,
    // Bar(b, c), | gives parameter 2.
    for (const auto &c : cases) {
        const auto [text, caret] = WithCaret(c.Marked);
        const auto hint = FindParamHint(text, caret, Support(), own, 0);
        SCOPED_TRACE(c.Marked);
        if (*c.Routine == '\0') {
            EXPECT_EQ(hint.Routine, nullptr);
            continue;
        }
        ASSERT_NE(hint.Routine, nullptr);
        EXPECT_EQ(hint.Routine->Name, c.Routine);
        EXPECT_EQ(hint.ParamIndex, c.Index);
        EXPECT_EQ(text[hint.OpenParen], '(');
    }
}

TEST(CodeCompletion, OwnRoutinesWinExceptOnTheCaretLine)
{
    const std::string script = "[Setup]\n"
                                "[Code]\n"
                                "procedure MsgBox(Only: Integer);\n"
                                "function 値(const X: Integer): Boolean;\n"
                                "procedure Local(A: String; B: String);\n";
    TCodeItemList own;
    ScanCodeRoutines(script, own);
    ASSERT_EQ(own.size(), 3u);

    // Lookup ignores case, and the script's MsgBox hides the table's three-parameter one.
    const auto *msgBox = FindCodeRoutine("msgbox", Support(), own, 0);
    ASSERT_NE(msgBox, nullptr);
    EXPECT_EQ(msgBox->Params, (std::vector<std::string>{"Only: Integer"}));
    // Declared on the caret's line (3): the table's MsgBox instead.
    EXPECT_EQ(FindCodeRoutine("MsgBox", Support(), own, 3)->Params.size(), 3u);
    EXPECT_EQ(FindCodeRoutine("Local", Support(), own, 5), nullptr);
    EXPECT_NE(FindCodeRoutine("Local", Support(), own, 4), nullptr);

    // A non-ASCII name; U+00D7 is no identifier character, so it is skipped like a blank.
    for (const char *marked : {"値(|", "x := 値 ×(|"}) {
        const auto [text, caret] = WithCaret(marked);
        const auto hint = FindParamHint(text, caret, Support(), own, 0);
        ASSERT_NE(hint.Routine, nullptr) << marked;
        EXPECT_EQ(hint.Routine->Name, "値");
    }
    const auto [text, caret] = WithCaret("値÷値(|");
    EXPECT_EQ(FindParamHint(text, caret, Support(), own, 0).Routine->Name, "値");
    // x and 値 join into one identifier, x値, which no routine has.
    const auto [text2, caret2] = WithCaret("x値(|");
    EXPECT_EQ(FindParamHint(text2, caret2, Support(), own, 0).Routine, nullptr);
}

TEST(CodeCompletion, HintTexts)
{
    const auto &msgBox = Support()[1];
    // Parameters are joined with ", ". The range of index 1 covers the second one in this text,
    // and index 3, past the last, is empty.
    EXPECT_EQ(ParamHintText(msgBox), "const Text: String, const Typ: TMsgBoxType, const Buttons: Integer");
    const auto second = ParamHintRange(msgBox, 1);
    EXPECT_EQ(ParamHintText(msgBox).substr(second.Start, second.End - second.Start), "const Typ: TMsgBoxType");
    const auto past = ParamHintRange(msgBox, 3);
    EXPECT_EQ(past.Start, past.End);

    // The routine hint writes func or proc, separates parameters with "; " and keeps empty
    // parentheses for Abort.
    EXPECT_EQ(RoutineHintText(msgBox),
              "func MsgBox: (const Text: String; const Typ: TMsgBoxType; const Buttons: Integer): Integer");
    EXPECT_EQ(RoutineHintText(Support()[3]), "proc Abort: ()");
}

TEST(CodeCompletion, WordAtTheMouse)
{
    const std::string line = "  if 日本語_x1 then×y";
    // Offsets are bytes of UTF-8 text. From inside 日本語_x1, or from the blank just after it, the
    // whole word is found; at × the word before it, then, comes back; between the leading blanks
    // nothing does.
    const auto word = CodeWordAt(line, line.find("本"));
    EXPECT_EQ(line.substr(word.Start, word.End - word.Start), "日本語_x1");
    const auto atEnd = CodeWordAt(line, line.find(" then"));
    EXPECT_EQ(line.substr(atEnd.Start, atEnd.End - atEnd.Start), "日本語_x1");
    const auto beforeTimes = CodeWordAt(line, line.find("×"));
    EXPECT_EQ(line.substr(beforeTimes.Start, beforeTimes.End - beforeTimes.Start), "then");
    EXPECT_TRUE(CodeWordAt(line, 1).Empty());
}

TEST(CodeCompletion, VariableList)
{
    const std::string text = "[Code]\r\n"
                             "var\r\n"
                             "  A, B : Integer;\r\n"
                             "　Full　:　TStrings;\r\n"
                             "  NoColon;\r\n"
                             "  Arr: array of String; // note\r\n"
                             "procedure X;\r\n"
                             "  Skipped: Integer;\r\n"
                             "  VAR  \r\n"
                             "  L: TStringList;\r\n"
                             "begin\r\n"
                             "  After: Integer;\r\n"
                             "var One: TObject;\r\n"
                             "    Two: TObject\n"
                             "  Function Y: Boolean;\n"
                             "variable: Integer;\n";
    // Only var blocks count, and a procedure, function or begin line ends one. Ideographic spaces
    // count as blanks, and a line without a colon is skipped. A type loses its blanks and trailing
    // comment, giving arrayofString. The variable: Integer line is not read as var.
    std::vector<std::string> found;
    for (const auto &item : ListCodeVariables(text))
        found.push_back(item.Name + "=" + item.Type);
    EXPECT_EQ(found, (std::vector<std::string>{"A=Integer", "B=Integer", "Full=TStrings", "Arr=arrayofString",
                                               "L=TStringList", "One=TObject", "Two=TObject"}));
}

TEST(CodeCompletion, MemberExpression)
{
    const struct
    {
        const char *Line;
        std::vector<std::string> Parts;
    } cases[] = {
        {"  L.", {"L"}},
        {"L.", {"L"}},
        {"{x}L.Items[0].Owner.", {"L", "Items", "Owner"}},
        {"x := L.", {"L"}},
        {"x:=L.", {"L"}},
        {"MsgBox(L.", {"L"}},
        {"Foo(a, L.", {"L"}},
        {"a;L.", {"L"}},
        {"L..", {"L", ""}},
    };
    // Each gives the dotted chain ending at the caret. Index brackets and a leading {x} are
    // dropped, the chain starts after :=, (, a comma or ;, and L.. yields an empty last part.
    for (const auto &c : cases) {
        const std::string line = c.Line;
        EXPECT_EQ(MemberExpression(line, line.size()), c.Parts) << c.Line;
    }
}

// Headers name the parent and then the class, with TObject having none; TLoopA and TLoopB name
// each other, forming a cycle. Going by MemberEntries, F lines are functions, p and c lines are
// procedures, and T lines are properties followed by their parameters and type.
const char *const kClasses = "[TObject]\n"
                             "c\tCreate\n"
                             "[TObject,TPersistent]\n"
                             "p\tAssign\tSource: TPersistent\n"
                             "[TPersistent,TStrings]\n"
                             "F\tAdd\tconst S: String\tInteger\n"
                             "T\tCount: Integer\tInteger\n"
                             "T\tStrings[Index: Integer]: String\tIndex: Integer\tString\n"
                             "T\tOwner: TPersistent\tTPersistent\n"
                             "p\tClear\n"
                             "[TStrings,TStringList]\n"
                             "p\tSort\n"
                             "F\tAdd\tconst S: String\tconst Extra: Integer\tInteger\n"
                             "[TLoopB,TLoopA]\n"
                             "p\tInA\n"
                             "[TLoopA,TLoopB]\n"
                             "p\tInB\n";

const std::vector<TINOCodeItemCLS> &Classes()
{
    static const auto classes = LoadSupportClasses(kClasses);
    return classes;
}

// Names of the members offered with the caret at the end of line, for the given script text.
std::vector<std::string> Offered(std::string_view text, std::string_view line, bool withParams = false)
{
    std::vector<std::string> names;
    for (const auto &entry : ListMembers(text, line, line.size(), Classes(), withParams))
        names.push_back(entry.Name);
    return names;
}

TEST(CodeCompletion, ClassChainStopsAtARepeatedClass)
{
    // Class lookup ignores case, and the chain runs from the class to its root; from TLoopA it
    // stops before repeating TLoopA.
    EXPECT_EQ(ClassChain("tstringlist", Classes()),
              (std::vector<std::string>{"TStringList", "TStrings", "TPersistent", "TObject"}));
    EXPECT_EQ(ClassChain("TLoopA", Classes()), (std::vector<std::string>{"TLoopA", "TLoopB"}));
    EXPECT_TRUE(ClassChain("TUnknown", Classes()).empty());
    EXPECT_EQ(Offered("", "TLoopB."), (std::vector<std::string>{"InB", "InA"}));
}

TEST(CodeCompletion, MembersAlongTheChain)
{
    const std::string script = "[Code]\nvar\n  L: TStringList;\n  N: Integer;\nbegin\n";
    // Members come in reverse declaration order, the class first and then its ancestors, and a
    // name already offered is left out. So TStringList gives Add and Sort, then TStrings adds
    // Clear, Owner, Strings and Count, but not its own Add.
    const std::vector<std::string> listMembers{"Add", "Sort", "Clear", "Owner", "Strings", "Count", "Assign", "Create"};
    EXPECT_EQ(Offered(script, "  l."), listMembers);
    EXPECT_EQ(Offered(script, "  x := L."), listMembers);
    EXPECT_EQ(Offered(script, "  MsgBox(L."), listMembers);
    EXPECT_EQ(Offered(script, "TStrings."), (std::vector<std::string>{"Clear", "Owner", "Strings", "Count", "Add",
                                                                      "Assign", "Create"}));
    // Owner's type, TPersistent, starts a new chain. Strings gives a String, Clear is a procedure
    // and N is an Integer, and none of these has members.
    EXPECT_EQ(Offered(script, "L.Owner."), (std::vector<std::string>{"Assign", "Create"}));
    EXPECT_EQ(Offered(script, "L.Strings[0].Owner."), (std::vector<std::string>{}));
    EXPECT_TRUE(Offered(script, "L.Clear.").empty());
    EXPECT_TRUE(Offered(script, "L.Missing.").empty());
    EXPECT_TRUE(Offered(script, "N.").empty());
    EXPECT_TRUE(Offered(script, "  .").empty());
    EXPECT_EQ(Offered(script, "L.."), listMembers);
}

TEST(CodeCompletion, MemberEntries)
{
    const std::string script = "var L: TStringList;\n";
    for (const bool withParams : {false, true}) {
        const auto entries = ListMembers(script, "L.", 2, Classes(), withParams);
        ASSERT_EQ(entries.size(), 8u);
        const auto &add = entries[0];
        EXPECT_EQ(add.Kind, TMemberKind::Function);
        // The first entry is TStringList's Add, which hides the one-parameter Add of TStrings.
        EXPECT_EQ(add.Params, (std::vector<std::string>{"const S: String", "const Extra: Integer"}));
        EXPECT_EQ(add.ResultType, "Integer");
        // With parameters, the insert text turns each ': ' into '_ ' and joins parameters with
        // commas.
        EXPECT_EQ(add.InsertText, withParams ? "Add(const S_ String,const Extra_ Integer)" : "Add");
        EXPECT_EQ(entries[1].InsertText, "Sort");
        EXPECT_EQ(entries[1].Kind, TMemberKind::Procedure);
        EXPECT_EQ(entries[4].Name, "Strings");
        EXPECT_EQ(entries[4].Kind, TMemberKind::Property);
        EXPECT_EQ(entries[4].InsertText, withParams ? "Strings(Index_ Integer)" : "Strings");
        EXPECT_EQ(entries[7].Kind, TMemberKind::Procedure); // a constructor
    }
}

} // namespace
