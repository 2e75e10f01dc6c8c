// The command registry, the menus and toolbars built from it, and the enabling.
#include "shelltestutil.h"

#include "commandkeymap.h"
#include "commandregistry.h"
#include "documenttabbar.h"
#include "editor.h"
#include "shellcommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// One stored-shortcut case. name labels the test, and expected is in PortableText form.
struct THotKeyCase
{
    const char *name;
    // An empty string, unlike nullptr, is a stored value.
    const char *stored; // nullptr: no stored value
    const char *expected;
};

// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const THotKeyCase &c, std::ostream *os) { *os << c.name; }

class HotKeys : public ::testing::TestWithParam<THotKeyCase>
{
};

TEST_P(HotKeys, StoredValueReplacesTheBuiltInShortcut)
{
    TCommandRegistry registry;
    // Only the file commands are registered, so aaSave and aaClose both exist.
    registry.Register(FileCommandList());
    // Keys are stored as "command(category)" text mapped to shortcut text.
    TCommandKeyMap keys;
    if (GetParam().stored)
        keys.Set("上書き保存(ファイル)", GetParam().stored);
    // Same-looking text under another category must not reach aaClose, which keeps its built-in
    // Ctrl+F4.
    keys.Set("閉じる(ウインドウ)", "Ctrl+Q"); // another category's key changes nothing here
    registry.ApplyHotKeys(keys);
    // PortableText gives the same spelling on every platform.
    EXPECT_EQ(registry.Action(QStringLiteral("aaSave"))->shortcut().toString(QKeySequence::PortableText),
              QString::fromLatin1(GetParam().expected));
    EXPECT_EQ(registry.Action(QStringLiteral("aaClose"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
}

// No stored value keeps the built-in F2, a stored one replaces it, and an empty value or one that
// does not parse leaves no shortcut at all.
INSTANTIATE_TEST_SUITE_P(Values, HotKeys,
                         ::testing::Values(THotKeyCase{"NotStored", nullptr, "F2"},
                                           THotKeyCase{"Stored", "Ctrl+Shift+S", "Ctrl+Shift+S"},
                                           THotKeyCase{"Empty", "", ""},
                                           THotKeyCase{"NotAShortcut", "Ctrl+Nonsense", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HotKeys, AreReadFromTheSettingsWhenTheWindowIsCreated)
{
    // An ini section from the settings file. An empty value under [HotKey] clears the new-file
    // shortcut.
    TShellFixture shell("[HotKey]\n上書き保存(ファイル)=Ctrl+S\n新規作成(ファイル)=\n");
    EXPECT_EQ(shell.Form().Commands().Action(QStringLiteral("aaSave"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(shell.Form().Commands().Action(QStringLiteral("aaNewFile"))->shortcut().isEmpty());
}

// Every entry of a menu or toolbar is a registered command or a submenu, and separators
// only stand between entries.
void ExpectOnlyLiveEntries(const TMainForm &form, const QList<QAction *> &actions, const QString &where)
{
    // Failures inside nested calls are labelled with the menu or bar title.
    SCOPED_TRACE(where.toStdString());
    // A fatal failure returns from this helper only, not from the whole test.
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_FALSE(actions.first()->isSeparator());
    EXPECT_FALSE(actions.last()->isSeparator());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QAction *action = actions[i];
        if (action->isSeparator()) {
            // A separator must be followed by an entry, so no two separators stand next to each
            // other.
            EXPECT_FALSE(actions[i + 1]->isSeparator());
            continue;
        }
        if (QMenu *submenu = action->menu()) {
            // The recent files, the user's tools and helps and the named layouts are entries
            // of their own.
            const QStringList ownEntries{QStringLiteral("RecentMenu"), QStringLiteral("UserToolMenu"),
                                         QStringLiteral("UserHelpMenu"), QStringLiteral("LayoutMenu")};
            // Submenus whose entries are filled at run time are skipped, and every other submenu
            // is checked recursively.
            if (!ownEntries.contains(submenu->objectName()))
                ExpectOnlyLiveEntries(form, submenu->actions(), submenu->title());
            continue;
        }
        // The bar menu's note on the user's own bars runs the customisation.
        if (action->text() == QStringLiteral("作ったツールバーについては、ツールバーのカスタマイズから設定してください。"))
            continue;
        // An entry counts as live only if the registry returns this very action for its object
        // name. An unregistered action or a separate action with the same name fails.
        EXPECT_EQ(form.Commands().Action(action->objectName()), action) << action->text().toStdString();
    }
}

TEST(Menus, ShowOnlyCommandsThatExist)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QStringList titles;
    for (QAction *menu : form.menuBar()->actions()) {
        titles.append(menu->text());
        // Each top-level menu-bar action is expected to carry a menu.
        ExpectOnlyLiveEntries(form, menu->menu()->actions(), menu->text());
    }
    // The other menus come with their commands.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"), QStringLiteral("検索(&S)"),
                                   QStringLiteral("表示(&V)"), QStringLiteral("ビルド(&B)"), QStringLiteral("ツール(&T)"),
                                   QStringLiteral("ウインドウ(&W)"), QStringLiteral("ヘルプ(&H)")}));

    // Only the window's own bars are counted, not bars nested inside other widgets.
    const auto bars = form.findChildren<QToolBar *>(Qt::FindDirectChildrenOnly);
    QStringList names;
    for (QToolBar *bar : bars) {
        names.append(bar->objectName());
        // The tab bar's entries are tabs rather than commands, so its entries are not checked,
        // although its name is still collected.
        if (bar != static_cast<QToolBar *>(form.TabBar()))
            ExpectOnlyLiveEntries(form, bar->actions(), bar->windowTitle());
    }
    // Sorting makes the comparison independent of creation order.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("EditTBXToolBar"), QStringLiteral("MainToolBar"),
                                  QStringLiteral("OtherBar"), QStringLiteral("TBXToolWindow1")}));
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("aaViewEditBar"))->isVisible());

    // The toolbars' menu offers the View menu as "表示設定" and the customisation.
    auto *barMenu = form.findChild<QMenu *>(QStringLiteral("ToolBarMenu"));
    ASSERT_NE(barMenu, nullptr);
    // Exactly two entries: the View menu shown under another title, and the customisation command.
    ASSERT_EQ(barMenu->actions().size(), 2);
    EXPECT_EQ(barMenu->actions()[0]->text(), QStringLiteral("表示設定"));
    EXPECT_EQ(barMenu->actions()[0]->menu(), form.findChild<QMenu *>(QStringLiteral("ViewMenu")));
    EXPECT_EQ(barMenu->actions()[1], form.Commands().Action(QStringLiteral("aaToolCustom")));
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("aaViewOtherBar"))->isVisible());
}

TEST(Menus, RecentFilesSubmenuShowsExistingFilesOfTheFirstNine)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    std::vector<QString> paths;
    // Eleven files. The "&" in each name checks that menu text escapes it.
    for (int i = 0; i < 11; ++i)
        paths.push_back(shell.Write(QStringLiteral("r%1&.iss").arg(i), "x"));
    // Files 3 and 9 are removed from disk before they enter the list.
    QFile::remove(paths[9]);
    QFile::remove(paths[3]);
    // Moving the paths to the top in reverse order leaves r0 at the front and r10 at the end.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        form.RecentFiles().MoveToTop(it->toStdString());

    auto *menu = form.findChild<QMenu *>(QStringLiteral("RecentMenu"));
    ASSERT_NE(menu, nullptr);
    // The menu is built when it is about to show, so the signal is emitted directly.
    emit menu->aboutToShow();
    const QList<QAction *> entries = menu->actions();
    // The first nine entries are r0 to r8. Dropping r3 leaves eight, r9 is both gone and outside
    // that range, and r10 is never considered. Index 3 therefore holds r4.
    ASSERT_EQ(entries.size(), 8); // r0..r8 without r3; r10 is beyond the first nine
    EXPECT_EQ(entries[3]->statusTip(), paths[4]);
    // "&" is doubled so it is not taken as a mnemonic. The text is not the absolute path, which is
    // kept in the status tip.
    EXPECT_TRUE(entries[0]->text().endsWith(QStringLiteral("r0&&.iss"))); // shown with its "&"
    EXPECT_FALSE(QDir::isAbsolutePath(entries[0]->text()));

    // Triggering an entry opens its file and moves it to the front of the recent list.
    entries[3]->trigger();
    ASSERT_NE(form.ActiveEditor(), nullptr);
    EXPECT_EQ(form.ActiveEditor()->FileName(), paths[4]);
    EXPECT_EQ(form.RecentFiles().Paths().front(), paths[4].toStdString());
    // A second show replaces the entries instead of adding eight more.
    emit menu->aboutToShow(); // rebuilt, not added to
    EXPECT_EQ(menu->actions().size(), 8);
}

struct TEnablingCase
{
    const char *name;
    // Selects what the case opens before the check.
    int document; // 0 none, 1 untitled, 2 from an existing file
    bool save;    // Save, Save As, Save All, Close, Close All, split, pages, section list
    bool reload;
};

void PrintTo(const TEnablingCase &c, std::ostream *os) { *os << c.name; }

class Enabling : public ::testing::TestWithParam<TEnablingCase>
{
};

TEST_P(Enabling, FollowsTheActiveDocument)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    if (GetParam().document == 1)
        form.OpenDocument(QString());
    if (GetParam().document == 2)
        form.OpenDocument(shell.Write(QStringLiteral("e.iss"), "e"));
    // Enabling is computed by UpdateActions, called here directly before the states are read.
    form.UpdateActions();
    for (const char *name : {"aaSave", "aaSaveAs", "aaAllSave", "aaClose", "aaAllClose", "aaWndTate2", "aaWndYoko2",
                             "aaBunKaijyo", "aaMoveScript", "aaMoveTessarin", "aaSectionList"})
        EXPECT_EQ(form.Commands().Action(QString::fromLatin1(name))->isEnabled(), GetParam().save) << name;
    EXPECT_EQ(form.Commands().Action(QStringLiteral("aaReload"))->isEnabled(), GetParam().reload);
    // These commands stay enabled with or without a document.
    for (const char *name : {"aaNewFile", "aaOpen", "aaEnd", "aaTate", "aaCasc", "aaNext"})
        EXPECT_TRUE(form.Commands().Action(QString::fromLatin1(name))->isEnabled()) << name;
}

// Reload needs a file behind the document, so it is off for both no document and an untitled one.
INSTANTIATE_TEST_SUITE_P(Documents, Enabling,
                         ::testing::Values(TEnablingCase{"None", 0, false, false},
                                           TEnablingCase{"Untitled", 1, true, false},
                                           TEnablingCase{"File", 2, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Enabling, ReloadGoesWhenTheFileGoes)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString path = shell.Write(QStringLiteral("gone.iss"), "g");
    form.OpenDocument(path);
    // The file is removed after opening. Reload follows whether the file exists when UpdateActions
    // runs, not when the document was opened.
    QFile::remove(path);
    form.UpdateActions();
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("aaReload"))->isEnabled());
}

} // namespace
