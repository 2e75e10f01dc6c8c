// Toolbars built from ToolBars.ini and ToolBarCommand.ini, and the entries they are made of.
#include "toolbarfixture.h"

#include "toolbarrestore.h"
#include "zqcustomtbxitem.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Every bar taking part: name, caption, shown, items, and for a made bar whether it starts a
// row of its own.
QString Describe(TToolbarWindow &window)
{
    QStringList bars;
    for (QToolBar *bar : ToolbarsTakingPart(window.Setup())) {
        // Each bar reads as name[caption], + when shown or - when hidden, then its items, e.g.
        // MainToolBar[ファイルバー]+aaNewFile aaNewWiz - aaOpen.
        QString line = bar->objectName() + u'[' + bar->windowTitle() + u']' + (bar->isHidden() ? u'-' : u'+')
                       + TToolbarWindow::Items(*bar);
        // Only bars that are not built in report whether toolBarBreak puts them on a row of their
        // own.
        if (!IsDefaultToolbar(*bar))
            line += window.Window().toolBarBreak(bar) ? QStringLiteral(" (row)") : QStringLiteral(" (same row)");
        bars.append(line);
    }
    return bars.join(QStringLiteral(" | "));
}

struct TRestoreCase
{
    const char *Name;
    QByteArray Bars;     // ToolBars.ini; empty: no file
    QByteArray Commands; // ToolBarCommand.ini
    // The whole Describe string expected after restoring.
    const char *Expected;
    // Lines the restore is expected to log; most cases expect none.
    int LogLines = 0;
};

// A ToolBars.ini section that keeps MainToolBar shown with its caption and points its items at the
// ファイルバーMainToolBarCommnads section of ToolBarCommand.ini.
const QByteArray MainSection = "[ファイルバーMainToolBar]\nCaption=ファイルバー\nName=MainToolBar\n"
                               "Commands=ファイルバーMainToolBarCommnads\nVisible=1\n";

// Reading the expectations: items stop at the first missing key, so 3=aaReload after a gap is not
// shown; an empty value, an unknown name and a menu text that is no command are skipped; a file
// with no sections leaves the built-in bar empty; two sections with one Name fill one bar in order
// and the later caption wins; and the last case's three sections give three logged lines.
const TRestoreCase RestoreCases[] = {
    {"NoFilesKeepTheBuiltInItems", "", "", "MainToolBar[ファイルバー]+aaNewFile aaNewWiz - aaOpen"},
    {"FilesReplaceTheBuiltInItems", MainSection,
     "[ファイルバーMainToolBarCommnads]\n0=TBXItem144\n1=TBXSeparatorItem39\n2=TBXItem21\n",
     "MainToolBar[ファイルバー]+TBXItem144 TBXSeparatorItem39 TBXItem21"},
    {"SeparatorWordAndKeyGap", MainSection,
     "[ファイルバーMainToolBarCommnads]\n0=aaSave\n1=Separator\n3=aaReload\n",
     "MainToolBar[ファイルバー]+aaSave Separator"},
    {"EmptyValueAndUnknownNameSkipped", MainSection,
     "[ファイルバーMainToolBarCommnads]\n0=\n1=aaNoSuchCommand\n2=aaReload\n3=plain text entry\n",
     "MainToolBar[ファイルバー]+aaReload"},
    {"CommandTwiceAndASubmenu", MainSection,
     "[ファイルバーMainToolBarCommnads]\n0=aaSave\n1=aaSave\n2=DeleteExMenu\n3=aaDeleteWord\n",
     "MainToolBar[ファイルバー]+aaSave aaSave DeleteExMenu aaDeleteWord"},
    {"NoSectionsEmptyTheBuiltInBars", "\n", "", "MainToolBar[ファイルバー]+"},
    {"VisibleZeroHides", "[x]\nName=MainToolBar\nCaption=ファイルバー\nVisible=0\nCommands=c\n", "[c]\n0=aaSave\n",
     "MainToolBar[ファイルバー]-aaSave"},
    {"RenamedBuiltInBarTakesItsCaption",
     "[私のバーMainToolBar]\nCaption=私のバー\nName=MainToolBar\nCommands=c\n", "[c]\n0=aaOpen\n",
     "MainToolBar[私のバー]+aaOpen"},
    {"ShiftJisFile", "[x]\nCaption=\x95\xd2\x8f\x57\nName=MainToolBar\nCommands=c\n", "[c]\n0=aaOpen\n",
     "MainToolBar[編集]+aaOpen"},
    {"UserBarsOnRowsOfTheirOwn",
     MainSection + "[私のTZQCustomTBX2026111110]\nCaption=私の\nName=TZQCustomTBX2026111110\nCommands=u\n"
                   "[二つ目]\nCaption=二つ目\nName=TZQCustomTBX2026111111\nCommands=v\nVisible=0\n",
     "[ファイルバーMainToolBarCommnads]\n0=aaOpen\n[u]\n0=aaSave\n1=Separator\n2=aaNewFile\n[v]\n0=aaReload\n",
     "MainToolBar[ファイルバー]+aaOpen | TZQCustomTBX2026111110[私の]+aaSave Separator aaNewFile (row)"
     " | TZQCustomTBX2026111111[二つ目]-aaReload (row)"},
    {"SameNameTwiceFillsOneBar",
     "[a]\nCaption=一\nName=TZQCustomTBX1\nCommands=u\n[b]\nCaption=二\nName=TZQCustomTBX1\nCommands=v\n",
     "[u]\n0=aaSave\n[v]\n0=aaOpen\n", "MainToolBar[ファイルバー]+ | TZQCustomTBX1[二]+aaSave aaOpen (row)"},
    {"NameOfSomethingElseIsLogged",
     "[a]\nCaption=x\nName=FileMenu\nCommands=u\n[b]\nCaption=y\nCommands=u\n[c]\nCaption=z\nName=aaSave\n",
     "[u]\n0=aaSave\n", "MainToolBar[ファイルバー]+", 3},
};

// Runs BarsAsTheFilesSay once for each RestoreCases entry.
class RestoreTable : public ::testing::TestWithParam<TRestoreCase>
{
};

TEST_P(RestoreTable, BarsAsTheFilesSay)
{
    const TRestoreCase &c = GetParam();
    TToolbarWindow window;
    // An empty Bars writes neither file, so that case's Commands is never used.
    if (!c.Bars.isEmpty()) {
        window.WriteFile("ToolBars.ini", c.Bars);
        window.WriteFile("ToolBarCommand.ini", c.Commands);
    }
    window.Restore();
    EXPECT_EQ(Describe(window).toStdString(), c.Expected);
    // The log is printed when the count differs.
    EXPECT_EQ(window.Log().size(), c.LogLines) << window.Log().join(u'\n').toStdString();

    // Built again (as after the dialog's OK), the bars come out the same, not doubled.
    ReleaseToolbarTags(window.Setup());
    // The second restore must give the same string as the first, with no item added twice.
    window.Restore();
    EXPECT_EQ(Describe(window).toStdString(), c.Expected);
}

// Each case is named after its Name field, e.g.
// Toolbars/RestoreTable.BarsAsTheFilesSay/VisibleZeroHides.
INSTANTIATE_TEST_SUITE_P(Toolbars, RestoreTable, ::testing::ValuesIn(RestoreCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ToolbarEntry, FollowsAndRunsItsCommand)
{
    TToolbarWindow window;
    QAction *save = window.Command("aaSave");
    // Checkable, so the checked state can be followed through the entries.
    save->setCheckable(true);
    int runs = 0;
    QObject::connect(save, &QAction::triggered, [&runs] { ++runs; });
    window.WriteFile("ToolBars.ini", MainSection);
    window.WriteFile("ToolBarCommand.ini", "[ファイルバーMainToolBarCommnads]\n0=aaSave\n1=aaSave\n2=DeleteExMenu\n");
    window.Restore();
    const QList<QAction *> entries = window.Bar()->actions();
    // Restoring replaced the built-in items, leaving exactly the three stored ones.
    ASSERT_EQ(entries.size(), 3);
    auto *first = qobject_cast<TZQCustomTBXItem *>(entries[0]);
    auto *second = qobject_cast<TZQCustomTBXItem *>(entries[1]);
    ASSERT_TRUE(first && second);
    // Two stored uses of one command give two distinct entries.
    EXPECT_NE(first, second);

    save->setText(QStringLiteral("保存"));
    save->setEnabled(false);
    // After the restore the entries still follow the command's text and enabled state.
    EXPECT_EQ(second->text(), QStringLiteral("保存"));
    EXPECT_FALSE(second->isEnabled());
    // Enabled again so that the click below can run the command.
    save->setEnabled(true);

    // A press runs the command once and both entries show its new state.
    auto *button = qobject_cast<QToolButton *>(window.Bar()->widgetForAction(first));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(save->isChecked());
    EXPECT_TRUE(first->isChecked());
    EXPECT_TRUE(second->isChecked());
    // No shortcut on the entries: the command keeps its key alone.
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(first->shortcut().isEmpty());

    // A submenu opens its menu from the button.
    auto *menuButton = qobject_cast<QToolButton *>(window.Bar()->widgetForAction(entries[2]));
    ASSERT_NE(menuButton, nullptr);
    EXPECT_EQ(entries[2]->menu()->objectName(), QStringLiteral("DeleteExMenu"));
    // InstantPopup makes the whole button open the submenu rather than run an action.
    EXPECT_EQ(menuButton->popupMode(), QToolButton::InstantPopup);
}

} // namespace
