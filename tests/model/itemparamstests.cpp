/*
 * Tests the helpers that read and edit the parameters of one parsed entry. They read a value,
 * split and join blank-separated words, set or remove a parameter, and switch single flag words on
 * or off. They also apply a checked list of names to a parameter and fill check lists from section
 * entries. Parameter names match without regard to case, and an edited token keeps its spelling
 * from the script.
 */
#include <gtest/gtest.h>

#include "checklist.h"
#include "itemparams.h"
#include "itemparser.h"

namespace {

// A line that is not an entry gives a default item, so tests on it see no tokens instead of a null
// pointer.
TInnoSetupItem Parse(const char *line)
{
    auto item = ParseItemLine(line);
    return item ? std::move(*item) : TInnoSetupItem{};
}

TEST(GetParam, FirstTokenUnquotedCaseInsensitive)
{
    auto item = Parse("Source: \"a.exe\"; source: b; Flags: x");
    // Of the two Source tokens the first is read, with its quotes removed; an absent name gives
    // "".
    EXPECT_EQ(GetParam("SOURCE", item), "a.exe");
    EXPECT_EQ(GetParam("DestDir", item), "");
}

TEST(SplitWords, DoubleBlankRunsKeepEmptyWordsThatRestoreTheBlanks)
{
    // The output vector is cleared first: "stale" does not survive.
    std::vector<std::string> words{"stale"};
    SplitWords("a b", words);
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b"}));
    // Two blanks still give just two words; only a longer run of blanks leaves an empty word.
    SplitWords("a  b", words);
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b"}));
    SplitWords("a    b", words); // four blanks become two: one empty word
    EXPECT_EQ(words, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(JoinWords(words), "a  b");
    // Only blanks separate words: a tab stays inside the word.
    SplitWords("a\tb", words);
    EXPECT_EQ(words, (std::vector<std::string>{"a\tb"}));
    SplitWords("", words);
    EXPECT_TRUE(words.empty());
    // AppendWord puts a blank in front only when the string is not empty.
    EXPECT_EQ(AppendWord("", "x"), "x");
    EXPECT_EQ(AppendWord("a", "x"), "a x");
}

TEST(SetParam, SetAddRemove)
{
    auto item = Parse("Source: a; Unknown: keep; DestDir: b");
    // The existing token matched by a lower-case name keeps the spelling "Source", and the value
    // is quoted because the third argument is true.
    SetParam("c", "source", true, item, 1);
    EXPECT_EQ(item.Tokens[0].Name, "Source");
    EXPECT_EQ(item.Tokens[0].Value, "\"c\"");
    SetParam("say \"hi\"", "Comment", true, item, 1); // quoted even when it holds quotes
    // The inner quotes are not doubled, and a parameter that did not exist is appended at the end.
    EXPECT_EQ(item.Tokens.back().Value, "\"say \"hi\"\"");
    SetParam("", "DestDir", false, item, 2); // several entries edited: left alone
    EXPECT_EQ(item.Tokens.size(), 4u);
    // With one edited entry, an empty value removes the parameter; the unknown one stays in place.
    SetParam("", "DestDir", false, item, 1);
    ASSERT_EQ(item.Tokens.size(), 3u);
    EXPECT_EQ(item.Tokens[1], (TInnoSetupItemToken{"Unknown", "keep"}));

    auto twice = Parse("A: 1; A: 2; B: 3");
    // Of the two "A" tokens, only "A: 2" is removed.
    SetParam("", "a", false, twice, 1);
    EXPECT_EQ(twice.Tokens, (std::vector<TInnoSetupItemToken>{{"A", "1"}, {"B", "3"}}));
}

TEST(SetFlag, AddsAndRemovesWords)
{
    auto item = Parse("Source: a; Flags: IgnoreVersion; DestDir: b");
    // Checking a word that is already there, in any case, changes nothing; a new word is appended
    // after one blank, and csGrayed leaves the value alone.
    SetFlag("Flags", "ignoreversion", csChecked, item);
    EXPECT_EQ(item.Tokens[1].Value, "IgnoreVersion");
    SetFlag("Flags", "onlyifdoesntexist", csChecked, item);
    EXPECT_EQ(item.Tokens[1].Value, "IgnoreVersion onlyifdoesntexist");
    SetFlag("Flags", "x", csGrayed, item);
    EXPECT_EQ(item.Tokens[1].Value, "IgnoreVersion onlyifdoesntexist");
    SetFlag("flags", "ignoreversion", csUnchecked, item); // capitals in the script still match
    EXPECT_EQ(item.Tokens[1].Value, "onlyifdoesntexist");
    SetFlag("Flags", "onlyifdoesntexist", csUnchecked, item);
    ASSERT_EQ(item.Tokens.size(), 2u); // the whole parameter goes with its last word
    EXPECT_EQ(item.Tokens[1].Name, "DestDir");
    // Unchecking a word that no longer has a Flags parameter changes nothing.
    SetFlag("Flags", "absent", csUnchecked, item);
    EXPECT_EQ(item.Tokens.size(), 2u);
    // Checking a word of a missing parameter appends that parameter at the end.
    SetFlag("Attribs", "hidden", csChecked, item);
    EXPECT_EQ(item.Tokens.back(), (TInnoSetupItemToken{"Attribs", "hidden"}));
}

TEST(SetFlag, LooksIntoLaterTokensOfTheSameName)
{
    auto item = Parse("Flags: a; Flags: b");
    // Both Flags tokens are searched; "b" is found in the second one, and since it was that
    // token's only word, the whole token goes.
    SetFlag("Flags", "b", csUnchecked, item);
    EXPECT_EQ(item.Tokens, (std::vector<TInnoSetupItemToken>{{"Flags", "a"}}));
}

TEST(ApplyCheckList, ChecksUnchecksAndSkipsGrayed)
{
    // Builds a check list entry with only the name and state set.
    auto entry = [](const char *name, int state) {
        TCheckListEntry e;
        e.Item.Name = name;
        e.State = state;
        return e;
    };
    auto item = Parse("Source: a; Components: main help; DestDir: b");
    // MAIN and help are unchecked and removed without regard to case, checked "extra" is added,
    // and grayed "other" is neither added nor removed, so only "extra" remains.
    ApplyCheckList("Components", {entry("MAIN", csUnchecked), entry("help", csUnchecked), entry("extra", csChecked),
                                  entry("other", csGrayed)},
                   item);
    EXPECT_EQ(item.Tokens[1], (TInnoSetupItemToken{"Components", "extra"}));
    // Unchecking the last word removes the Components token, leaving Source and DestDir.
    ApplyCheckList("Components", {entry("extra", csUnchecked)}, item);
    EXPECT_EQ(item.Tokens.size(), 2u);
    // A missing parameter is created at the end when names are checked, its words joined by
    // blanks.
    ApplyCheckList("Tasks", {entry("t1", csChecked), entry("t2", csChecked)}, item);
    EXPECT_EQ(item.Tokens.back(), (TInnoSetupItemToken{"Tasks", "t1 t2"}));
    // Only unchecked names and no Languages parameter: nothing is added.
    ApplyCheckList("Languages", {entry("en", csUnchecked)}, item);
    EXPECT_EQ(item.Tokens.size(), 3u);
}

TEST(StateFromCount, ThreeStates)
{
    // 0 of 3 is unchecked, 3 of 3 is checked, and any count in between is grayed.
    EXPECT_EQ(StateFromCount(0, 3), csUnchecked);
    EXPECT_EQ(StateFromCount(3, 3), csChecked);
    EXPECT_EQ(StateFromCount(1, 3), csGrayed);
}

TEST(CheckLists, FilledFromSections)
{
    const char *text = "[Components]\n"
                       "Name: \"main\"; Description: \"Main files\"; Types: full\n"
                       "Name: help; Description: \"First\"; Description: \"Help\"\n"
                       "[Languages]\n"
                       "Name: \"en\"; MessagesFile: \"compiler:Default.isl\"\n"
                       "Name: ja; MessagesFile: \"compiler:Languages\\Japanese.isl\"\n";
    std::vector<TCheckListEntry> list;
    // The header matches without regard to case, [Languages] entries are left out, and the caption
    // is the Description without its quotes.
    FillCheckItemsFromSection("[components]", text, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Item.Name, "main");
    EXPECT_EQ(list[0].Caption, "Main files");
    EXPECT_EQ(list[1].Item.Description, "Help"); // the later token wins
    // A freshly filled entry has Count 0.
    EXPECT_EQ(list[1].Item.Count, 0);

    std::vector<TCheckListEntry> languages;
    FillLanguageItems(text, languages);
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[1].Item.Name, "ja");
    // A language's caption is its name; MessagesFile does not affect it.
    EXPECT_EQ(languages[1].Caption, "ja");
}

} // namespace
