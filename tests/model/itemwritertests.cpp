/*
 * Tests turning entries back into script lines. FormatItemLines picks a layout from the entry's
 * old line count and the ReturnNew option. ItemToText and DirectiveToText give one-line text.
 * WriteChangedItems rewrites only the entries marked Changed, growing or shrinking their lines,
 * and must give the same text through a TStringLineList and through any other TLineList. Every
 * writer turns line breaks inside values into blanks.
 */
#include <gtest/gtest.h>

#include "directivewriter.h"
#include "itemparams.h"
#include "itemparser.h"
#include "itemwriter.h"
#include "scriptstrings.h"
#include "testlines.h"

namespace {

// Tokens are P1: 1 up to Pn: n, so each expected layout can be read off directly.
TInnoSetupItem ItemWith(int tokenCount)
{
    TInnoSetupItem item;
    for (int i = 1; i <= tokenCount; ++i)
        item.Tokens.push_back({"P" + std::to_string(i), std::to_string(i)});
    return item;
}

TEST(FormatItemLines, Layouts)
{
    // One old line keeps one line. Several old lines put two tokens per line, with " \" ending and
    // a blank starting each continued line, so five tokens take 2+2+1 lines. Two tokens fit one
    // line and need no mark, and ReturnNew joins everything. With no tokens, the one-line layout
    // gives one empty line and the several-line layout gives no line at all.
    struct Case
    {
        const char *name;
        int tokens;
        int oldLines;
        bool returnNew;
        std::vector<std::string> lines;
    } cases[] = {
        {"single line stays single", 5, 1, false, {"P1: 1; P2: 2; P3: 3; P4: 4; P5: 5;"}},
        {"five tokens on three lines", 5, 3, false, {"P1: 1; P2: 2; \\", " P3: 3; P4: 4; \\", " P5: 5;"}},
        {"even count, last line full", 4, 2, false, {"P1: 1; P2: 2; \\", " P3: 3; P4: 4;"}},
        {"two tokens, no mark", 2, 3, false, {"P1: 1; P2: 2;"}},
        {"ReturnNew joins", 5, 3, true, {"P1: 1; P2: 2; P3: 3; P4: 4; P5: 5;"}},
        {"no tokens, one-line layout", 0, 1, false, {""}},
        {"no tokens, several-lines layout", 0, 2, false, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatItemLines(ItemWith(c.tokens), c.oldLines, c.returnNew), c.lines) << c.name;
}

TEST(ItemToText, OneLineWhateverTheLineCount)
{
    auto item = ItemWith(3);
    // LineCount has no effect on ItemToText; every token ends with ";".
    item.LineCount = 3;
    EXPECT_EQ(ItemToText(item), "P1: 1; P2: 2; P3: 3;");
    TInnoSetupItemSetup directive;
    directive.Name = "AppName";
    directive.Value = " x ";
    // No blanks are added around "=", and those in the value are kept.
    EXPECT_EQ(DirectiveToText(directive), "AppName= x ");
}

const char *kScript = "[Files]\n"
                      "Source: a; DestDir: b\n"
                      "Source: c; \\\n"
                      "  DestDir: d; \\\n"
                      "  Flags: e\n"
                      "; keep me\n"
                      "Source: f\n"
                      "[Icons]\n";

TEST(WriteChangedItems, RewritesOnlyChangedEntriesInPlace)
{
    auto lines = MakeLines(kScript);
    TItemList items;
    ParseSectionItems(lines.Text(), "[Files]", items);
    ASSERT_EQ(items.size(), 3u);

    WriteChangedItems(items, lines);
    EXPECT_EQ(lines.Text(), MakeLines(kScript).Text()) << "nothing changed, nothing written";

    // The three-line entry grows to five tokens and keeps two tokens per line, adding two lines.
    // The one-line entry is rewritten with a final ";", and the unchanged first entry keeps its
    // text without one.
    items[1]->Tokens.push_back({"Components", "x"});
    items[1]->Tokens.push_back({"Tasks", "y"});
    items[1]->Changed = true;
    items[2]->Tokens[0].Value = "g";
    items[2]->Changed = true;
    WriteChangedItems(items, lines);
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"[Files]", "Source: a; DestDir: b",
                                                         "Source: c; DestDir: d; \\",
                                                         " Flags: e; Components: x; \\", " Tasks: y;",
                                                         "; keep me", "Source: g;", "[Icons]"}));
}

TEST(WriteChangedItems, ThreeLineEntryLosingTokensShrinksToItsNewLines)
{
    auto lines = MakeLines(kScript);
    TItemList items;
    ParseSectionItems(lines.Text(), "[Files]", items);
    // Cut to one token, the three-line entry fits on one line, so two lines go and the rest moves
    // up.
    items[1]->Tokens.resize(1);
    items[1]->Changed = true;
    WriteChangedItems(items, lines, /*returnNew=*/false);
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"[Files]", "Source: a; DestDir: b", "Source: c;",
                                                         "; keep me", "Source: f", "[Icons]"}));
}

// The generic path (a line list that is not a plain vector) gives the same result.
class ForwardingLines final : public TLineList
{
public:
    // Forwards every call to the wrapped list; as a TLineList that is not a TStringLineList, it
    // gives the writer only the virtual interface.
    explicit ForwardingLines(TStringLineList &inner) : m_inner(inner) {}
    int Count() const override { return m_inner.Count(); }
    std::string Get(int i) const override { return m_inner.Get(i); }
    void Put(int i, const std::string &l) override { m_inner.Put(i, l); }
    void Insert(int i, const std::string &l) override { m_inner.Insert(i, l); }
    void Delete(int i) override { m_inner.Delete(i); }

private:
    // A reference, not owned: the wrapped list must outlive the wrapper.
    TStringLineList &m_inner;
};

// Twelve entries of one, two and three lines, with comments and blank lines between them.
std::string ManyEntries()
{
    std::string text = "[Setup]\nAppName=x\n\n[Files]\n";
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        // i % 3 makes entries of one, two and three lines in turn; i % 4 == 3 adds a comment and a
        // blank line after entries 3, 7 and 11.
        switch (i % 3) {
        case 0: text += "Source: s" + n + "; DestDir: d" + n + "\n"; break;
        case 1: text += "Source: s" + n + "; \\\n  DestDir: d" + n + "\n"; break;
        default: text += "Source: s" + n + "; DestDir: d" + n + "; \\\n Flags: f; \\\n Tasks: t\n"; break;
        }
        if (i % 4 == 3)
            text += "; comment " + n + "\n\n";
    }
    return text + "[Icons]\nName: i\n";
}

// The plain-vector path and the generic path give the same text for every pattern of
// changes, and a new parse finds exactly the tokens that were written.
TEST(WriteChangedItems, BothPathsAgreeOnEveryChangePattern)
{
    struct Pattern
    {
        const char *name;
        bool (*changes)(size_t index, size_t count);
        int growBy; // tokens added (negative: removed) per changed entry
    } patterns[] = {
        {"none", [](size_t, size_t) { return false; }, 1},
        {"first", [](size_t i, size_t) { return i == 0; }, 1},
        {"last", [](size_t i, size_t n) { return i + 1 == n; }, 2},
        {"scattered", [](size_t i, size_t) { return i == 2 || i == 5 || i == 9; }, 1},
        {"every other", [](size_t i, size_t) { return i % 2 == 1; }, 3},
        {"every entry, growing", [](size_t, size_t) { return true; }, 4},
        {"every entry, shrinking", [](size_t, size_t) { return true; }, -1},
        {"every other, shrinking", [](size_t i, size_t) { return i % 2 == 0; }, -1},
    };
    const std::string script = ManyEntries();
    for (const auto &pattern : patterns) {
        for (bool returnNew : {false, true}) {
            SCOPED_TRACE(std::string(pattern.name) + (returnNew ? ", ReturnNew" : ""));
            auto plain = MakeLines(script);
            auto viaInterface = MakeLines(script);
            ForwardingLines forwarding(viaInterface);
            TItemList items;
            ParseSectionItems(plain.Text(), "[Files]", items);
            ASSERT_EQ(items.size(), 12u);
            std::vector<std::vector<TInnoSetupItemToken>> expected;
            for (size_t i = 0; i < items.size(); ++i) {
                auto &item = *items[i];
                if (pattern.changes(i, items.size())) {
                    item.Changed = true;
                    // A negative growBy cuts the entry to its first token, and the loop below adds
                    // nothing.
                    if (pattern.growBy < 0)
                        item.Tokens.resize(1);
                    for (int k = 0; k < pattern.growBy; ++k)
                        item.Tokens.push_back({"Extra" + std::to_string(k), std::to_string(i)});
                }
                // Expected tokens are taken after the changes, for every entry, changed or not.
                expected.push_back(item.Tokens);
            }
            WriteChangedItems(items, plain, returnNew);
            // The same items are written a second time, into the other list; both texts must be
            // identical.
            WriteChangedItems(items, forwarding, returnNew);
            EXPECT_EQ(plain.Text(), viaInterface.Text());

            TItemList again;
            ParseSectionItems(plain.Text(), "[Files]", again);
            ASSERT_EQ(again.size(), expected.size());
            for (size_t i = 0; i < again.size(); ++i) {
                EXPECT_EQ(again[i]->Tokens.size(), expected[i].size()) << "entry " << i;
                for (size_t k = 0; k < std::min(again[i]->Tokens.size(), expected[i].size()); ++k) {
                    EXPECT_EQ(again[i]->Tokens[k].Name, expected[i][k].Name) << "entry " << i;
                    EXPECT_EQ(TrimBlanks(again[i]->Tokens[k].Value), expected[i][k].Value) << "entry " << i;
                }
            }
            // What lies around the section is untouched.
            EXPECT_EQ(plain.Get(0), "[Setup]");
            // The last line, "Name: i", shows that the [Icons] section after [Files] is left as it
            // was.
            EXPECT_EQ(plain.Get(plain.Count() - 1), "Name: i");
        }
    }
}

// No writer lets a line break through: a value that holds one would split the entry or
// start a section.
TEST(Writers, LineBreaksInValuesBecomeBlanks)
{
    // "\r\n", "\r" and "\n" each become one blank, so "\n\n" gives two.
    EXPECT_EQ(OneLine("a\r\nb\rc\nd\n\ne"), "a b c d  e");
    EXPECT_EQ(OneLine("plain"), "plain");

    TInnoSetupItem item;
    // The value stays quoted and on one line, so "[Code]" cannot begin a line and read as a
    // header.
    SetParam("x\r\n[Code]", "Source", true, item, 1);
    item.Tokens.push_back({"Flags", "a\nb"});
    EXPECT_EQ(ItemToText(item), "Source: \"x [Code]\"; Flags: a b;");
    // Two tokens fit one line even with a two-line old layout.
    EXPECT_EQ(FormatItemLines(item, 2), (std::vector<std::string>{"Source: \"x [Code]\"; Flags: a b;"}));

    TInnoSetupItemSetup directive;
    directive.Name = "AppName";
    directive.Value = "one\ntwo";
    EXPECT_EQ(DirectiveToText(directive), "AppName=one two");

    auto lines = MakeLines("[Setup]\nAppName=x\n");
    int end = 1;
    // end is 1, the only directive line; AppName is replaced in place and AppVersion is inserted
    // under the header, ahead of it.
    SetDirective("AppName", "y\r\n[Files]", lines, 1, end);
    SetDirective("AppVersion", "1\n2", lines, 1, end);
    EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"[Setup]", "AppVersion=1 2", "AppName=y [Files]"}));
}

} // namespace
