#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "codepage.h"
#include "outputlines.h"

namespace {

using TLines = std::vector<std::string>;

TOutputLines Fed(const std::vector<std::string> &reads)
{
    TOutputLines output;
    for (const auto &bytes : reads)
        output.Append(bytes);
    return output;
}

TEST(OutputLines, BreaksAtCrLfCrAndLfAlsoWhenCutBetweenReads)
{
    struct TCase
    {
        std::vector<std::string> Reads;
        TLines Lines;
    };
    const TCase cases[] = {
        {{}, {}},
        {{""}, {}},
        {{"a\r\nb\rc\nd"}, {"a", "b", "c", "d"}},
        {{"a\r", "\nb"}, {"a", "b"}},
        {{"a\r", "", "\n", "b\r\n"}, {"a", "b"}},
        {{"a\r", "\r\n"}, {"a", ""}},
        {{"a\n\rb"}, {"a", "", "b"}},
        {{"a\n\n"}, {"a", ""}},
        {{"\r\n"}, {""}},
        {{"ab", "c", "\r", "d"}, {"abc", "d"}},
    };
    for (const auto &c : cases) {
        std::string shown;
        for (const auto &r : c.Reads)
            shown += "[" + r + "]";
        EXPECT_EQ(Fed(c.Reads).Lines(), c.Lines) << shown;
    }
}

TEST(OutputLines, EachLineDecodedWholeAsUtf8OrCp932)
{
    const std::optional<std::string> cp932 = EncodeCodePage("圧縮: 日本語.txt", "CP932");
    ASSERT_TRUE(cp932);
    const size_t cut = 7; // after the lead byte of 日
    ASSERT_GE(static_cast<unsigned char>((*cp932)[cut - 1]), 0x81);
    const std::string utf8 = "ファイル é";
    // Both cut inside a character, one line of each encoding, and the CP932 line first.
    TOutputLines output = Fed({cp932->substr(0, 1), cp932->substr(1, cut - 1), cp932->substr(cut) + "\r",
                               "\n" + utf8.substr(0, utf8.size() - 1), utf8.substr(utf8.size() - 1) + "\n"});
    EXPECT_EQ(output.Lines(), (TLines{"圧縮: 日本語.txt", utf8}));
}

TEST(OutputLines, CompletedLinesAreTakenOnceAsTheyArrive)
{
    TOutputLines output;
    output.Append("first\r");
    EXPECT_EQ(output.TakeCompletedLines(), TLines{"first"});
    output.Append("\nsec");
    EXPECT_EQ(output.TakeCompletedLines(), TLines{});
    EXPECT_EQ(output.PendingLine(), "sec");
    output.Append("ond\nthird");
    EXPECT_EQ(output.TakeCompletedLines(), TLines{"second"});
    EXPECT_EQ(output.Lines(), (TLines{"first", "second", "third"}));
    output.Clear();
    EXPECT_TRUE(output.Empty());
    EXPECT_EQ(output.Lines(), TLines{});
    EXPECT_EQ(output.TakeCompletedLines(), TLines{});
}

// 40 lines of 100 characters (99 of unit and a LF, or 98 and CR LF), then a line being
// written of tail characters.
TOutputLines Window(const std::string &unit, const std::string &brk, size_t tail)
{
    TOutputLines output;
    for (int i = 0; i < 40; ++i) {
        std::string line = std::to_string(i % 10);
        for (size_t n = line.size() + brk.size(); n < 100; ++n)
            line += unit;
        output.Append(line + brk);
    }
    std::string last;
    for (size_t n = 0; n < tail; ++n)
        last += unit;
    output.Append(last);
    return output;
}

TEST(OutputLines, LiveViewKeepsTheLast4096Characters)
{
    struct TCase
    {
        const char *Unit;
        const char *Break;
        size_t Tail;
        int FirstShown; // index of the first line shown; 40 means none
    };
    const TCase cases[] = {
        // Up to 4096 characters every line but the one being written.
        {"x", "\n", 0, 0},
        {"x", "\n", 96, 0},
        {"あ", "\n", 96, 0},
        {"x", "\r\n", 96, 0},
        // From 4097 on the first line of the window is dropped as cut.
        {"x", "\n", 97, 1},
        {"あ", "\n", 97, 1},
        {"x", "\r\n", 97, 1},
        // The window starting right at a line: that line is dropped too.
        {"x", "\n", 195, 1},
        {"x", "\n", 196, 2},
        {"x", "\n", 197, 2},
        {"x", "\n", 4095, 40},
        {"x", "\n", 5000, 40},
    };
    for (const auto &c : cases) {
        const TOutputLines output = Window(c.Unit, c.Break, c.Tail);
        const TLines all = output.Lines();
        const TLines view = output.LiveView();
        const TLines expected(all.begin() + c.FirstShown, all.begin() + 40);
        EXPECT_EQ(view, expected) << c.Unit << " tail " << c.Tail << " break " << std::string(c.Break).size();
    }
    // A line still being written is not shown, also when it is empty after a break.
    EXPECT_EQ(Fed({"a\nb"}).LiveView(), TLines{"a"});
    EXPECT_EQ(Fed({"a\nb\n"}).LiveView(), (TLines{"a", "b"}));
    EXPECT_EQ(Fed({}).LiveView(), TLines{});
}

} // namespace
