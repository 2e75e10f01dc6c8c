#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matchcore.h"

namespace {

// All matches of pattern in text as "start-end" (byte offsets), each next search from the last
// end (one byte on after an empty match, enough for these ASCII texts).
std::string AllMatches(const TSecondAWKStr &re, std::string_view text)
{
    std::string out;
    size_t from = 0, s = 0, e = 0;
    while (from <= text.size() && re.MatchFrom(text, from, s, e)) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(s) + "-" + std::to_string(e);
        from = e > s ? e : s + (text.compare(s, 2, "\r\n") == 0 ? 2 : 1);
    }
    return out;
}

std::string ErrorOf(std::string_view pattern)
{
    TSecondAWKStr re;
    try {
        re.SetRegExp(pattern);
    } catch (const TRegexError &e) {
        EXPECT_FALSE(re.IsCompiled()) << pattern;
        return e.what();
    }
    return "";
}

TEST(MatchCore, EscapesInPatterns)
{
    struct Case {
        const char *Pattern;
        const char *Text;
        std::pair<int, int> Expected;
    };
    const Case cases[] = {
        {"\\x41", "zA", {2, 1}},
        {"\\x4142", "\xE4\x85\x82", {1, 3}},       // four digits are one character U+4142
        {"\\x30a2\\x30a4", "xアイ", {2, 6}},
        {"\\x41B", "AB \xD0\x9B", {4, 2}},           // U+041B: hex digits run on up to four
        {"\\101", "xA", {2, 1}},                   // octal, never a back-reference
        {"(a)\\1", "aa a\x01", {4, 2}},
        {"\\60", "x0", {2, 1}},
        {"\\177777", "\xEF\xBF\xBF", {1, 3}},      // the largest octal code, U+FFFF
        {"\\x{3042}", "あ", {1, 3}},               // PCRE2's braced form stays
        {"\\.", "a.", {2, 1}},
        {"\\\\", "a\\", {2, 1}},
        {"\\Qa.b\\E", "axb a.b", {5, 3}},
        {"\\t", "a\tb", {2, 1}},
        {"[\\x41-\\x43]+", "xxABCD", {3, 3}},
        {"[\\101\\x2e]", "x.", {2, 1}},
        {"\\d{2}", "a123", {2, 2}},
        {"a{,2}", "a{,2}", {1, 5}},                // not a quantifier: literal braces
    };
    for (const Case &c : cases) {
        TSecondAWKStr re;
        re.SetRegExp(c.Pattern);
        EXPECT_EQ(re.Match(c.Text), c.Expected) << c.Pattern << " in " << c.Text;
    }
}

TEST(MatchCore, ErrorMessages)
{
    struct Case {
        const char *Pattern;
        const char *Message;
    };
    const Case cases[] = {
        {"(ab", "右(閉じ)括弧が必要です"},
        {"[ab", "右ブラケット\"]\"が必要です"},
        {"[]", "右ブラケット\"]\"が必要です"},
        {"ab)", "正規表現に余分な文字があります"},
        {"[[:nothing:]]", "不正なキャラクタクラス指定です。"},
        {"[z-a]", "不正なキャラクタ範囲です"},
        {"[\\d-z]", "不正なキャラクタ範囲です"},
        {"ab\\", "\"\\\"の次には文字が必要です。"},
        {"[a\\", "\"\\\"の次には文字が必要です。"},
        {"\\xg", "不正な１６進数コード表記です。"},
        {"\\xd800", "不正な１６進数コード表記です。"},
        {"\\200000", "不正な８進数コード表記です。"},
        {"a\xE3\x81", "不正な２バイト文字コードです。"},
        {"a**", "quantifier does not follow a repeatable item"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErrorOf(c.Pattern), c.Message) << c.Pattern;
}

TEST(MatchCore, FailedPatternLeavesNothingCompiledAndKeepsItsText)
{
    TSecondAWKStr re;
    re.SetRegExp("abc");
    EXPECT_THROW(re.SetRegExp("(abc"), TRegexError);
    EXPECT_EQ(re.RegExp(), "(abc");
    EXPECT_FALSE(re.IsCompiled());
    EXPECT_EQ(re.Match("abc"), std::make_pair(0, 0));
}

TEST(MatchCore, AnchorsAndDotOnCrLfText)
{
    const std::string text = "ab\r\ncd\r\n\r\nef";
    TSecondAWKStr re;
    re.SetRegExp("^.");
    EXPECT_EQ(AllMatches(re, text), "0-1 4-5 10-11");
    re.SetRegExp(".$");
    EXPECT_EQ(AllMatches(re, text), "1-2 5-6 11-12");
    re.SetRegExp("^$");
    EXPECT_EQ(AllMatches(re, text), "8-8");
    re.SetRegExp("b.");
    EXPECT_EQ(AllMatches(re, text), ""); // . never takes CR or LF
    re.SetRegExp("d\\r\\n");
    EXPECT_EQ(AllMatches(re, text), "5-8");
    re.SetRegExp("d\\r\\n\\r\\ne");
    EXPECT_EQ(AllMatches(re, text), "5-11");
}

TEST(MatchCore, StartOffsetStillSeesTheTextBefore)
{
    TSecondAWKStr re;
    re.SetRegExp("^b");
    size_t s = 0, e = 0;
    EXPECT_FALSE(re.MatchFrom("ab", 1, s, e)); // b is not at a line start
    re.SetRegExp("(?<=a)b");
    ASSERT_TRUE(re.MatchFrom("ab", 1, s, e));
    EXPECT_EQ(s, 1u);
    re.SetRegExp("\\bcd");
    EXPECT_FALSE(re.MatchFrom("abcd", 2, s, e));
}

TEST(MatchCore, DeepPatternsOutgrowTheDefaultStack)
{
    // Each repetition of a capturing group keeps a frame: 300,000 of them do not fit the JIT's
    // default stack, and the match must still be found, not reported as none.
    const std::string text = std::string(300000, 'a') + "c";
    TSecondAWKStr re;
    re.SetRegExp("(a|b)*c");
    EXPECT_EQ(re.Match(text), std::make_pair(1, static_cast<int>(text.size())));
}

TEST(MatchCore, MatchCaseOffUsesCaselessMatchingNotLowerCasing)
{
    TSecondAWKStr re;
    re.SetRegExp("A\\S+");
    EXPECT_EQ(re.Match("xa b Abc"), std::make_pair(6, 3));
    re.SetMatchCase(false);
    // \S keeps its meaning: "a b" would match if the pattern had been lower-cased to "a\s+".
    EXPECT_EQ(re.Match("xa b Abc"), std::make_pair(6, 3));
    EXPECT_EQ(re.Match("xab"), std::make_pair(2, 2));
    EXPECT_EQ(re.Match("ＡＢ"), std::make_pair(0, 0)); // case only, no width equivalence
}

TEST(MatchCore, EquivalentCharacters)
{
    struct Case {
        const char *Pattern;
        const char *Text;
        std::pair<int, int> Expected;
    };
    const Case cases[] = {
        {"ABC", "ＡＢＣ", {1, 9}},
        {"ABC", "xabc", {2, 3}},
        {"ABC", "aＢｃ", {1, 7}},
        {"ａｂｃ", "ABC", {1, 3}},
        {"1+", "x１1１", {2, 7}},
        {"1\\+1", "１＋１", {1, 9}},
        {"a b", "Ａ　Ｂ", {1, 9}},
        {"カタカナ", "ｶﾀｶﾅ", {1, 12}},
        {"ガイド", "ｶﾞｲﾄﾞ", {1, 15}},
        {"ｶﾞｲﾄﾞ", "ガイド", {1, 9}},
        {"パ", "ﾊﾟ", {1, 6}},
        {"ヴ", "ｳﾞ", {1, 6}},
        {"[a-c]+", "xＡｂC", {2, 7}},
        {"[ア-オ]+", "ｱｲｳ", {1, 9}},
        {"[ｱ-ｵ]", "エ", {1, 3}},
        {"[ガ]", "ｶﾞ", {1, 6}},
        {"[^a]", "Ａb", {4, 1}},                 // a negated class leaves out every equivalent
        {"\\d", "１", {0, 0}},                    // class escapes keep PCRE2's meaning
        {"x{2}", "ｘＸ", {1, 6}},                 // quantifier digits are not rewritten
        {"(?<n>a)\\k<n>", "xAA", {2, 2}},          // names are not rewritten
        {"(?<=ガ)x", "ｶﾞx ガX", {12, 1}},         // a look-behind keeps a fixed length
        {"(?<![ア-オ])a", "ｱa ウa ba", {12, 1}},
        {"(?<=(?:a))ガ", "Aｶﾞ", {2, 6}},           // after the look-behind, pairs again
        {"(?(?<=ア)ガ|イ)", "ｱｶﾞ", {4, 6}},
    };
    for (const Case &c : cases) {
        TSecondAWKStr re;
        re.SetUseFuzzyCharDic(true);
        re.SetRegExp(c.Pattern);
        EXPECT_EQ(re.Match(c.Text), c.Expected) << c.Pattern << " in " << c.Text << " as " << re.CompiledPattern();
    }
    // The same patterns without the option match only themselves.
    TSecondAWKStr plain;
    plain.SetRegExp("ABC");
    EXPECT_EQ(plain.Match("ＡＢＣ abc"), std::make_pair(0, 0));
}

TEST(MatchCore, OptionsRecompileTheCurrentPattern)
{
    TSecondAWKStr re;
    re.SetRegExp("ABC");
    re.SetUseFuzzyCharDic(true);
    EXPECT_EQ(re.Match("ａｂｃ"), std::make_pair(1, 9));
    re.SetUseFuzzyCharDic(false);
    EXPECT_EQ(re.Match("ａｂｃ"), std::make_pair(0, 0));
    re.SetLineSeparator(TMatchCORE2::TLineSeparator::Lf);
    re.SetRegExp("b.$");
    EXPECT_EQ(re.Match("ab\r\n"), std::make_pair(2, 2)); // with LF lines a CR is an ordinary character
}

TEST(MatchCore, Synonyms)
{
    const std::vector<std::vector<std::string>> groups{{"インストール", "セットアップ", "導入"}, {"file", "files", "ファイル"}};
    struct Case {
        const char *Pattern;
        const char *Text;
        std::pair<int, int> Expected;
    };
    const Case cases[] = {
        {"導入先", "xセットアップ先", {2, 21}},
        {"ファイル", "the files", {5, 5}},        // the longer word of the group is preferred
        {"files?", "ファイル", {1, 12}},          // "s?" binds the s alone: the run is "file"
        {"file", "ファイル", {1, 12}},
        {"^インストール$", "a\r\n導入\r\n", {4, 6}},
        {"[導入]", "セットアップ", {0, 0}},       // class members are characters, not words
        {"\\Qfile\\E", "ファイル", {1, 12}},
        {"(?<=導入)x", "インストールx 導入x", {27, 1}}, // no words of other lengths in a look-behind
    };
    for (const Case &c : cases) {
        TSecondAWKStr re;
        re.SetSynonyms(groups);
        re.SetUseSynonymDic(true);
        re.SetRegExp(c.Pattern);
        EXPECT_EQ(re.Match(c.Text), c.Expected) << c.Pattern << " in " << c.Text << " as " << re.CompiledPattern();
    }
    TSecondAWKStr re;
    re.SetUseSynonymDic(true);
    re.SetRegExp("FILE");
    EXPECT_EQ(re.Match("ファイル"), std::make_pair(0, 0));
    re.SetSynonyms(groups); // new groups recompile the pattern
    EXPECT_EQ(re.Match("ファイル"), std::make_pair(0, 0));
    re.SetMatchCase(false);
    EXPECT_EQ(re.Match("ファイル"), std::make_pair(1, 12));
    re.SetUseFuzzyCharDic(true);
    re.SetRegExp("file");
    EXPECT_EQ(re.Match("ＦＩＬＥＳ"), std::make_pair(1, 15)); // synonyms and equivalents together
}

TEST(MatchCore, QuotedLiteralsMatchThemselves)
{
    const std::string texts[] = {"a.b*c", "(x|y)[z]", "\\1\\x41", "{2}^$?+", "テスト.ini", "tab\there", "\tface"};
    for (const std::string &t : texts) {
        TSecondAWKStr re;
        re.SetRegExp(TMatchCORE2::QuoteLiteral(t));
        EXPECT_EQ(re.Match("--" + t), std::make_pair(3, static_cast<int>(t.size()))) << t;
    }
    TSecondAWKStr fuzzy;
    fuzzy.SetUseFuzzyCharDic(true);
    fuzzy.SetRegExp(TMatchCORE2::QuoteLiteral("A.B"));
    EXPECT_EQ(fuzzy.Match("ａ．ｂ"), std::make_pair(1, 9));
    EXPECT_EQ(fuzzy.Match("axb"), std::make_pair(0, 0));
}

TEST(MatchCore, ExpandReplacement)
{
    struct Case {
        const char *Text;
        const char *Expected;
    };
    const Case cases[] = {
        {"a\\tb", "a\tb"},
        {"\\x41", "A"},
        {"\\101", "A"},
        {"\\q", "q"},
        {"\\\\", "\\"},
        {"\\r\\n", "\r\n"},
        {"\\b", "\b"},
        {"\\x3042x", "あx"},
        {"\\x41G", "AG"},
        {"\\1", "\x01"},                 // no group references
        {"\\$1", "$1"},
        {"\\あ", "あ"},
        {"置換", "置換"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TMatchCORE2::ExpandReplacement(c.Text), c.Expected) << c.Text;

    const Case errors[] = {
        {"a\\", "\"\\\"の次には文字が必要です。"},
        {"\\x", "不正な１６進数コード表記です。"},
        {"\\200000", "不正な８進数コード表記です。"},
        {"\xE3\x81", "不正な２バイト文字コードです。"},
    };
    for (const Case &c : errors) {
        try {
            TMatchCORE2::ExpandReplacement(c.Text);
            ADD_FAILURE() << c.Text << " expanded";
        } catch (const TRegexError &e) {
            EXPECT_STREQ(e.what(), c.Expected) << c.Text;
        }
    }
}

} // namespace
