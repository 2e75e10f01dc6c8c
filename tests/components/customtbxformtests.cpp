// The customisation dialog with its real lists and buttons, over a small window and over the
// main window itself.
#include "toolbarfixture.h"

#include "shelltestutil.h"

#include "documenttabbar.h"
#include "toolbarfiles.h"
#include "zqcustomtbxlistbox.h"
#include "zqcustomtbxtoolbarform.h"

#include <QAccessible>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QInputDialog>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Answers an input box with text.
TModalAnswers::TAnswer Type(const QString &text)
{
    // The answer runs on the modal the code under test opens. The assertion fails if that modal is
    // not an input box, and accepting it hands the text back as if typed.
    return [text](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(box, nullptr);
        box->setTextValue(text);
        box->accept();
    };
}

// Looks the button up by object name, so a renamed widget fails here under its name; the caller
// still gets null.
QPushButton *ButtonOf(QWidget &form, const char *name)
{
    auto *button = form.findChild<QPushButton *>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

TZQCustomTBXListBox *ListOf(QWidget &form, const char *name)
{
    auto *list = form.findChild<TZQCustomTBXListBox *>(QString::fromLatin1(name));
    EXPECT_NE(list, nullptr) << name;
    return list;
}

// Lists the bar's commands by stored item name in bar order, so the tests compare whole orders.
QString CommandNames(const TZQCustomTBXToolItem &item)
{
    QStringList names;
    for (const TZQCustomTBXCommand &command : item.Commands)
        names.append(command.ItemName);
    return names.join(u' ');
}

// The full list's rows follow AllCommands, so the index is the row; -1 when the name is absent.
int AllListRow(const TZQCustomTBXToolBarForm &form, const char *itemName)
{
    const auto &all = form.AllCommands();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].ItemName == QLatin1String(itemName))
            return static_cast<int>(i);
    return -1;
}

// A drag of the selected rows of list source, moved over and dropped on target at row (below
// the rows when row is -1), as the lists receive it from the platform.
bool DragRows(TZQCustomTBXListBox &source, TZQCustomTBXListBox &target, int row)
{
    // Row -1 aims 3 pixels above the viewport's bottom, past the last row of these short lists.
    const QPoint at = row >= 0 ? target.visualItemRect(target.item(row)).center()
                               : QPoint(40, target.viewport()->height() - 3);
    // The drag data is built by the list class from the source's object name, which lets the
    // target tell where the rows come from.
    std::unique_ptr<QMimeData> data(TZQCustomTBXListBox::DragData(source.objectName()));
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &enter);
    // A refused enter ends the drag here: no move or drop follows and the result is false.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target.viewport(), &drop);
    return drop.isAccepted();
}

// m_window is declared before m_form, so the dialog is destroyed before the window it customises.
class CustomizeForm : public ::testing::Test
{
protected:
    // The dialog over the small window, shown (not modal) on its command page.
    TZQCustomTBXToolBarForm &Form()
    {
        // The form is made on first use so a test can queue its modal answers first. It is shown
        // and given one event pass so rows have geometry for clicks and drags.
        if (!m_form) {
            m_form = std::make_unique<TZQCustomTBXToolBarForm>(m_window.Setup(), m_window.Folder());
            m_form->show();
            QApplication::processEvents();
        }
        return *m_form;
    }
    // Page 1 holds the command lists that the move and drag tests use.
    void Page(int page) { Form().findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(page); }

    TToolbarWindow m_window;
    std::unique_ptr<TZQCustomTBXToolBarForm> m_form;
};

TEST_F(CustomizeForm, OpensWithTheBarsAndTheMenuCommands)
{
    // The small window brings exactly one bar, and it is the default.
    ASSERT_EQ(Form().ToolItems().size(), 1u);
    const TZQCustomTBXToolItem &bar = Form().ToolItems()[0];
    EXPECT_TRUE(bar.IsDefault);
    EXPECT_EQ(bar.Caption, QStringLiteral("ファイルバー"));
    // The built-in items go by their stored names, separators too.
    EXPECT_EQ(CommandNames(bar), QStringLiteral("TBXItem21 TBXItem142 TBXSeparatorItem39 TBXItem144"));
    QStringList all;
    for (const TZQCustomTBXCommand &command : Form().AllCommands())
        all.append(command.ItemName + (command.HasSubmenu ? QStringLiteral("(menu)") : QString()));
    // The full list starts with Separator, and DeleteExMenu is its only entry with a submenu.
    EXPECT_EQ(all.join(u' '), QStringLiteral("Separator aaNewFile aaNewWiz aaOpen aaReload aaSave "
                                             "DeleteExMenu(menu) aaDeleteLine aaDeleteWord"));
}

TEST_F(CustomizeForm, TwoRenamesThenCancelPutBackTheCaption)
{
    TModalAnswers answers;
    // Answers are used in order, one for each input box that opens.
    answers.Then(Type(QStringLiteral("一"))).Then(Type(QStringLiteral("二")));
    ListOf(Form(), "ToolBarCheckListBox")->setCurrentRow(0);
    ButtonOf(Form(), "RenameButton")->click();
    // Each rename shows at once on the bar and in the other list. Cancel later puts back the first
    // caption and leaves ToolBars.ini with no contents.
    EXPECT_EQ(m_window.Bar()->windowTitle(), QStringLiteral("一"));
    ButtonOf(Form(), "RenameButton")->click();
    EXPECT_EQ(m_window.Bar()->windowTitle(), QStringLiteral("二"));
    EXPECT_EQ(ListOf(Form(), "ToolBarListBox")->item(0)->text(), QStringLiteral("二"));
    ButtonOf(Form(), "CancelButton")->click();
    EXPECT_EQ(m_window.Bar()->windowTitle(), QStringLiteral("ファイルバー"));
    EXPECT_TRUE(m_window.ReadFile("ToolBars.ini").isEmpty());
}

TEST_F(CustomizeForm, DefaultBarCannotBeDeleted)
{
    TModalAnswers answers;
    ListOf(Form(), "ToolBarCheckListBox")->setCurrentRow(0);
    // Deleting the default bar shows one message box and nothing more. The bar stays in the list
    // and stays shown on the window.
    ButtonOf(Form(), "DeleteButton")->click();
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].Text, QStringLiteral("デフォルトツールバーは削除できません。"));
    EXPECT_EQ(Form().ToolItems().size(), 1u);
    EXPECT_FALSE(m_window.Bar()->isHidden());
}

TEST_F(CustomizeForm, BarMadeAndDeletedThenOkLeavesNoTrace)
{
    TModalAnswers answers;
    answers.Then(Type(QStringLiteral("仮")));
    ButtonOf(Form(), "NewButton")->click();
    ASSERT_EQ(Form().ToolItems().size(), 2u);
    // The new bar becomes row 1 and the current row, so Delete removes it and not the default.
    EXPECT_EQ(ListOf(Form(), "ToolBarCheckListBox")->currentRow(), 1);
    ButtonOf(Form(), "DeleteButton")->click();
    ButtonOf(Form(), "OkButton")->click();
    EXPECT_EQ(answers.Seen().size(), 1u); // the input box alone: no error
    EXPECT_EQ(Form().result(), QDialog::Accepted);
    // After OK the window holds one QToolBar again. The saved file lists only the default bar,
    // under its caption plus name.
    EXPECT_EQ(m_window.Window().findChildren<QToolBar *>().size(), 1);
    TStoredToolbars stored = ReadToolbarFiles(m_window.Folder());
    ASSERT_EQ(stored.Bars.size(), 1u);
    EXPECT_EQ(stored.Bars[0].Section, "ファイルバーMainToolBar");
}

TEST_F(CustomizeForm, NewBarIsSavedUnderItsCaptionThenUnderCaptionAndName)
{
    TModalAnswers answers;
    answers.Then(Type(QStringLiteral("私のバー")));
    ButtonOf(Form(), "NewButton")->click();
    Page(1);
    // Row 1 of the bar list is the new bar, and aaSave goes onto it from the full list.
    ListOf(Form(), "ToolBarListBox")->setCurrentRow(1);
    ListOf(Form(), "AllCommandListBox")->setCurrentRow(AllListRow(Form(), "aaSave"));
    ButtonOf(Form(), "AddButton")->click();
    ButtonOf(Form(), "OkButton")->click();
    ASSERT_EQ(Form().result(), QDialog::Accepted);

    const TStoredToolbars first = ReadToolbarFiles(m_window.Folder());
    ASSERT_EQ(first.Bars.size(), 2u);
    // On the first save the new bar's section is its caption alone, and its generated name starts
    // with TZQCustomTBX.
    EXPECT_EQ(first.Bars[1].Section, "私のバー");
    const QString name = QString::fromStdString(first.Bars[1].Name);
    EXPECT_TRUE(name.startsWith(QStringLiteral("TZQCustomTBX"))) << name.toStdString();
    EXPECT_EQ(first.Bars[1].Items, std::vector<std::string>{"aaSave"});
    EXPECT_NE(m_window.ReadFile("ToolBarCommand.ini").indexOf("[私のバーCommnads]"), -1);

    // The window is rebuilt from the saved files. Finding the bar by that name, holding aaSave,
    // shows the save reads back.
    ReleaseToolbarTags(m_window.Setup());
    m_window.Restore();
    auto *made = m_window.Window().findChild<QToolBar *>(name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TToolbarWindow::Items(*made), QStringLiteral("aaSave"));

    // A second dialog over the restored setup, accepted at once, saves the same bar under its
    // caption plus name.
    TZQCustomTBXToolBarForm again(m_window.Setup(), m_window.Folder());
    again.accept();
    const TStoredToolbars second = ReadToolbarFiles(m_window.Folder());
    ASSERT_EQ(second.Bars.size(), 2u);
    EXPECT_EQ(QString::fromStdString(second.Bars[1].Section), QStringLiteral("私のバー") + name);
    EXPECT_EQ(second.Bars[1].Items, std::vector<std::string>{"aaSave"});
}

TEST_F(CustomizeForm, PressInTheStripTogglesShown)
{
    TZQCustomTBXListBox *list = ListOf(Form(), "ToolBarCheckListBox");
    const QRect row = list->visualItemRect(list->item(0));
    // x 60 lands beside the check strip and leaves the bar shown; x 10 lands in the strip and
    // clears it. The change reaches the window only on OK, and is saved as Visible=false.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(60, row.center().y()));
    EXPECT_TRUE(Form().ToolItems()[0].Visible);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, row.center().y()));
    EXPECT_FALSE(Form().ToolItems()[0].Visible);
    EXPECT_FALSE(m_window.Bar()->isHidden()); // only after OK
    ButtonOf(Form(), "OkButton")->click();
    const TStoredToolbars stored = ReadToolbarFiles(m_window.Folder());
    ASSERT_EQ(stored.Bars.size(), 1u);
    EXPECT_EQ(stored.Bars[0].Visible, std::optional<bool>(false));
}

TEST_F(CustomizeForm, DragsBetweenTheLists)
{
    Page(1);
    TZQCustomTBXListBox *active = ListOf(Form(), "ActiveCommnadList");
    TZQCustomTBXListBox *all = ListOf(Form(), "AllCommandListBox");
    const auto commands = [this] { return CommandNames(Form().ToolItems()[0]).toStdString(); };

    // From the full list: in at the row under the pointer, whatever was selected before.
    active->setCurrentRow(3);
    all->setCurrentRow(AllListRow(Form(), "aaSave"));
    ASSERT_TRUE(DragRows(*all, *active, 1));
    EXPECT_EQ(commands(), "TBXItem21 aaSave TBXItem142 TBXSeparatorItem39 TBXItem144");
    // Below the rows: at the end.
    all->setCurrentRow(0);
    ASSERT_TRUE(DragRows(*all, *active, -1));
    EXPECT_EQ(commands(), "TBXItem21 aaSave TBXItem142 TBXSeparatorItem39 TBXItem144 Separator");
    // Within the current list: the selected row moves to the row under the pointer.
    active->setCurrentRow(4);
    ASSERT_TRUE(DragRows(*active, *active, 0));
    EXPECT_EQ(commands(), "TBXItem144 TBXItem21 aaSave TBXItem142 TBXSeparatorItem39 Separator");
    // Back onto the full list: removed.
    active->setCurrentRow(2);
    ASSERT_TRUE(DragRows(*active, *all, 3));
    EXPECT_EQ(commands(), "TBXItem144 TBXItem21 TBXItem142 TBXSeparatorItem39 Separator");
    // The full list takes nothing from itself.
    EXPECT_FALSE(DragRows(*all, *all, 1));
    // No drag added rows to the full list or took rows from it.
    EXPECT_EQ(static_cast<int>(Form().AllCommands().size()), all->count());
}

// One case of moving a command with Up or Down on the default bar.
struct TMoveCase
{
    const char *Name;
    int Selected; // -1: none
    const char *Button;
    const char *Expected;
};

// Moves past either end, and a click with nothing selected, leave the order unchanged. The two
// From cases swap neighbours.
const TMoveCase MoveCases[] = {
    {"UpAtTheFirstRow", 0, "UpButton", "TBXItem21 TBXItem142 TBXSeparatorItem39 TBXItem144"},
    {"DownAtTheLastRow", 3, "DownButton", "TBXItem21 TBXItem142 TBXSeparatorItem39 TBXItem144"},
    {"NothingSelected", -1, "DownButton", "TBXItem21 TBXItem142 TBXSeparatorItem39 TBXItem144"},
    {"DownFromTheFirst", 0, "DownButton", "TBXItem142 TBXItem21 TBXSeparatorItem39 TBXItem144"},
    {"UpFromTheLast", 3, "UpButton", "TBXItem21 TBXItem142 TBXItem144 TBXSeparatorItem39"},
};

class MoveTable : public CustomizeForm, public ::testing::WithParamInterface<TMoveCase>
{
};

TEST_P(MoveTable, UpAndDown)
{
    const TMoveCase &c = GetParam();
    Page(1);
    TZQCustomTBXListBox *active = ListOf(Form(), "ActiveCommnadList");
    // Clearing first makes sure the NothingSelected case really has no row selected.
    active->clearSelection();
    if (c.Selected >= 0)
        active->setCurrentRow(c.Selected);
    ButtonOf(Form(), c.Button)->click();
    EXPECT_EQ(CommandNames(Form().ToolItems()[0]).toStdString(), c.Expected);
    // The moved row stays selected, so that it can move on.
    if (std::string_view(c.Name).find("From") != std::string_view::npos)
        EXPECT_EQ(active->selectedItems().size(), 1);
}

// The case names become test names, so they must stay letters and digits.
INSTANTIATE_TEST_SUITE_P(Toolbars, MoveTable, ::testing::ValuesIn(MoveCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(CustomizeForm, FailedWriteIsToldAndTheDialogStays)
{
    // The settings folder cannot be made: a file stands where its parent should be.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    WriteBytes(blocker, "x");
    // The folder path runs through a regular file, so it can never be created. QTemporaryDir
    // removes the blocker at the end.
    const std::string folder = (blocker + QStringLiteral("/Setting")).toStdString();
    TModalAnswers answers;
    answers.Then(Type(QStringLiteral("新しい")));
    TZQCustomTBXToolBarForm form(m_window.Setup(), folder);
    form.show();
    ButtonOf(form, "NewButton")->click();
    ButtonOf(form, "OkButton")->click();
    // There are two modals: the input box for the new bar, then a message box naming the path that
    // could not be made.
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[1].ClassName, QStringLiteral("QMessageBox"));
    EXPECT_TRUE(answers.Seen()[1].Text.contains(blocker)) << answers.Seen()[1].Text.toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ToolItems().size(), 2u); // the new bar is still there to save
}

TEST(ToolbarNames, NewNamesAreUnpaddedAndNeverRepeat)
{
    const QDateTime november(QDate(2026, 11, 1), QTime(11, 0, 0, 5));
    const QDateTime january(QDate(2026, 1, 11), QTime(11, 0, 0, 5));
    const auto none = [](const QString &) { return false; };
    // Names are TZQCustomTBX plus year, month, day, hour, minute, second and milliseconds without
    // leading zeros. Month 11 day 1 and month 1 day 11 both give 111, so both times yield the same
    // digits. With that name and _2 already taken, the next is _3.
    EXPECT_EQ(NewToolbarName(november, none), QStringLiteral("TZQCustomTBX202611111005"));
    const QStringList taken{QStringLiteral("TZQCustomTBX202611111005"), QStringLiteral("TZQCustomTBX202611111005_2")};
    EXPECT_EQ(NewToolbarName(january, [&](const QString &name) { return taken.contains(name); }),
              QStringLiteral("TZQCustomTBX202611111005_3"));
}

struct TSectionCase
{
    const char *Name;
    std::vector<TToolbarRecord> Records;
    std::vector<std::string> Expected;
};

// A caption with its name forms the section, as in the first case. In the two TwoMadeBars and
// MadeBar cases the caption stands alone unless it collides, and then the name is appended. ab+C
// gives abC. AB+c gives ABc, which equals abC ignoring case, so it becomes ABcc. Abc has an empty
// name to grow by, so it is numbered Abc2.
const TSectionCase SectionCases[] = {
    {"CaptionAndName", {{"ファイルバー", "MainToolBar", true, false, {}}, {"私の", "TZQCustomTBX1", true, false, {}}},
     {"ファイルバーMainToolBar", "私のTZQCustomTBX1"}},
    {"MadeBarByCaptionAlone", {{"私の", "TZQCustomTBX9", true, true, {}}}, {"私の"}},
    {"MadeBarCaptionedAsAnotherSection",
     {{"ファイルバー", "MainToolBar", true, false, {}}, {"ファイルバーMainToolBar", "TZQCustomTBX9", true, true, {}}},
     {"ファイルバーMainToolBar", "ファイルバーMainToolBarTZQCustomTBX9"}},
    {"TwoMadeBarsCaptionedAlike", {{"同じ", "TZQ1", true, true, {}}, {"同じ", "TZQ2", true, true, {}}}, {"同じ", "同じTZQ2"}},
    {"CaseBlindAndNumbered",
     {{"ab", "C", true, false, {}}, {"AB", "c", true, false, {}}, {"Abc", "", true, false, {}}},
     {"abC", "ABcc", "Abc2"}},
};

class SectionTable : public ::testing::TestWithParam<TSectionCase>
{
};

TEST_P(SectionTable, SavedSectionsAreUniqueAndReadBackApart)
{
    const TSectionCase &c = GetParam();
    EXPECT_EQ(ToolbarSectionNames(c.Records), c.Expected);
    // Saved and read back, no bar takes another's commands.
    QTemporaryDir dir;
    std::vector<TToolbarRecord> records = c.Records;
    // Each record gets its own third item, so a read-back that mixed sections would show another
    // record's list.
    for (size_t i = 0; i < records.size(); ++i)
        records[i].Items = {"aaSave", "Separator", "item" + std::to_string(i)};
    ASSERT_TRUE(SaveToolbarFiles(dir.path().toStdString(), records).Ok);
    const TStoredToolbars stored = ReadToolbarFiles(dir.path().toStdString());
    ASSERT_EQ(stored.Bars.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(stored.Bars[i].Caption, records[i].Caption);
        EXPECT_EQ(stored.Bars[i].Name, records[i].Name);
        EXPECT_EQ(stored.Bars[i].Items, records[i].Items);
    }
}

INSTANTIATE_TEST_SUITE_P(Toolbars, SectionTable, ::testing::ValuesIn(SectionCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// What the bars of the main window show and what each button runs: separator, caption and
// the command behind it, in order.
QString BarSnapshot(TMainForm &form)
{
    QStringList bars;
    // Direct children only; the tab bar is also a toolbar and is skipped by identity.
    for (QToolBar *bar : form.findChildren<QToolBar *>(Qt::FindDirectChildrenOnly)) {
        if (bar == form.TabBar())
            continue;
        QStringList items;
        for (QAction *action : bar->actions()) {
            if (!action->isVisible())
                continue;
            QAction *command = action;
            // A TZQCustomTBXItem shows a command as a copy, so its Source supplies the command
            // name recorded.
            if (auto *copy = qobject_cast<TZQCustomTBXItem *>(action))
                command = copy->Source();
            items.append(action->isSeparator() ? QStringLiteral("|")
                                               : action->text() + u'=' + (command ? command->objectName() : QString()));
        }
        // Each bar prints as objectName[caption followed by + when shown or - when hidden], then
        // its items.
        bars.append(bar->objectName() + u'[' + bar->windowTitle() + (bar->isHidden() ? u'-' : u'+') + u']'
                    + items.join(u' '));
    }
    return bars.join(u'\n');
}

TEST(MainWindowToolbars, OkWithoutChangeKeepsEveryBarAndWritesBothFiles)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString before = BarSnapshot(form);
    EXPECT_TRUE(before.contains(QStringLiteral("ツールバーのカスタマイズ=aaToolCustom"))) << before.toStdString();
    TModalAnswers answers;
    // The answer presses OK in the dialog aaToolCustom opens. Left() of 0 proves the answer was
    // used.
    answers.Then([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("OkButton"))->click(); });
    RunCommand(form, "aaToolCustom");
    ASSERT_EQ(answers.Left(), 0u);
    // OK without changes leaves every bar, caption, command and hidden state as before, and writes
    // sections for all three bars.
    EXPECT_EQ(BarSnapshot(form).toStdString(), before.toStdString());
    const QByteArray bars = ReadBytes(shell.SettingFolder() + QStringLiteral("/ToolBars.ini"));
    for (const char *section : {"[ファイルバーMainToolBar]", "[編集バーEditTBXToolBar]", "[その他ツールバーOtherBar]"})
        EXPECT_NE(bars.indexOf(section), -1) << section;
    const QByteArray commands = ReadBytes(shell.SettingFolder() + QStringLiteral("/ToolBarCommand.ini"));
    EXPECT_NE(commands.indexOf("[ファイルバーMainToolBarCommnads]\n0=TBXItem21\n1=TBXItem142\n2=TBXSeparatorItem39\n"), -1)
        << commands.toStdString();

    // And so they stay at the next start.
    shell.DestroyForm();
    // Destroying the form and asking for a new one restores the bars from those files, and the
    // snapshot must match.
    EXPECT_EQ(BarSnapshot(shell.Form()).toStdString(), before.toStdString());
}

TEST(MainWindowToolbars, MenusOpenTheDialog)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    ASSERT_NE(form.ToolBarMenu(), nullptr);
    // The customise command sits in the toolbar menu. The bar menu's hint entry opens a message
    // box titled カスタマイズ.
    EXPECT_TRUE(form.ToolBarMenu()->actions().contains(form.Commands().Action(QStringLiteral("aaToolCustom"))));
    auto *barMenu = form.findChild<QMenu *>(QStringLiteral("BarMenu"));
    ASSERT_NE(barMenu, nullptr);
    QAction *hint = nullptr;
    for (QAction *action : barMenu->actions())
        if (action->text() == QStringLiteral("作ったツールバーについては、ツールバーのカスタマイズから設定してください。"))
            hint = action;
    ASSERT_NE(hint, nullptr);
    TModalAnswers answers;
    hint->trigger();
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].Title, QStringLiteral("カスタマイズ"));
}

// The bars as assistive technology reads them through Qt's accessibility interfaces (which
// the AT-SPI bridge serves): each bar by its caption, its buttons by command captions,
// separators in place.
TEST(ToolbarAccessibility, BarsButtonsAndSeparatorsAreNamed)
{
    TToolbarWindow window;
    window.WriteFile("ToolBars.ini", "[a]\nCaption=ユーザー\nName=TZQCustomTBX7\nCommands=u\n");
    window.WriteFile("ToolBarCommand.ini", "[u]\n0=aaSave\n1=Separator\n2=aaOpen\n");
    // The bar is built from these two files: Commands in ToolBars.ini names the section of
    // ToolBarCommand.ini that lists its buttons.
    window.Restore();
    // The bar is shown before reading accessible states. Children flagged invisible are left out
    // below.
    window.Window().show();
    QApplication::processEvents();
    auto *bar = window.Window().findChild<QToolBar *>(QStringLiteral("TZQCustomTBX7"));
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ToolBar);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("ユーザー"));
    QStringList children;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        if (child->state().invisible)
            continue;
        children.append(child->role() == QAccessible::Separator ? QStringLiteral("|") : child->text(QAccessible::Name));
    }
    // The two buttons are named from their commands' captions, and the separator keeps its place
    // between them.
    EXPECT_EQ(children.join(u' '), QStringLiteral("caption of aaSave | caption of aaOpen"));
}

} // namespace
