#include <gtest/gtest.h>

#include "itemparser.h"
#include "itemwriter.h"
#include "testlines.h"

namespace {

TInnoSetupItem ItemWith(int tokenCount)
{
    TInnoSetupItem item;
    for (int i = 1; i <= tokenCount; ++i)
        item.Tokens.push_back({"P" + std::to_string(i), std::to_string(i)});
    return item;
}

TEST(FormatItemLines, Layouts)
{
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
    item.LineCount = 3;
    EXPECT_EQ(ItemToText(item), "P1: 1; P2: 2; P3: 3;");
    TInnoSetupItemSetup directive;
    directive.Name = "AppName";
    directive.Value = " x ";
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
    explicit ForwardingLines(TStringLineList &inner) : m_inner(inner) {}
    int Count() const override { return m_inner.Count(); }
    std::string Get(int i) const override { return m_inner.Get(i); }
    void Put(int i, const std::string &l) override { m_inner.Put(i, l); }
    void Insert(int i, const std::string &l) override { m_inner.Insert(i, l); }
    void Delete(int i) override { m_inner.Delete(i); }

private:
    TStringLineList &m_inner;
};

TEST(WriteChangedItems, GenericLineListMatchesVectorPath)
{
    for (bool returnNew : {false, true}) {
        auto plain = MakeLines(kScript);
        auto viaInterface = MakeLines(kScript);
        ForwardingLines forwarding(viaInterface);
        TItemList items;
        ParseSectionItems(plain.Text(), "[Files]", items);
        for (auto &item : items) {
            item->Changed = true;
            item->Tokens.push_back({"Flags", "new"});
        }
        WriteChangedItems(items, plain, returnNew);
        WriteChangedItems(items, forwarding, returnNew);
        EXPECT_EQ(plain.Text(), viaInterface.Text());
    }
}

} // namespace
