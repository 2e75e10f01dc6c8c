// The file panel: the list over a temporary tree, its commands, the favourites, the folder
// kept over a restart, the context menu and the properties dialog.
#include "shelltestutil.h"

#include "editor.h"
#include "favbook.h"
#include "filelistdelegate.h"
#include "filelistmodel.h"
#include "filepropertiesform.h"
#include "filercommands.h"
#include "filerpanel.h"
#include "fileroperations.h"
#include "shellpopupmenu.h"
#include "watchdog.h"
#include "zqfilelistbox.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDockWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QStorageInfo>
#include <QUrl>

#include <chrono>

#include <unistd.h>

namespace {

// The file-system model gathers and watches on threads of its own; on a loaded machine under
// the sanitizers its updates can take longer than the shared five seconds.
template <typename Condition>
bool WaitForFiles(Condition condition)
{
    // Polls at 10 ms steps up to 3000 times, about thirty seconds in all. qWait keeps the event
    // loop running, so queued model updates arrive between checks. The last call checks once more,
    // so a condition that only turns true during the final wait still counts.
    for (int i = 0; i < 3000 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

// Catches what would go to the desktop's default applications.
class TUrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Registers this object as the handler for the "file" scheme, so that
    // QDesktopServices::openUrl on a local path calls the Open slot instead of starting an
    // application. The slot is named as a string, so it must keep matching the slot below.
    TUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    // Unregisters the scheme so that no later openUrl call reaches a destroyed catcher.
    ~TUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Opened;
public slots:
    // Records each local path in the order it was opened. The tests compare this whole list, so
    // every extra open shows up as a mismatch.
    void Open(const QUrl &url) { Opened.append(url.toLocalFile()); }
};

// Each test gets a fresh shell fixture and a fresh temporary tree. The shell is declared first, so
// it is built before the tree.
class Filer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp stops gtest from running the test body.
        ASSERT_TRUE(tree.isValid());
        // Three script files match the default masks, one of them only ignoring case (A.ISL).
        // There are also a text file, an executable name and a hidden file. With the two folders
        // and "..", that makes the nine rows that ShowAll expects.
        for (const char *name : {"b.iss", "A.ISL", "c.isi", "readme.txt", "tool.exe", ".hidden"})
            Make(QString::fromLatin1(name));
        // mkpath also creates "sub" on the way. deep.iss lies two levels down, so it never appears
        // in the top listing.
        QDir().mkpath(Path(QStringLiteral("sub/inner")));
        QDir().mkpath(Path(QStringLiteral("Docs")));
        Make(QStringLiteral("sub/inner/deep.iss"));
        // The panel is shown before a folder is set, so the listing fills a visible list.
        panel()->show();
        panel()->ShowFolder(tree.path());
    }

    TMainForm &form() { return shell.Form(); }
    // The panel is always reached through the form's filer commands, so every helper sees the
    // panel that the commands act on.
    TFilerPanel *panel() { return form().FilerCommands().Panel(); }
    QString Path(const QString &name) const { return tree.filePath(name); }
    void Make(const QString &name, const QByteArray &bytes = "x")
    {
        // An ASSERT inside a void helper records the failure but returns only from this helper;
        // the calling test goes on.
        ASSERT_TRUE(WriteBytes(Path(name), bytes)) << name.toStdString();
    }

    // The names of the rows, waiting until the background gathering has shown count of them.
    QStringList Names(int count = -1)
    {
        // With count -1, any non-empty listing will do; otherwise the exact row count must match.
        // The wait's result is ignored: on a timeout the names are still returned, and the
        // caller's comparison reports the mismatch.
        WaitForFiles([&] {
            return (count < 0 ? panel()->EntryCount() > 0 : panel()->EntryCount() == count) &&
                   !panel()->Model()->Pending();
        });
        QStringList names;
        QListView *list = panel()->FileList();
        // Rows are read through the list view's own model under its root index, and each index is
        // then handed to the panel model's Item.
        for (int row = 0; row < panel()->EntryCount(); ++row)
            names.append(panel()->Model()->Item(list->model()->index(row, 0, list->rootIndex())).Name);
        return names;
    }
    // Selects the rows of names; the first name's row is the current one.
    void Select(const QStringList &names)
    {
        QListView *list = panel()->FileList();
        // clearSelection keeps the current index. It is moved below only when a wanted name is
        // found.
        list->selectionModel()->clearSelection();
        for (int row = 0; row < panel()->EntryCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
            const QString name = panel()->Model()->Item(index).Name;
            // Names with no row are skipped silently.
            if (!names.contains(name))
                continue;
            // The current entry follows the order of the argument, not the order of the rows.
            // Select({"b.iss", "..", "sub"}) makes b.iss current even though ".." sits above it.
            // NoUpdate moves the current index without touching the selection.
            if (name == names.front())
                list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            list->selectionModel()->select(index, QItemSelectionModel::Select);
        }
        // Action enabling is otherwise refreshed only when idle. Without this call, EnabledStates
        // would read the states from before the selection changed.
        form().UpdateActions(); // as at the next idle moment
    }
    void ShowAll()
    {
        // Typing into the mask box changes the filter. Names(9) then blocks until all nine rows
        // are listed.
        panel()->MaskBox()->setCurrentText(QStringLiteral("*.*"));
        Names(9); // "..", two folders and six files
    }

    TShellFixture shell;
    QTemporaryDir tree;
};

TEST_F(Filer, MasksFoldersFirstAndTheParentRow)
{
    EXPECT_TRUE(panel()->isHidden() == false);
    // The object name is fixed, and the test pins it.
    EXPECT_EQ(panel()->objectName(), QStringLiteral("TBXDockablePanel2"));
    const QComboBox *masks = panel()->MaskBox();
    ASSERT_EQ(masks->count(), 2);
    // The default has three patterns and a trailing ";", which leaves an empty item that must
    // match nothing.
    EXPECT_EQ(masks->currentText(), QStringLiteral("*.iss;*.isl;*.isi;"));
    // The default list's final ";" lists no other file.
    EXPECT_EQ(Names(6), (QStringList{"..", "Docs", "sub", "A.ISL", "b.iss", "c.isi"}));

    // The second entry in the mask box lists everything, hidden files included.
    panel()->MaskBox()->setCurrentIndex(1);
    EXPECT_EQ(Names(9), (QStringList{"..", "Docs", "sub", ".hidden", "A.ISL", "b.iss", "c.isi", "readme.txt", "tool.exe"}));

    // The root has no parent row.
    panel()->ShowFolder(QStringLiteral("/"));
    // With no count given, this waits for any rows from the root listing, then checks for the
    // absence of "..".
    EXPECT_FALSE(Names().contains(QStringLiteral("..")));
    EXPECT_EQ(panel()->FolderList()->Directory(), QStringLiteral("/"));
}

TEST_F(Filer, ColoursAndBoldByAttributeAndExtension)
{
    ShowAll();
    const QStringList names = Names(9);
    TFileListDelegate &delegate = *panel()->Delegate();
    // Each rule gets its own colour, so the returned colour shows which rule won.
    TFilerColours colours;
    colours.Hidden = Qt::gray;
    colours.Exe = QColor(0xff, 0x80, 0);
    colours.Editor = Qt::blue;
    colours.Directory = Qt::darkGreen;
    delegate.SetColours(colours);
    auto item = [&](const QString &name) {
        QListView *list = panel()->FileList();
        return panel()->Model()->Item(list->model()->index(static_cast<int>(names.indexOf(name)), 0, list->rootIndex()));
    };
    struct TCase
    {
        const char *Name;
        QColor Colour;
        bool Bold;
    } cases[] = {
        {"b.iss", Qt::blue, true},
        {"A.ISL", Qt::blue, true},
        {".hidden", Qt::gray, false},
        {"tool.exe", QColor(0xff, 0x80, 0), true},
        {"sub", Qt::darkGreen, true},
        {"..", Qt::darkGreen, true},
    };
    for (const TCase &c : cases) {
        bool bold = false;
        // TextColour takes a default colour and reports boldness through its out parameter. bold
        // is reset before each call so that a true left from the previous case cannot carry over.
        EXPECT_EQ(delegate.TextColour(item(QString::fromLatin1(c.Name)), Qt::black, bold), c.Colour) << c.Name;
        EXPECT_EQ(bold, c.Bold) << c.Name;
    }
    // The extension's rule comes after the hidden one.
    TFileListItem hidden{QStringLiteral(".setup.iss"), QString(), false, TFileListItem::Hidden, 0, {}};
    bool bold = false;
    EXPECT_EQ(delegate.TextColour(hidden, Qt::black, bold), QColor(Qt::blue));
    EXPECT_TRUE(bold);
    const TFileListItem folder = item(QStringLiteral("sub"));
    // A folder's row text brackets the name and shows size 0. Fields are joined by " : ".
    EXPECT_TRUE(TFileListDelegate::RowText(folder).startsWith(QStringLiteral("[sub] : 0 : ")));
    // Sections 0 and 1 are the name and size, and b.iss holds one byte. The time that follows
    // varies, so it is cut off.
    EXPECT_EQ(TFileListDelegate::RowText(item(QStringLiteral("b.iss"))).section(QStringLiteral(" : "), 0, 1),
              QStringLiteral("b.iss : 1"));
}

TEST_F(Filer, ChangesByAnotherProcessShowWithoutAction)
{
    Names(6);
    // Row 5 of the six default rows is the last file, c.isi. It becomes current before the outside
    // changes start.
    panel()->FileList()->setCurrentIndex(panel()->FileList()->model()->index(5, 0, panel()->FileList()->rootIndex()));
    const QString before = panel()->CurrentItem().Name;
    // One QProcess runs the three commands one after another. Each waitForFinished uses Qt's
    // default timeout.
    QProcess shellProcess;
    shellProcess.setWorkingDirectory(tree.path());
    shellProcess.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("touch new.iss")});
    ASSERT_TRUE(shellProcess.waitForFinished());
    // No refresh command is issued. The row has to appear through the model's own watching.
    EXPECT_TRUE(WaitForFiles([&] { return Names().contains(QStringLiteral("new.iss")); }));
    EXPECT_EQ(panel()->CurrentItem().Name, before) << "the current entry stays";
    shellProcess.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("mv new.iss renamed.isl")});
    ASSERT_TRUE(shellProcess.waitForFinished());
    // A rename outside the program only counts once the new name is present and the old one is
    // gone, so both are waited for together.
    EXPECT_TRUE(WaitForFiles([&] {
        const QStringList names = Names();
        return names.contains(QStringLiteral("renamed.isl")) && !names.contains(QStringLiteral("new.iss"));
    }));
    shellProcess.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("rm renamed.isl")});
    ASSERT_TRUE(shellProcess.waitForFinished());
    EXPECT_TRUE(WaitForFiles([&] { return !Names().contains(QStringLiteral("renamed.isl")); }));
}

TEST_F(Filer, EnablingFollowsTheCurrentEntryAndSelection)
{
    Names(6);
    // EnabledStates gives one '0' or '1' per action name, in this order.
    const char *const names[] = {"aaFilerOpen", "aaFilerDel", "aaFilerRename", "aaFilerShellMenu"};
    panel()->FileList()->selectionModel()->clear();
    // With no current entry and no selection, all four actions are off.
    EXPECT_EQ(EnabledStates(form(), names), "0000");
    Select({QStringLiteral("..")});
    // ".." can be opened and can show its menu, but it can never be deleted or renamed.
    EXPECT_EQ(EnabledStates(form(), names), "1001");
    Select({QStringLiteral("b.iss")});
    EXPECT_EQ(EnabledStates(form(), names), "1111");
    Select({QStringLiteral("b.iss"), QStringLiteral("c.isi")});
    // Two entries together disable only rename.
    EXPECT_EQ(EnabledStates(form(), names), "1101");
}

TEST_F(Filer, OpenRunAndActivate)
{
    // The catcher is installed before the commands run, so no real application starts.
    TUrlCatcher urls;
    ShowAll();
    Select({QStringLiteral("b.iss"), QStringLiteral("readme.txt"), QStringLiteral("sub")});
    // Run passes only the two files to their applications; the selected folder is left out.
    RunCommand(form(), "aaFilerRun");
    EXPECT_EQ(urls.Opened, (QStringList{Path("b.iss"), Path("readme.txt")})) << "folders are not run";
    // Open puts every selected file into an editor, including the text file that Enter would send
    // to its application.
    RunCommand(form(), "aaFilerOpen");
    ASSERT_EQ(form().Editors().size(), 2u);
    EXPECT_EQ(form().Editors()[0]->FileName(), Path("b.iss"));
    EXPECT_EQ(form().Editors()[1]->FileName(), Path("readme.txt"));

    // Enter: a script opens in the editor, another file with its application, a folder shows.
    QListView *list = panel()->FileList();
    // Key clicks go to the focused widget, so the list takes focus first.
    list->setFocus();
    Select({QStringLiteral("c.isi")});
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(form().Editors().back()->FileName(), Path("c.isi"));
    Select({QStringLiteral("tool.exe")});
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(urls.Opened.back(), Path("tool.exe"));
    Select({QStringLiteral("sub")});
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(panel()->Folder(), Path("sub"));
    // Entering sub lists ".." and inner only. The file is one level deeper.
    EXPECT_EQ(Names(2), (QStringList{"..", "inner"}));
    Select({QStringLiteral("..")});
    QTest::keyClick(list, Qt::Key_Return);
    // ".." goes back up to the tree's own path, with no "/.." left in the folder name.
    EXPECT_EQ(panel()->Folder(), tree.path());
}

TEST_F(Filer, TrashIntoTheDesktopTrashAndAFailingOne)
{
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // Redirects the desktop trash into the tree, so the test never touches the user's trash. The
    // old value is restored at the end.
    qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());
    ShowAll();
    const QString document = Path(QStringLiteral("b.iss"));
    // The document is open while its file is trashed, to check what the editor does afterwards.
    TEditor *editor = form().OpenDocument(document);
    // ".." is part of the selection but must survive.
    Select({QStringLiteral("b.iss"), QStringLiteral("..")});
    TModalAnswers answers;
    // One Yes answers the confirmation.
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(form(), "aaFilerGomi");
    EXPECT_FALSE(QFileInfo::exists(document));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("data/Trash/files/b.iss"))));
    // The trash follows the freedesktop layout: the file goes under files/, and an info/ record
    // carries a Path= line.
    EXPECT_TRUE(ReadBytes(Path(QStringLiteral("data/Trash/info/b.iss.trashinfo"))).contains("Path="));
    EXPECT_TRUE(editor->IsModified()) << "the document keeps its text as unsaved work";
    EXPECT_TRUE(QFileInfo::exists(tree.path())) << "\"..\" is never removed";

    // No trash can be made (its folder would lie under a file): the entry stays, and says so.
    Make(QStringLiteral("blocker"));
    qputenv("XDG_DATA_HOME", Path(QStringLiteral("blocker/data")).toLocal8Bit());
    // Trashing b.iss and creating blocker both change the rows, so the listing has to settle
    // before selecting.
    WaitForFiles([&] { return Names().contains(QStringLiteral("readme.txt")); });
    Select({QStringLiteral("readme.txt")});
    // Yes answers the confirmation, and Ok closes the failure message.
    answers.Then(Press(QMessageBox::Yes)).Then(Press(QMessageBox::Ok));
    RunCommand(form(), "aaFilerGomi");
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("readme.txt"))));
    // The count includes the first confirmation, because this answers object has seen all three
    // modals.
    ASSERT_EQ(answers.Seen().size(), 3u);
    // The message names the full path, then a newline, then the failure text.
    EXPECT_TRUE(answers.Seen()[2].Text.contains(Path(QStringLiteral("readme.txt")) + QStringLiteral("\nをゴミ箱へ移動できませんでした。")))
        << answers.Seen()[2].Text.toStdString();
    // qgetenv returns a null array for an unset variable. In that case the variable is removed
    // rather than set to an empty value.
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

TEST_F(Filer, DeleteRemovesForGoodWithoutFollowingLinks)
{
    QTemporaryDir outside;
    const QString kept = outside.filePath(QStringLiteral("kept.txt"));
    ASSERT_TRUE(WriteBytes(kept, "keep"));
    // The link inside sub points outside the tree, at a folder holding kept.txt.
    ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(), QFile::encodeName(Path("sub/link")).constData()), 0);
    ShowAll();
    Select({QStringLiteral("sub"), QStringLiteral("readme.txt")});
    TModalAnswers answers;
    // The first deletion is answered No, so nothing may go.
    answers.Then(Press(QMessageBox::No));
    RunCommand(form(), "aaFilerDel");
    EXPECT_TRUE(QFileInfo::exists(Path("sub")));
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(form(), "aaFilerDel");
    EXPECT_FALSE(QFileInfo::exists(Path("sub")));
    EXPECT_FALSE(QFileInfo::exists(Path("readme.txt")));
    // The target folder's file is untouched, which shows that removing sub deleted the link and
    // did not descend through it.
    EXPECT_EQ(ReadBytes(kept), "keep") << "a link's target is not the link's";
    ASSERT_EQ(answers.Seen().size(), 2u);
    // The confirmation text must match exactly, CRLF line ends included.
    EXPECT_EQ(answers.Seen()[0].Text, QStringLiteral("選択しているファイル、フォルダを削除します。\r\nよろしいですか？\r\n"));
    // Nothing can go: the reason is told.
    EXPECT_EQ(RemoveEntry(Path("sub")), ENOENT);
}

TEST_F(Filer, RenameRefusesCollisionsAndSlashesAndDocumentsFollow)
{
    ShowAll();
    TEditor *inner = form().OpenDocument(Path("sub/inner/deep.iss"));
    // Selects the entry and queues a handler for the name dialog. The handler checks the title and
    // the label, which is the current name followed by CRLF and a prompt, then enters the answer.
    // Ok closes any message that follows. The second modal's text, the error, is returned, or an
    // empty string when only the dialog appeared.
    auto rename = [&](const QString &name, const QString &answer) {
        Select({name});
        TModalAnswers answers;
        answers.Then([answer](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新しい名前"));
            EXPECT_EQ(dialog->labelText(), dialog->textValue() + QStringLiteral("\r\nの新しい名前を入力してください"));
            dialog->setTextValue(answer);
            dialog->accept();
        });
        answers.Then(Press(QMessageBox::Ok));
        RunCommand(form(), "aaFilerRename");
        return answers.Seen().size() > 1 ? answers.Seen()[1].Text : QString();
    };
    // A name taken by a folder is refused, just as a file's is.
    EXPECT_TRUE(rename(QStringLiteral("b.iss"), QStringLiteral("Docs")).contains(QStringLiteral("既にあります")));
    EXPECT_TRUE(QFileInfo(Path("b.iss")).isFile());
    EXPECT_TRUE(rename(QStringLiteral("b.iss"), QStringLiteral("c.isi")).contains(QStringLiteral("既にあります")));
    // The refused rename left c.isi's one-byte content in place.
    EXPECT_EQ(ReadBytes(Path("c.isi")), "x");
    // A slash or the bare ".." is refused as a name before any existing-name check matters.
    EXPECT_TRUE(rename(QStringLiteral("b.iss"), QStringLiteral("../b.iss")).contains(QStringLiteral("名前に使えません")));
    EXPECT_TRUE(rename(QStringLiteral("b.iss"), QStringLiteral("..")).contains(QStringLiteral("名前に使えません")));
    EXPECT_TRUE(QFileInfo(Path("b.iss")).isFile());

    // A folder holding an open document: the document takes its new path.
    EXPECT_EQ(rename(QStringLiteral("sub"), QStringLiteral("moved")), QString());
    const QString moved = Path("moved/inner/deep.iss");
    EXPECT_TRUE(QFileInfo(moved).isFile());
    EXPECT_EQ(inner->FileName(), moved);
    EXPECT_EQ(inner->windowTitle(), moved);
    // Recent files are kept as encoded bytes, so the expected path is encoded the same way.
    EXPECT_EQ(form().RecentFiles().Paths().front(), QFile::encodeName(moved).toStdString());
}

TEST_F(Filer, DuplicateTwiceNeverOverwrites)
{
    ShowAll();
    // ".." is in the selection, so the test can check that it is skipped.
    Select({QStringLiteral("readme.txt"), QStringLiteral("sub"), QStringLiteral("..")});
    RunCommand(form(), "aaFilerFuku");
    // The second run finds the first copies and numbers its own "(2)", so nothing is overwritten.
    RunCommand(form(), "aaFilerFuku");
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("readme - コピー.txt"))), "x");
    EXPECT_EQ(ReadBytes(Path(QStringLiteral("readme - コピー (2).txt"))), "x");
    // The folder copy is deep: the file two levels down is copied too.
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("sub - コピー (2)/inner/deep.iss"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(tree.path() + QStringLiteral(" - コピー"))) << "\"..\" is not copied";

    // DuplicateName(name, isFolder, n): for a file, the suffix goes before the last extension. n=1
    // adds no number. A leading-dot name counts as having no extension. A folder's name is never
    // split at a dot.
    struct TCase
    {
        const char *Name;
        bool Folder;
        int N;
        const char *Copy;
    } cases[] = {
        {"a.tar.gz", false, 1, "a.tar - コピー.gz"}, {".profile", false, 3, ".profile - コピー (3)"},
        {"v1.0", true, 1, "v1.0 - コピー"},          {"Makefile", false, 2, "Makefile - コピー (2)"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DuplicateName(QString::fromUtf8(c.Name), c.Folder, c.N), QString::fromUtf8(c.Copy)) << c.Name;

    // A link is copied as a link.
    ASSERT_EQ(::symlink("readme.txt", QFile::encodeName(Path("alias")).constData()), 0);
    // Copying a symlink gives a new link. QFileInfo resolves its target to an absolute path, so
    // the target is compared against Path("readme.txt").
    const TDuplicateResult copy = DuplicateEntry(Path("alias"));
    ASSERT_EQ(copy.Error, 0);
    EXPECT_EQ(QFileInfo(copy.Copy).symLinkTarget(), Path("readme.txt"));
    EXPECT_TRUE(QFileInfo(copy.Copy).isSymLink());
}

TEST_F(Filer, PathCopies)
{
    ShowAll();
    QClipboard *clipboard = QApplication::clipboard();
    Select({QStringLiteral("..")});
    RunCommand(form(), "aaFilerPathCopy");
    // A single entry is copied with no line end, and ".." keeps its literal "/..".
    EXPECT_EQ(clipboard->text(), tree.path() + QStringLiteral("/.."));
    Select({QStringLiteral("b.iss"), QStringLiteral(".."), QStringLiteral("sub")});
    RunCommand(form(), "aaFilerPathCopy");
    // With several entries, ".." is dropped, entries come in row order (folders first), and each
    // line ends in CRLF.
    EXPECT_EQ(clipboard->text(), Path("sub") + QStringLiteral("\r\n") + Path("b.iss") + QStringLiteral("\r\n"));

    // Relative to the active document's folder, written as scripts write paths.
    EXPECT_EQ(EnabledStates(form(), std::array{"aaFilerSouPathCopy"}), "1");
    form().OpenDocument(Path("sub/inner/deep.iss"));
    RunCommand(form(), "aaFilerSouPathCopy");
    // Paths are relative to sub/inner, with backslash separators. The folder sub becomes "..", and
    // ".." is again left out.
    EXPECT_EQ(clipboard->text(), QStringLiteral("..\r\n..\\..\\b.iss\r\n"));
    Select({QStringLiteral("A.ISL")});
    RunCommand(form(), "aaFilerSouPathCopy");
    // One relative path has no trailing CRLF.
    EXPECT_EQ(clipboard->text(), QStringLiteral("..\\..\\A.ISL"));
}

TEST_F(Filer, FavouritesKeepOneLineAndHideVanishedFolders)
{
    TFilerCommands &commands = form().FilerCommands();
    const QString gone = Path("gone");
    // This folder is added and then removed from disk, to show that vanished folders stay in the
    // file but leave the menu.
    QDir().mkpath(gone);
    panel()->ShowFolder(gone);
    RunCommand(form(), "aaFilerAddBook");
    panel()->ShowFolder(Path("Docs"));
    RunCommand(form(), "aaFilerAddBook");
    panel()->ShowFolder(Path("sub"));
    RunCommand(form(), "aaFilerAddBook");
    panel()->ShowFolder(Path("Docs"));
    // Adding Docs again moves it to the top rather than adding a second line.
    RunCommand(form(), "aaFilerAddBook"); // the second time moves it to the top
    QDir().mkpath(Path("docs"));
    panel()->ShowFolder(Path("docs"));
    RunCommand(form(), "aaFilerAddBook"); // another letter case is another folder
    QDir(gone).removeRecursively();

    // The file lists the newest entry first, one folder per CRLF-ended line, including the
    // vanished one.
    EXPECT_EQ(ReadBytes(commands.FavBookFile()),
              (Path("docs") + "\r\n" + Path("Docs") + "\r\n" + Path("sub") + "\r\n" + gone + "\r\n").toUtf8());
    QMenu *menu = panel()->FavouritesMenu();
    // The menu is filled on aboutToShow, so emitting the signal builds it without showing it.
    emit menu->aboutToShow();
    QStringList captions;
    for (QAction *action : menu->actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // Two fixed commands and a separator come first, then only the folders that still exist, in
    // file order.
    EXPECT_EQ(captions, (QStringList{"今開いているディレクトリをお気に入りに追加", "お気に入りファイルの編集", "-",
                                      Path("docs"), Path("Docs"), Path("sub")}));
    // The last entry is sub, and triggering it shows that folder.
    menu->actions().last()->trigger();
    EXPECT_EQ(panel()->Folder(), Path("sub"));

    RunCommand(form(), "aaOpenFavFile");
    EXPECT_EQ(form().ActiveEditor()->FileName(), commands.FavBookFile());
}

TEST(FilerFolder, RestoredAtStartAndSavedAtClose)
{
    QTemporaryDir folder;
    // The settings restore a folder while the panel stays hidden.
    TShellFixture shell("[Tessarin]\nNoEditCheck=1\n[Filer]\nendofFolder=1\n[Folder]\nFolder=" + folder.path().toUtf8() + "\n");
    TFilerPanel *panel = shell.Form().FilerCommands().Panel();
    EXPECT_EQ(panel->Folder(), folder.path());
    EXPECT_TRUE(panel->isHidden()) << "hidden at first";
    RunCommand(shell.Form(), "aaViewFile");
    EXPECT_FALSE(panel->isHidden());
    // The check mark may only follow after an action update. The comma operator runs UpdateActions
    // before reading the state again.
    EXPECT_TRUE(shell.Form().Commands().Action(QStringLiteral("aaViewFile"))->isChecked() ||
                (shell.Form().UpdateActions(), shell.Form().Commands().Action(QStringLiteral("aaViewFile"))->isChecked()));

    QDir(folder.path()).mkdir(QStringLiteral("next"));
    panel->ShowFolder(folder.filePath(QStringLiteral("next")));
    // Closing the form writes the folder then shown into Setting.ini.
    shell.Form().close();
    EXPECT_TRUE(ReadBytes(shell.SettingFolder() + QStringLiteral("/Setting.ini"))
                    .contains("Folder=" + folder.filePath(QStringLiteral("next")).toUtf8()));
}

TEST_F(Filer, ContextMenuAndProperties)
{
    // A path that does not exist yields no menu at all.
    EXPECT_EQ(CreateShellContextMenu(panel()->FileList(), {Path("nothing.txt")}), nullptr);
    // Separators are skipped, and each menu is deleted once its captions are read.
    auto captions = [](QMenu *menu) {
        QStringList texts;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                texts.append(action->text());
        delete menu;
        return texts;
    };
    EXPECT_EQ(captions(CreateShellContextMenu(panel()->FileList(), {Path("b.iss")})),
              (QStringList{"開く", "既定のアプリケーションで開く", "フォルダを開く", "パスをコピー", "名前の変更",
                           "ゴミ箱へ移動", "プロパティ"}));
    // With two paths, rename is not offered.
    EXPECT_FALSE(captions(CreateShellContextMenu(panel()->FileList(), {Path("b.iss"), Path("c.isi")}))
                     .contains(QStringLiteral("名前の変更")));

    // "開く": scripts into the editor, the rest to its application.
    TUrlCatcher urls;
    QMenu *menu = CreateShellContextMenu(panel()->FileList(), {Path("b.iss"), Path("readme.txt")});
    // The first action is "開く". Scripts go to the editor and other files to their application.
    menu->actions().first()->trigger();
    delete menu;
    EXPECT_EQ(form().ActiveEditor()->FileName(), Path("b.iss"));
    EXPECT_EQ(urls.Opened, QStringList{Path("readme.txt")});

    // Writes 3000 bytes, so the size text must show a thousands separator.
    Make(QStringLiteral("sub/inner/more.bin"), QByteArray(3000, 'z'));
    TFilePropertiesForm file(Path("sub/inner/more.bin"));
    EXPECT_EQ(file.Value(QStringLiteral("名前")), QStringLiteral("more.bin"));
    EXPECT_EQ(file.Value(QStringLiteral("場所")), Path("sub/inner"));
    EXPECT_TRUE(file.Value(QStringLiteral("サイズ")).startsWith(QStringLiteral("3,000 バイト")));
    EXPECT_FALSE(file.Value(QStringLiteral("種類")).isEmpty());
    // The permissions are shown as nine characters, read, write and execute for each of the three
    // classes.
    EXPECT_EQ(file.Value(QStringLiteral("アクセス許可")).size(), 9);

    TFilePropertiesForm folder(Path("sub"));
    // A folder's size is counted in the background, so its value is read only once counting stops.
    EXPECT_TRUE(WaitForFiles([&] { return !folder.Counting(); }));
    // The total is 3001 bytes: the new 3000-byte file plus the one-byte deep.iss. They are counted
    // as two files under one folder, inner.
    EXPECT_TRUE(folder.Value(QStringLiteral("サイズ")).startsWith(QStringLiteral("3,001 バイト")))
        << folder.Value(QStringLiteral("サイズ")).toStdString();
    EXPECT_TRUE(folder.Value(QStringLiteral("サイズ")).contains(QStringLiteral("2 個のファイル、1 個のフォルダ")));

    // The root of the tree's file system also shows its file system type and capacity.
    TFilePropertiesForm root(QStorageInfo(tree.path()).rootPath());
    EXPECT_FALSE(root.Value(QStringLiteral("ファイルシステム")).isEmpty());
    EXPECT_FALSE(root.Value(QStringLiteral("容量")).isEmpty());
}

// A file whose read never ends (the kernel's message stream waits for the next message) shows
// its properties at once. Only where it can be read (as root).
TEST(FilerProperties, FileThatBlocksOnReadOpensAtOnce)
{
    // The check runs only where the process can read /proc/kmsg.
    const char *const kmsg = "/proc/kmsg";
    if (::access(kmsg, R_OK) != 0)
        GTEST_SKIP() << "/proc/kmsg cannot be read here";
    // Should the form read it, nothing ends the wait but the end of the run.
    const TWatchdog watchdog("the properties of /proc/kmsg", std::chrono::seconds(10));
    {
        // The inner scope destroys the form while the watchdog still guards the run.
        TFilePropertiesForm form(QString::fromLatin1(kmsg));
        EXPECT_EQ(form.Value(QStringLiteral("名前")), QStringLiteral("kmsg"));
    }
}

} // namespace

#include "filertests.moc"
