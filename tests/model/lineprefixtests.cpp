// The line-start edits of indenting and commenting.
#include "lineprefix.h"

#include "linelist.h"

#include <gtest/gtest.h>

namespace {

// The lines after applying the edits.
std::vector<std::string> Applied(TStringLineList lines, const std::vector<TLineStartEdit> &edits)
{
    // Each edit removes Remove characters from the start of line Line and puts Insert in their
    // place; the list comes by value, so the caller's lines stay unchanged.
    for (const TLineStartEdit &edit : edits)
        lines.Put(edit.Line, edit.Insert + lines.Get(edit.Line).substr(static_cast<size_t>(edit.Remove)));
    std::vector<std::string> out;
    for (int i = 0; i < lines.Count(); ++i)
        out.push_back(lines.Get(i));
    return out;
}

using Lines = std::vector<std::string>;

TEST(LinePrefix, UnindentStopsAtTheFirstOtherCharacter)
{
    const TStringLineList lines(Lines{"     five", " \tspace tab", "\t tab", "  ", "x"});
    // Space unindent by width 4 removes up to four leading spaces and stops at a tab, leaving "\t
    // tab" alone. Tab unindent also removes a leading tab, which turns "\t tab" into " tab"; the
    // all-blank line becomes empty.
    EXPECT_EQ(Applied(lines, SpaceUnindentEdits(lines, 0, 4, 4)), (Lines{" five", "\tspace tab", "\t tab", "", "x"}));
    EXPECT_EQ(Applied(lines, TabUnindentEdits(lines, 0, 4, 4)), (Lines{" five", "\tspace tab", " tab", "", "x"}));
    // Only lines that change are edited.
    EXPECT_EQ(SpaceUnindentEdits(lines, 2, 2, 4).size(), 0U);
}

TEST(LinePrefix, CommentMarksFollowTheSection)
{
    const TStringLineList lines(Lines{"[Files]", "Source: a", "", ";done", "[Code]", "begin", "//x", "  ;y", "[Run]", "z"});
    // Every non-empty line gets ";", even an existing comment and the lines below [Code], because
    // the [Code] header is commented too.
    EXPECT_EQ(Applied(lines, CommentEdits(lines, 0, 9)),
              (Lines{";[Files]", ";Source: a", "", ";done", ";[Code]", ";begin", ";//x", ";  ;y", ";[Run]", ";z"}))
        << "a commented [Code] header no longer starts the section";
    EXPECT_EQ(Applied(lines, CommentEdits(lines, 1, 7)),
              (Lines{"[Files]", ";Source: a", "", ";done", ";[Code]", ";begin", ";//x", ";  ;y", "[Run]", "z"}));
    EXPECT_EQ(Applied(lines, CommentEdits(lines, 5, 9)),
              (Lines{"[Files]", "Source: a", "", ";done", "[Code]", "//begin", "//x", "//  ;y", "//[Run]", "//z"}))
        << "a header commented inside [Code] is a Pascal comment, so the lines below it stay Pascal";

    const TStringLineList commented(Lines{";;two", ";[Code]", "//begin", "////x", ";y", "[Run]", ";z"});
    // One mark is removed per line: ";" outside code, and "//" once ";[Code]" is restored. ";y"
    // inside code keeps its ";", and [Run] ends the code, so ";z" loses it.
    EXPECT_EQ(Applied(commented, UncommentEdits(commented, 0, 6)),
              (Lines{";two", "[Code]", "begin", "//x", ";y", "[Run]", "z"}));
}

} // namespace
