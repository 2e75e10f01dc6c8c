// The options command and what the main window applies from the settings.
#include "shelltestutil.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QKeySequenceEdit>
#include <QPushButton>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "commandkeymap.h"
#include "documenttabbar.h"
#include "settingcommands.h"
#include "settingform.h"
#include "windowsettings.h"

namespace {

QString ShortcutOf(TMainForm &form, const char *command)
{
    return form.Commands().Action(QString::fromLatin1(command))->shortcut().toString(QKeySequence::PortableText);
}

// Qt makes a shortcut held by two actions dead for both, so it goes to the first command in
// registry order, whichever of the two took it from the settings.
TEST(SettingApply, ATakenShortcutGoesToTheFirstCommand)
{
    const TCommandInfo commands[] = {
        {"aaFirst", "一", "テスト", "F5"},
        {"aaSecond", "二", "テスト", "F6"},
        {"aaThird", "三", "テスト", ""},
    };
    TCommandRegistry registry;
    registry.Register(commands);
    struct TCase
    {
        std::vector<std::pair<const char *, const char *>> Stored;
        const char *Expected; // shortcuts of the three commands
    };
    const TCase cases[] = {
        {{}, "F5|F6|"},
        {{{"二(テスト)", "F5"}}, "F5||"},           // the later command asks for the first one's key
        {{{"一(テスト)", "F6"}}, "F6||"},           // the first command takes the later one's key
        {{{"三(テスト)", "F6"}}, "F5|F6|"},         // the third loses to the built-in of the second
        {{{"二(テスト)", ""}, {"三(テスト)", "F6"}}, "F5||F6"}, // freed, then taken
        {{{"一(テスト)", "Ctrl+Shift+Q"}, {"二(テスト)", "ctrl+shift+q"}}, "Ctrl+Shift+Q||"},
    };
    for (const TCase &c : cases) {
        TCommandKeyMap stored;
        for (const auto &[key, value] : c.Stored)
            stored.Set(key, value);
        registry.ApplyHotKeys(stored);
        QStringList shortcuts;
        for (QAction *action : registry.Actions())
            shortcuts.append(action->shortcut().toString(QKeySequence::PortableText));
        EXPECT_EQ(shortcuts.join(u'|').toStdString(), c.Expected);
    }
}

// The rows of the shortcut page leave out the snippet and file panel commands; the user
// tools follow the commands.
TEST(SettingApply, CommandRowsLeaveOutSnippetAndFilerCommands)
{
    TShellFixture shell;
    shell.Write(QStringLiteral("Setting/UserTool.ini"), "メモ帳\t/usr/bin/true\t\t\t0\t0\t0\t\n");
    TMainForm &form = shell.Form();
    TSettingCommands commands(form, form.Commands());
    const std::vector<TSettingCommandRow> rows = commands.CommandRows();
    ASSERT_FALSE(rows.empty());
    bool sawSetting = false;
    for (const TSettingCommandRow &row : rows) {
        EXPECT_FALSE(row.Key.endsWith(QStringLiteral("(スニペット)"))) << row.Key.toStdString();
        EXPECT_FALSE(row.Key.endsWith(QStringLiteral("(ファイラー)"))) << row.Key.toStdString();
        sawSetting |= row.Key == QStringLiteral("設定(ツール)");
    }
    EXPECT_TRUE(sawSetting);
    const auto save = std::find_if(rows.begin(), rows.end(),
                                   [](const auto &row) { return row.Key == QStringLiteral("上書き保存(ファイル)"); });
    ASSERT_NE(save, rows.end());
    EXPECT_EQ(save->Shortcut, QStringLiteral("F2"));
    if (QMenu *tools = form.Submenu(QStringLiteral("#UserToolMenu")); tools && !tools->actions().isEmpty()) {
        EXPECT_EQ(rows.back().Key, QStringLiteral("メモ帳(ユーザーツール)"));
        EXPECT_FALSE(rows.back().Command);
    }
}

// A user tool's stored shortcut that a command holds is not given to the tool.
TEST(SettingApply, UserToolsDoNotTakeACommandsShortcut)
{
    TShellFixture shell("[HotKey]\nメモ帳(ユーザーツール)=F2\n別(ユーザーツール)=Ctrl+Alt+J\n");
    shell.Write(QStringLiteral("Setting/UserTool.ini"), "メモ帳\t/usr/bin/true\t\n別\t/usr/bin/true\t\n");
    TMainForm &form = shell.Form();
    QMenu *tools = form.Submenu(QStringLiteral("#UserToolMenu"));
    if (!tools || tools->actions().size() != 2)
        GTEST_SKIP() << "no user tool menu in this build";
    EXPECT_EQ(ShortcutOf(form, "aaSave"), QStringLiteral("F2"));
    EXPECT_TRUE(tools->actions()[0]->shortcut().isEmpty());
    EXPECT_EQ(tools->actions()[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+J")));
}

// "設定" in the Tools menu and on OtherBar opens a new dialog each time; its OK applies the
// settings to the running window at once.
TEST(SettingApply, OkOfTheDialogAppliesTheSettings)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QAction *setting = form.Commands().Action(QStringLiteral("aaSetting"));
    ASSERT_NE(setting, nullptr);
    bool onBar = false;
    for (QToolBar *bar : form.findChildren<QToolBar *>())
        onBar |= bar->objectName() == QStringLiteral("OtherBar") && bar->actions().contains(setting);
    EXPECT_TRUE(onBar);
    int applied = 0;
    QObject::connect(&form, &TMainForm::SettingsApplied, [&] { ++applied; });

    QPointer<QWidget> first;
    TModalAnswers answers;
    answers.Then([&](QWidget *dialog) {
        first = dialog;
        qobject_cast<QDialog *>(dialog)->reject();
    });
    answers.Then([&](QWidget *dialog) {
        EXPECT_NE(dialog, first.data());
        // Another shortcut for 上書き保存 and a fixed toolbar.
        auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("ShortcutList"));
        const auto rows = list->findItems(QStringLiteral("上書き保存(ファイル)"), Qt::MatchExactly);
        list->setCurrentItem(rows.value(0));
        dialog->findChild<QKeySequenceEdit *>()->setKeySequence(QKeySequence(QStringLiteral("F11")));
        dialog->findChild<QCheckBox *>(QStringLiteral("eToolStop"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    });
    setting->trigger();
    EXPECT_EQ(applied, 0);
    setting->trigger();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(answers.Left(), 0u);
    EXPECT_EQ(ShortcutOf(form, "aaSave"), QStringLiteral("F11"));
    for (QToolBar *bar : form.findChildren<QToolBar *>())
        EXPECT_FALSE(bar->isMovable()) << bar->objectName().toStdString();
    for (QDockWidget *dock : form.findChildren<QDockWidget *>())
        EXPECT_FALSE(dock->features() & QDockWidget::DockWidgetMovable) << dock->objectName().toStdString();
}

// [ToolBars] and [TreeColor] take effect on ApplySettings, and unsetting them gives the
// window its own look back.
TEST(SettingApply, DocksListsAndImageStripsFollowTheSettings)
{
    TShellFixture shell;
    QImage strip(48, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    strip.setPixel(1, 1, qRgb(0, 0, 255));
    ASSERT_TRUE(strip.save(shell.Path(QStringLiteral("strip.bmp"))));
    TMainForm &form = shell.Form();
    auto *list = new QListWidget(&form); // a list of the main window, as a panel would bring
    const QFont ownFont = list->font();
    const QIcon ownIcon = form.Commands().Actions()[0]->icon();
    const QIcon ownFourth = form.Commands().Actions()[3]->icon();

    shell.Write(QStringLiteral("Setting/Setting.ini"),
                "[TreeColor]\nFName=Noto Sans CJK JP\nFSize=17\nColor=65535\n"
                "[ToolBars]\neToolStop=1\neSmozeDock=1\nImgMenu=" +
                    shell.Path(QStringLiteral("strip.bmp")).toUtf8() + "\n");
    form.ApplySettings();
    EXPECT_EQ(list->font().pointSize(), 17);
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_TRUE(form.dockOptions() & QMainWindow::AnimatedDocks);
    for (QDockWidget *dock : form.findChildren<QDockWidget *>())
        EXPECT_FALSE(dock->features() & QDockWidget::DockWidgetFloatable);
    // The magenta of the bitmap is transparent; the first cell went to the first command.
    const QImage cell = form.Commands().Actions()[0]->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(qAlpha(cell.pixel(0, 0)), 0);
    EXPECT_EQ(cell.pixelColor(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(form.Commands().Actions()[3]->icon().cacheKey(), ownFourth.cacheKey()); // three cells only

    // The tab bar's scroll buttons show the cells of ImgTabs, also after the tabs are laid out
    // again.
    shell.Write(QStringLiteral("Setting/Setting.ini"),
                "[ToolBars]\nImgTabs=" + shell.Path(QStringLiteral("strip.bmp")).toUtf8() + "\n");
    form.ApplySettings();
    for (int i = 0; i < 12; ++i)
        form.OpenDocument(shell.Path(QStringLiteral("doc%1.iss").arg(i)));
    form.TabBar()->Tabs()->resize(120, form.TabBar()->Tabs()->height());
    QApplication::processEvents();
    const QList<QToolButton *> scroll = form.TabBar()->Tabs()->findChildren<QToolButton *>();
    ASSERT_EQ(scroll.size(), 2);
    // The left button shows the first cell, whose one blue pixel the strip has.
    auto hasBlue = [](QToolButton *button) {
        button->resize(24, 24);
        const QImage image = button->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(0, 0, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasBlue(scroll[0]));
    EXPECT_FALSE(hasBlue(scroll[1]));

    shell.Write(QStringLiteral("Setting/Setting.ini"), "[Tessarin]\nNoEditCheck=1\n");
    form.ApplySettings();
    EXPECT_FALSE(hasBlue(scroll[0]));
    EXPECT_EQ(list->font(), ownFont);
    EXPECT_FALSE(form.dockOptions() & QMainWindow::AnimatedDocks);
    for (QToolBar *bar : form.findChildren<QToolBar *>())
        EXPECT_TRUE(bar->isMovable()) << bar->objectName().toStdString();
    EXPECT_EQ(form.Commands().Actions()[0]->icon().cacheKey(), ownIcon.cacheKey());
}

TEST(SettingApply, ImageStripCellsAreCutFromTheLeft)
{
    QTemporaryDir folder;
    QImage strip(40, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    strip.setPixel(16, 0, qRgb(0, 255, 0));
    const QString path = folder.filePath(QStringLiteral("s.bmp"));
    ASSERT_TRUE(strip.save(path));
    const QList<QPixmap> cells = ImageStripCells(path, 0x00FF00, 16);
    ASSERT_EQ(cells.size(), 2); // the 8 columns left over make no cell
    EXPECT_EQ(qAlpha(cells[1].toImage().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(cells[0].toImage().pixel(0, 0)), 255);
    EXPECT_TRUE(ImageStripCells(folder.filePath(QStringLiteral("none.bmp")), 0, 16).isEmpty());
}

} // namespace
