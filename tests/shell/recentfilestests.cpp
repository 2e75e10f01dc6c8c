// The recent files and their history file, and the store of dialog states.
#include "shelltestutil.h"

#include "mainsetting.h"
#include "recentfiles.h"

#include <gtest/gtest.h>

namespace {

// Paths are compared without regard to letter case, so the third call moves the first entry up
// instead of adding a third, and the entry takes the spelling of that latest call; the list runs
// newest first.
TEST(RecentFiles, MoveToTopKeepsOneEntryWhateverItsLetterCase)
{
    TRecentFiles recent;
    recent.MoveToTop("/a/One.iss");
    recent.MoveToTop("/a/two.iss");
    recent.MoveToTop("/A/one.ISS");
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/A/one.ISS", "/a/two.iss"}));
}

TEST(RecentFiles, MenuCaptionsAreRelativeToTheProgramFolder)
{
    TRecentFiles recent;
    recent.MoveToTop("/opt/scripts/b.iss");
    recent.MoveToTop("/opt/tessarin/sub/a.iss");
    // The predicate answers true for every path, so both entries are kept; each caption is the
    // path relative to the given folder, with ".." for a folder beside it, while Path keeps the
    // full path.
    const auto entries = recent.MenuEntries("/opt/tessarin", [](const std::string &) { return true; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Caption, "sub/a.iss");
    EXPECT_EQ(entries[1].Caption, "../scripts/b.iss");
    EXPECT_EQ(entries[1].Path, "/opt/scripts/b.iss");
}

TEST(RecentFiles, HistoryIsReadAtCreationAndWrittenAtTheEnd)
{
    TShellFixture shell;
    const QString history = shell.SettingFolder() + QStringLiteral("/Histry.DB");
    // Written by an older version in Shift_JIS: still read.
    WriteBytes(history, "/old/\x93\xfa\x96\x7b.iss\r\n\r\n/old/second.iss\r\n");
    const QString opened = shell.Write(QStringLiteral("日本.iss"), "x");

    // The history is read when the form is created; the empty line in it gives no entry.
    TMainForm &form = shell.Form();
    EXPECT_EQ(form.RecentFiles().Paths(),
              (std::vector<std::string>{"/old/日本.iss", "/old/second.iss"}));
    // Opening the document puts it on top of the list, and destroying the form writes the list
    // back, newest first, as UTF-8.
    form.OpenDocument(opened);
    shell.DestroyForm();

    // SkipEmptyParts drops the empty piece after a final line break, so only the three paths are
    // compared.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(history)).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{opened, QStringLiteral("/old/日本.iss"), QStringLiteral("/old/second.iss")}));
}

TEST(RecentFiles, MissingHistoryGivesAnEmptyList)
{
    TShellFixture shell;
    EXPECT_TRUE(shell.Form().RecentFiles().Paths().empty());
    // Even with no history to read, ending the form writes the file.
    shell.DestroyForm();
    EXPECT_TRUE(QFileInfo::exists(shell.SettingFolder() + QStringLiteral("/Histry.DB")));
}

TEST(MainSetting, WritesOneValueAtATimeAndKeepsTheRest)
{
    TShellFixture shell{QByteArray()};
    const std::string folder = (shell.Path(QStringLiteral("new")) + QStringLiteral("/Setting")).toStdString();
    // Nothing is written yet, so the default comes back.
    EXPECT_EQ(ReadMainSetting(folder, "Find", "Text", "none"), "none");
    ASSERT_TRUE(WriteMainSetting(folder, "Find", "Text", "検索"));
    ASSERT_TRUE(WriteMainSetting(folder, "Replace", "Case", "-1"));
    // Section and key match without regard to case, so this replaces the value written as
    // Find/Text, and the Replace value written in between stays.
    ASSERT_TRUE(WriteMainSetting(folder, "find", "text", "二回目"));
    EXPECT_EQ(ReadMainSetting(folder, "Find", "Text", ""), "二回目");
    EXPECT_EQ(ReadMainSetting(folder, "Replace", "Case", ""), "-1");

    TMainForm &form = shell.Form();
    // The form's own pair reads and writes MainSetting.ini in the shell's setting folder.
    form.WriteMainSetting("Jump", "Line", "12");
    EXPECT_EQ(form.ReadMainSetting("Jump", "Line", "0"), "12");
    EXPECT_TRUE(QFileInfo::exists(shell.SettingFolder() + QStringLiteral("/MainSetting.ini")));
}

} // namespace
