// The snippet panel and its commands over a store in a temporary settings folder, and the
// template dialog.

#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>

#include <Qsci/qsciscintilla.h>

#include "editor.h"
#include "layoutcontroller.h"
#include "outputpanel.h"
#include "shelltestutil.h"
#include "sniform.h"
#include "snippetcontroller.h"
#include "snippetpanel.h"
#include "tempform.h"

namespace {

// Each digit of the strings compared with States() belongs to one of these ten names, in this
// order: the first is the category delete, the fifth the button insert and the last the menu
// insert.
const char *const SnippetCommands[] = {"aaSnipetDelSec", "aaSniAdd", "aaSniEdi", "aaSniDel", "aaSniInsert",
                                       "aaSniMenuActionDel", "aaSniMenuActionNItem", "aaSniMenuActionEItem",
                                       "aaSniMenuActionDItem", "aaSniMenuActionInsert"};

// Answers a QInputDialog by typing the text and accepting it. The lambda returns void, so
// ASSERT_NE may stop it when the modal is of another type.
TModalAnswers::TAnswer Type(const QString &text)
{
    return [text](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue(text);
        dialog->accept();
    };
}

// Fills the snippet form and presses OK with a real click rather than accepting the dialog. The
// click does nothing while the form keeps OK disabled, which happens when the name or the text is
// empty.
TModalAnswers::TAnswer FillSnippet(const QString &name, const QString &description, const QString &text)
{
    return [=](QWidget *modal) {
        auto *form = qobject_cast<TSniForm *>(modal);
        ASSERT_NE(form, nullptr);
        form->NameEdit()->setText(name);
        form->DescriptionEdit()->setText(description);
        form->TextEdit()->setPlainText(text);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    };
}

// Each test gets its own TShellFixture, so the store, the settings and the form are new every
// time. SetUp fills the store before the test body runs.
class Snippets : public ::testing::Test
{
protected:
    // Makes the empty category "a" and the category "b" with two snippets. The tests look up rows
    // by index, and those indexes depend on the name order "block" then "plain".
    void SetUp() override
    {
        QDir().mkpath(Store() + QStringLiteral("/a"));
        QDir().mkpath(Store() + QStringLiteral("/b"));
        // A snippet with CRLF line ends and a "|" line in its value. Its description is stored in
        // a non-UTF-8 encoding, and the first test expects it back decoded.
        WriteBytes(Store() + QStringLiteral("/b/block.sni"),
                   "[Description]\r\nDescription=\x83\x75\x83\x8d\x83\x62\x83\x4e\r\n[Value]\r\nbegin\r\n  |\r\nend\r\n");
        // A second snippet with LF line ends and no "|", so inserting it replaces the selection
        // instead of wrapping it.
        WriteBytes(Store() + QStringLiteral("/b/plain.sni"), "[Description]\nDescription=p\n[Value]\nplain\n");
    }

    // The store lives inside the fixture's temporary settings folder, so deleting categories never
    // reaches a real profile.
    QString Store() const { return fixture.SettingFolder() + QStringLiteral("/Snippet"); }
    TSnippetPanel &Panel() { return *fixture.Form().Snippets().Panel(); }
    // Clears the selection, then selects whole rows in the order given. The insert test relies on
    // the first row listed being the one inserted.
    void Select(std::initializer_list<int> rows)
    {
        QTreeView *list = Panel().List();
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The enabled state of every name in SnippetCommands, one digit each.
    std::string States() { return EnabledStates(fixture.Form(), SnippetCommands); }

    TShellFixture fixture;
};

} // namespace

TEST_F(Snippets, PanelSitsBesideTheLogAndShowsTheLastCategory)
{
    TMainForm &form = fixture.Form();
    TSnippetPanel &panel = Panel();
    // The dock keeps a fixed object name rather than one made from its class.
    EXPECT_EQ(panel.objectName(), QStringLiteral("TBXDockablePanel3"));
    EXPECT_EQ(form.dockWidgetArea(&panel), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(panel.isVisible());
    // The view command toggles the panel; the next test runs it a second time to hide it.
    RunCommand(form, "aaViewSnipett");
    ASSERT_TRUE(WaitFor([&] { return panel.isVisible(); }));
    // The checked mark of the toggle is refreshed here, before it is read.
    form.UpdateActions();
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("aaViewSnipett"))->isChecked());
    // Side by side: the same height band, the panel to the right of the log.
    EXPECT_EQ(panel.geometry().top(), form.OutputPanel()->geometry().top());
    EXPECT_GE(panel.geometry().left(), form.OutputPanel()->geometry().right());

    EXPECT_EQ(panel.CategoryBox()->count(), 2);
    EXPECT_EQ(panel.CategoryBox()->currentText(), QStringLiteral("b"));
    ASSERT_EQ(panel.List()->model()->rowCount(), 2);
    EXPECT_EQ(panel.List()->model()->index(0, 0).data().toString(), QStringLiteral("block"));
    EXPECT_EQ(panel.List()->model()->index(0, 1).data().toString(), QStringLiteral("ブロック")); // Shift_JIS
    EXPECT_EQ(panel.List()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("説明"));

    // Button twins share state with the menu commands; insertion needs a document.
    EXPECT_EQ(States(), "1100011000");
    Select({0});
    // One row selected turns on edit and delete for both the buttons and the menu. Insert stays
    // off because no document is open.
    EXPECT_EQ(States(), "1111011110");
    Select({0, 1});
    // Two rows selected: delete stays on but edit goes off, so editing needs exactly one row.
    EXPECT_EQ(States(), "1101011010");
    form.OpenDocument(fixture.Path(QStringLiteral("new.iss")));
    // With a document open, both inserts turn on even with two rows selected, since insertion uses
    // the first of them.
    EXPECT_EQ(States(), "1101111011");
    // Another category picked: the list follows.
    QTest::keyClick(panel.CategoryBox(), Qt::Key_Up);
    EXPECT_EQ(panel.CategoryBox()->currentText(), QStringLiteral("a"));
    EXPECT_EQ(panel.List()->model()->rowCount(), 0);
}

// Shown the first time without a layout, the panel gets a share of the bottom area in which
// both columns can be read; a layout that was restored keeps its width.
TEST_F(Snippets, PanelStartsReadableUnlessALayoutGivesItsWidth)
{
    // Survives the inner block, which ends so that no reference to the destroyed form or panel is
    // used afterwards.
    int narrow = 0;
    {
        TMainForm &form = fixture.Form();
        form.resize(1200, 800);
        TSnippetPanel &panel = Panel();
        RunCommand(form, "aaViewSnipett");
        const int nameColumn = panel.List()->header()->sectionSize(0);
        // The panel counts as readable once its viewport is at least two name columns wide. The
        // message prints both widths if the wait fails.
        ASSERT_TRUE(WaitFor([&] { return panel.List()->viewport()->width() >= 2 * nameColumn; }))
            << panel.width() << " of " << form.width();
        // The panel takes at least two fifths of the width it shares with the log, less two pixels
        // of slack. With 1000 shared pixels that is at least 398.
        EXPECT_GE(panel.width(), (panel.width() + form.OutputPanel()->width()) * 2 / 5 - 2);
        // The log keeps a third of the window, which is 400 pixels for the 1200-pixel form.
        EXPECT_GE(form.OutputPanel()->width(), form.width() / 3);

        // The user narrows it and hides it; the layout is kept at the end.
        const int total = panel.width() + form.OutputPanel()->width();
        // Gives the panel 200 pixels, narrower than the readable width the previous check waited
        // for.
        form.resizeDocks({form.OutputPanel(), &panel}, {total - 200, 200}, Qt::Horizontal);
        ASSERT_TRUE(WaitFor([&] { return panel.width() < 2 * nameColumn; }));
        narrow = panel.width();
        RunCommand(form, "aaViewSnipett");
        ASSERT_TRUE(WaitFor([&] { return !panel.isVisible(); }));
        // The layout is saved while the panel is hidden and narrow, then the form is destroyed.
        // The next Form() call builds a new one that restores this layout.
        form.Layouts().SaveStartLayout();
        fixture.DestroyForm();
    }
    TMainForm &form = fixture.Form();
    RunCommand(form, "aaViewSnipett");
    ASSERT_TRUE(WaitFor([&] { return Panel().isVisible(); }));
    // Lets the restored layout settle before its width is compared.
    QTest::qWait(50);
    EXPECT_EQ(Panel().width(), narrow);
}

TEST_F(Snippets, InsertReplacesThePlaceholderAsOneUndoStep)
{
    TMainForm &form = fixture.Form();
    TEditor *editor = form.OpenDocument(fixture.Write(QStringLiteral("s.iss"), "[Code]\r\nFoo;\r\n"));
    ASSERT_NE(editor, nullptr);
    QsciScintilla *pane = editor->ActiveSynEdit();
    pane->setSelection(1, 0, 1, 4);
    Select({0, 1}); // the first selected is the one inserted
    RunCommand(form, "aaSniInsert");
    // "|" took the selected text, the indent before it was kept, and the CRLF lines came in as
    // "\n". The final line break of the value was dropped, so the original break after "Foo;" ends
    // "end".
    EXPECT_EQ(pane->text(), QStringLiteral("[Code]\nbegin\n  Foo;\nend\n"));
    // One undo removes the whole insertion.
    pane->undo();
    EXPECT_EQ(pane->text(), QStringLiteral("[Code]\nFoo;\n"));

    // Without "|" the snippet replaces the selection; a double click inserts too.
    RunCommand(form, "aaViewSnipett");
    ASSERT_TRUE(WaitFor([&] { return Panel().isVisible(); }));
    pane->setSelection(1, 0, 1, 4);
    Select({1});
    QTreeView *list = Panel().List();
    QTest::qWait(50); // the dock is laid out
    const QRect row = list->visualRect(list->model()->index(1, 0));
    ASSERT_FALSE(row.isEmpty());
    // The single click leaves row 1 alone selected before the double click inserts it. "plain\n"
    // replaces "Foo;" without its final break, which gives "[Code]\nplain\n".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(pane->text(), QStringLiteral("[Code]\nplain\n"));
}

TEST_F(Snippets, NewEditAndDeleteSnippets)
{
    TMainForm &form = fixture.Form();
    TModalAnswers answers;
    // The backslash in the typed name is dropped, so the file is new.sni in the current category
    // "b". Its text "x\ny" is written as two CRLF lines.
    answers.Then(FillSnippet(QStringLiteral("ne\\w"), QStringLiteral("説明"), QStringLiteral("x\ny")));
    RunCommand(form, "aaSniAdd");
    EXPECT_EQ(ReadBytes(Store() + QStringLiteral("/b/new.sni")),
              QByteArray("[Description]\r\nDescription=説明\r\n[Value]\r\nx\r\ny\r\n"));
    // Rows are now block, new and plain in name order, so row 1 below is the new snippet.
    ASSERT_EQ(Panel().List()->model()->rowCount(), 3);

    // Renaming onto another snippet fails; the edited one keeps its name and its new text.
    Select({1}); // new
    // The form opens with the stored name and text. It is then given the name of an existing
    // snippet and a new text.
    answers.Then([](QWidget *modal) {
        auto *form = qobject_cast<TSniForm *>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->NameEdit()->text(), QStringLiteral("new"));
        EXPECT_EQ(form->TextEdit()->toPlainText(), QStringLiteral("x\ny"));
        form->NameEdit()->setText(QStringLiteral("plain"));
        form->TextEdit()->setPlainText(QStringLiteral("changed"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    answers.Then(Press(QMessageBox::Ok));
    RunCommand(form, "aaSniEdi");
    // Seen() counts every modal answered on this object, the add form included. Index 2 is
    // therefore the message box after the edit form.
    ASSERT_EQ(answers.Seen().size(), 3u);
    EXPECT_TRUE(answers.Seen()[2].Text.contains(QStringLiteral("名前を変更できませんでした")));
    // The new text was saved under the old name, and the other snippet's LF bytes are untouched.
    EXPECT_TRUE(ReadBytes(Store() + QStringLiteral("/b/new.sni")).endsWith("[Value]\r\nchanged\r\n"));
    EXPECT_TRUE(ReadBytes(Store() + QStringLiteral("/b/plain.sni")).endsWith("[Value]\nplain\n"));

    // A free name renames.
    Select({1});
    // Row 1 is still "new", because the failed rename changed no name.
    answers.Then([](QWidget *modal) {
        auto *form = qobject_cast<TSniForm *>(modal);
        form->NameEdit()->setText(QStringLiteral("renamed"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    RunCommand(form, "aaSniEdi");
    EXPECT_FALSE(QFile::exists(Store() + QStringLiteral("/b/new.sni")));
    EXPECT_TRUE(QFile::exists(Store() + QStringLiteral("/b/renamed.sni")));

    // Two selected: both go on Yes.
    Select({0, 1});
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(form, "aaSniDel");
    EXPECT_EQ(QDir(Store() + QStringLiteral("/b")).entryList(QDir::Files), QStringList{QStringLiteral("renamed.sni")});
    // Every queued answer was used, so exactly the expected dialogs appeared.
    EXPECT_EQ(answers.Left(), 0u);
}

TEST_F(Snippets, SniFormNeedsANameAndAText)
{
    TSniForm form;
    // OK needs both a name and a text; the description is never required.
    EXPECT_FALSE(form.OkButton()->isEnabled());
    QTest::keyClicks(form.NameEdit(), QStringLiteral("n"));
    EXPECT_FALSE(form.OkButton()->isEnabled());
    QTest::keyClicks(form.TextEdit(), QStringLiteral("t"));
    EXPECT_TRUE(form.OkButton()->isEnabled());
    form.NameEdit()->clear();
    EXPECT_FALSE(form.OkButton()->isEnabled());
}

TEST_F(Snippets, CategoriesAreMadeAndDeletedOnlyAsListed)
{
    TMainForm &form = fixture.Form();
    TModalAnswers answers;
    // A separator typed into the name is left out; names that lead nowhere make nothing.
    for (const char *typed : {"x\\y", "..", "\\", "p/q"}) {
        answers.Then(Type(QString::fromUtf8(typed)));
        RunCommand(form, "aaSnipetAddSec");
    }
    EXPECT_EQ(QDir(Store()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("pq"), QStringLiteral("xy")}));
    // "xy" is current although "pq" was made after it.
    EXPECT_EQ(Panel().CategoryBox()->currentText(), QStringLiteral("xy"));
    EXPECT_TRUE(QDir(fixture.SettingFolder()).exists());

    // In the sorted list a, b, pq, xy, index 1 is "b".
    Panel().CategoryBox()->setCurrentIndex(1); // b
    answers.Then(Press(QMessageBox::No));
    RunCommand(form, "aaSnipetDelSec");
    EXPECT_TRUE(QDir(Store() + QStringLiteral("/b")).exists());
    // Index 1 is chosen again before the second attempt, after the one refused with No.
    Panel().CategoryBox()->setCurrentIndex(1);
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(form, "aaSnipetDelSec");
    EXPECT_FALSE(QDir(Store() + QStringLiteral("/b")).exists());
    EXPECT_TRUE(QDir(Store() + QStringLiteral("/a")).exists());
    // Only "b" went: a, pq and xy remain.
    EXPECT_EQ(Panel().CategoryBox()->count(), 3);

    // With nothing listed, nothing is asked and the store stays.
    Panel().CategoryBox()->setCurrentIndex(-1);
    // The action is triggered directly with index -1. The count of six (four input dialogs and two
    // questions) shows that no further dialog appeared.
    form.Commands().Action(QStringLiteral("aaSnipetDelSec"))->trigger();
    EXPECT_EQ(answers.Seen().size(), 6u);
    EXPECT_TRUE(QDir(Store() + QStringLiteral("/a")).exists());
}

TEST_F(Snippets, TemplateDialogListsEntersOpensAndTakesDrops)
{
    TMainForm &form = fixture.Form();
    const QString root = fixture.SettingFolder() + QStringLiteral("/New");
    QStringList opened;
    // The dialog reports each opened template through this callback and does not open a document
    // itself.
    TTempForm dialog(root, [&](const QString &path) { opened << path; });
    // The constructor creates the root folder when it is missing.
    EXPECT_TRUE(QDir(root).exists());
    QDir().mkpath(root + QStringLiteral("/Sub"));
    QDir().mkpath(root + QStringLiteral("/a.dir"));
    WriteBytes(root + QStringLiteral("/b.iss"), "b");
    WriteBytes(root + QStringLiteral("/A.iss"), "a");
    dialog.ShowFolder(root);
    // Folders come before files, and each group is sorted by name ignoring case: a.dir before Sub,
    // A.iss before b.iss.
    EXPECT_EQ(dialog.EntryPaths(), (QStringList{root + QStringLiteral("/a.dir"), root + QStringLiteral("/Sub"),
                                                root + QStringLiteral("/A.iss"), root + QStringLiteral("/b.iss")}));
    EXPECT_EQ(dialog.List()->iconSize(), QSize(32, 32));
    EXPECT_FALSE(dialog.List()->model()->index(2, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // The list shows a template's name without its extension.
    EXPECT_EQ(dialog.List()->model()->index(2, 0).data().toString(), QStringLiteral("A"));
    EXPECT_FALSE(dialog.OpenButton()->isEnabled());

    // A folder and two files: the folder is entered, nothing opens.
    dialog.List()->selectAll();
    // Selects Sub, A.iss and b.iss. With a folder among the selection, Open enters the folder and
    // opens nothing.
    dialog.List()->selectionModel()->select(dialog.List()->model()->index(0, 0), QItemSelectionModel::Deselect);
    QTest::mouseClick(dialog.OpenButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.Folder(), root + QStringLiteral("/Sub"));
    EXPECT_TRUE(opened.isEmpty());
    // Sub is empty, so its only entry is the one that leads back to root.
    EXPECT_EQ(dialog.EntryPaths(), QStringList{root});

    // A drop of a file whose name exists leaves that file as it was.
    WriteBytes(root + QStringLiteral("/Sub/t.iss"), "old");
    const QString outside = fixture.Write(QStringLiteral("t.iss"), "new");
    const QString other = fixture.Write(QStringLiteral("u.iss"), "u");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(outside), QUrl::fromLocalFile(other)});
    // The dialog must be shown for its viewport to take the drag events.
    dialog.show();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.List()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.List()->viewport(), &drop);
    // The dropped t.iss collides with the existing one and is not copied; u.iss is copied.
    EXPECT_EQ(ReadBytes(root + QStringLiteral("/Sub/t.iss")), QByteArray("old"));
    EXPECT_EQ(ReadBytes(root + QStringLiteral("/Sub/u.iss")), QByteArray("u"));
    // Three entries: the parent, t.iss and u.iss.
    EXPECT_EQ(dialog.EntryPaths().size(), 3);

    // New folders: steps allowed, nothing outside the folder shown.
    EXPECT_TRUE(dialog.CreateFolder(QStringLiteral("x\\y")));
    EXPECT_TRUE(QDir(root + QStringLiteral("/Sub/x/y")).exists());
    // Every name that is empty, absolute or climbs above the shown folder is refused.
    for (const char *outsideName : {"..", "../z", "x/../../z", "/tmp/z", ""})
        EXPECT_FALSE(dialog.CreateFolder(QString::fromUtf8(outsideName))) << outsideName;
    EXPECT_FALSE(QDir(root + QStringLiteral("/z")).exists());

    // Two files open, in list order, and the dialog closes.
    dialog.ShowFolder(root + QStringLiteral("/Sub"));
    // The entries in Sub are the parent, x, t.iss and u.iss, so rows 2 and 3 are the two files.
    const QStringList paths = dialog.EntryPaths();
    dialog.List()->selectionModel()->select(dialog.List()->model()->index(3, 0), QItemSelectionModel::Select);
    dialog.List()->selectionModel()->select(dialog.List()->model()->index(2, 0), QItemSelectionModel::Select);
    dialog.show();
    QTest::mouseClick(dialog.OpenButton(), Qt::LeftButton);
    // Row 3 was selected before row 2, yet the files open in list order.
    EXPECT_EQ(opened, (QStringList{paths[2], paths[3]}));
    EXPECT_FALSE(dialog.isVisible());
    (void)form;
}

TEST_F(Snippets, TemplatesOpenUntitledAndSaveByteForByte)
{
    TMainForm &form = fixture.Form();
    const QString root = fixture.SettingFolder() + QStringLiteral("/New");
    QDir().mkpath(root);
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
    };
    // One template in a non-UTF-8 encoding with CRLF lines and one in UTF-8 with LF lines. Saving
    // must give back each file's bytes unchanged.
    const TCase cases[] = {
        {"sjis.iss", QByteArray("[Setup]\r\nAppName=\x83\x65\x83\x58\x83\x67\r\n")},
        {"utf8.iss", QByteArray("[Setup]\nAppName=テスト\n")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(root + u'/' + QString::fromLatin1(c.Name), c.Bytes);
        TModalAnswers answers;
        // The row is found by path because the folder gains a file with each case.
        answers.Then([&](QWidget *modal) {
            auto *dialog = qobject_cast<TTempForm *>(modal);
            ASSERT_NE(dialog, nullptr);
            const int row = dialog->EntryPaths().indexOf(root + u'/' + QString::fromLatin1(c.Name));
            ASSERT_GE(row, 0);
            dialog->List()->selectionModel()->select(dialog->List()->model()->index(row, 0), QItemSelectionModel::Select);
            QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
        });
        const size_t before = form.Editors().size();
        RunCommand(form, "aaTemplete");
        ASSERT_EQ(form.Editors().size(), before + 1);
        TEditor *editor = form.Editors().back();
        // The template opens as an untitled document and is not added to the recent files.
        EXPECT_TRUE(editor->FileName().isEmpty());
        EXPECT_TRUE(form.RecentFiles().Paths().empty());
        const QString saved = fixture.Path(QStringLiteral("saved-") + QString::fromLatin1(c.Name));
        EXPECT_EQ(form.SaveDocumentTo(*editor, saved, false), TSaveOutcome::Saved);
        EXPECT_EQ(ReadBytes(saved), c.Bytes);
    }
}

// Pictures of the panel beside the log, the snippet dialog and the template dialog, for a
// look by eye: run with --gtest_also_run_disabled_tests and SNIPPET_SHOT_DIR set.
TEST_F(Snippets, DISABLED_Pictures)
{
    const QString out = qEnvironmentVariable("SNIPPET_SHOT_DIR");
    ASSERT_FALSE(out.isEmpty());
    TMainForm &form = fixture.Form();
    form.resize(1100, 700);
    form.OpenDocument(fixture.Write(QStringLiteral("s.iss"), "[Setup]\r\nAppName=Sample\r\n"));
    RunCommand(form, "aaViewSnipett");
    Select({0});
    QTest::qWait(200);
    EXPECT_TRUE(form.grab().save(out + QStringLiteral("/panel.png")));

    TSniForm sni(&form);
    sni.SetName(QStringLiteral("block"));
    sni.SetDescription(QStringLiteral("ブロック"));
    sni.SetText(QStringLiteral("begin\n  |\nend"));
    sni.show();
    QTest::qWait(100);
    EXPECT_TRUE(sni.grab().save(out + QStringLiteral("/sniform.png")));

    const QString root = fixture.SettingFolder() + QStringLiteral("/New");
    QDir().mkpath(root + QStringLiteral("/ウィザード"));
    WriteBytes(root + QStringLiteral("/basic.iss"), "[Setup]\r\n");
    WriteBytes(root + QStringLiteral("/japanese.isl"), "[LangOptions]\r\n");
    WriteBytes(root + QStringLiteral("/a-rather-long-template-name.iss"), "x");
    WriteBytes(root + QStringLiteral("/readme.txt"), "x");
    TTempForm temp(root, [](const QString &) {}, &form);
    temp.show();
    QTest::qWait(100);
    // Highlights the second entry so the picture shows a selected item.
    temp.List()->setCurrentIndex(temp.List()->model()->index(1, 0));
    QTest::qWait(100);
    EXPECT_TRUE(temp.grab().save(out + QStringLiteral("/tempform.png")));
}
