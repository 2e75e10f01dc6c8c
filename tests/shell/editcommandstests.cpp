// The Edit menu's commands: their states on each kind of page, their keys in the text, the
// list pages' context menu, and entries copied from one document into another.
#include "shelltestutil.h"

#include "editor.h"
#include "itempages.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

// The page kinds that the tests switch to and compare against editor->SectionKind(). Types,
// Components, Files and Messages are used as list pages, while Setup, LangOptions and Tessarin are
// used as form pages.
constexpr int SetupKind = 1, TypesKind = 2, ComponentsKind = 3, FilesKind = 6, MessagesKind = 12,
              LangOptionsKind = 14, TessarinKind = 18;

// The object names of the eight Edit commands, in the order EditStates reports them, so the n-th
// character of a state string belongs to the n-th name. For example, "00001010" means only aaPaste
// and aaAllSelete are enabled.
const char *const EditNames[] = {"aaUndo",   "aaRedo",      "aaCopy",     "aaCut",
                                 "aaPaste",  "aaDelete",    "aaAllSelete", "aaSelectRev"};

// The enabled state of the eight commands, in the order of EditNames, as "10110011".
std::string EditStates(TMainForm &form)
{
    return EnabledStates(form, EditNames);
}

// Puts the lines on the clipboard under the item pages' own MIME type only, with no plain text;
// the clipboard takes ownership of the new QMimeData. Only this format turns paste on for a list
// page.
void PutItemsOnClipboard(const QByteArray &lines)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(TItemPages::ClipboardMimeType), lines);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Gives back the editor's item view. qobject_cast yields null when the view is some other widget,
// so callers use this only while a list page is shown.
QAbstractItemView *List(TEditor &editor)
{
    return qobject_cast<QAbstractItemView *>(editor.ItemPages().View());
}

// A script with entries under Types, Components, Files and Messages and Windows line ends, so each
// list page visited has an entry to select. The Files page holds a.exe and b.exe, in that order.
const QByteArray Script = "[Types]\r\nName: full\r\n[Components]\r\nName: a\r\n[Files]\r\nSource: a.exe\r\n"
                          "Source: b.exe\r\n[Messages]\r\nWelcomeLabel1=x\r\n";

// Checks the eight states against an expected string for each situation. For example, after
// inserting "; x\n" and selecting its first three characters, undo, copy, cut, paste, delete and
// select all are on: "10111110".
TEST(EditCommands, StatesFollowThePageItsSelectionAndTheClipboard)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    // With no document open every command is off, even with text on the clipboard.
    EXPECT_EQ(EditStates(form), "00000000") << "no document";

    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("s.iss"), Script));
    QsciScintilla *pane = editor->ActiveSynEdit();
    // Text page: paste follows the clipboard's text, select all is always there.
    EXPECT_EQ(EditStates(form), "00001010");
    pane->insert(QStringLiteral("; x\n"));
    pane->setSelection(0, 0, 0, 3);
    EXPECT_EQ(EditStates(form), "10111110");
    // Undoing the insert swaps undo for redo and removes the selected text, so copy, cut and
    // delete go off again.
    pane->undo();
    EXPECT_EQ(EditStates(form), "01001010");
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(EditStates(form), "01000010") << "an empty clipboard gives nothing to paste";
    pane->setSelection(0, 0, 0, 3);
    pane->setReadOnly(true);
    EXPECT_EQ(EditStates(form), "00100010") << "read-only text can only be copied and selected";
    pane->setReadOnly(false);

    // List pages: selection and invert on, paste only with copied entries.
    for (int kind : {TypesKind, ComponentsKind, FilesKind, MessagesKind}) {
        SCOPED_TRACE(kind);
        // Each list kind has its own move command. The nested conditional picks aaMoveFiles,
        // aaMoveTypes or aaMoveComponents, and aaMoveMessages for the remaining kind.
        RunCommand(form, kind == FilesKind ? "aaMoveFiles" : kind == TypesKind ? "aaMoveTypes"
                                           : kind == ComponentsKind             ? "aaMoveComponents"
                                                                                : "aaMoveMessages");
        // Stops the test if the command landed on another page, since the states below would then
        // describe that page.
        ASSERT_EQ(editor->SectionKind(), kind);
        // Plain text that reads like an entry still leaves paste off ("00000011"), because only
        // the item MIME type counts here.
        QGuiApplication::clipboard()->setText(QStringLiteral("Source: c.exe"));
        EXPECT_EQ(EditStates(form), "00000011");
        PutItemsOnClipboard("Source: c.exe\r\n");
        EXPECT_EQ(EditStates(form), "00001011");
        // Selecting all entries adds copy, cut and delete to paste, giving "00111111".
        RunCommand(form, "aaAllSelete");
        EXPECT_EQ(EditStates(form), "00111111");
        RunCommand(form, "aaSelectRev");
        EXPECT_EQ(EditStates(form), "00001011") << "inverting all leaves none";
    }

    // Forms: their fields keep their own keys.
    for (int kind : {SetupKind, LangOptionsKind, TessarinKind}) {
        // Form pages are shown directly by kind rather than through a move command.
        editor->ShowSectionPage(kind);
        EXPECT_EQ(EditStates(form), "00000000") << kind;
    }
}

TEST(EditCommands, CopyAndPasteReachTheTextPaneThatHasTheFocus)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(QString());
    editor->SynEdit1()->setText(QStringLiteral("upper\n"));
    editor->Split(Qt::Vertical);
    QsciScintilla *lower = editor->SynEdit2();
    lower->setFocus();
    // Focus changes arrive through the event loop, so the test waits until the editor reports the
    // lower pane as active before running commands.
    ASSERT_TRUE(WaitFor([&] { return editor->ActiveSynEdit() == lower; }));
    lower->setSelection(0, 0, 0, 2);
    RunCommand(form, "aaCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("up"));
    lower->setCursorPosition(1, 0);
    RunCommand(form, "aaPaste");
    lower->setSelection(0, 0, 0, 1);
    RunCommand(form, "aaDelete");
    EXPECT_EQ(editor->SynEdit1()->text(), QStringLiteral("pper\nup"));
    RunCommand(form, "aaAllSelete");
    EXPECT_EQ(lower->selectedText(), QStringLiteral("pper\nup"));
    RunCommand(form, "aaCut");
    EXPECT_EQ(editor->SynEdit1()->text(), QString());
    RunCommand(form, "aaUndo");
    EXPECT_EQ(editor->SynEdit1()->text(), QStringLiteral("pper\nup"));
}

// The keys of the commands, typed into the text as a user does: each does its job once, and
// Ctrl+D deletes the selection instead of duplicating it as the text control would.
TEST(EditCommands, KeysInTheTextDoTheirJobOnce)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(QString());
    QsciScintilla *pane = editor->SynEdit1();
    // The form is activated and awaited so that the key clicks below reach the pane as they would
    // when a user types.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    pane->setFocus();

    QTest::keyClicks(pane, QStringLiteral("abc"));
    QTest::keyClick(pane, Qt::Key_Home);
    QTest::keyClicks(pane, QStringLiteral("x"));
    ASSERT_EQ(pane->text().toStdString(), std::string("xabc"));
    // Typed a moment ago, before any idle moment refreshed the commands.
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pane->text().toStdString(), std::string("abc"));
    QTest::keyClick(pane, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(pane->text().toStdString(), std::string("xabc"));

    // Columns 1 to 3 of "xabc" cover "ab", so Ctrl+D leaves "xc".
    pane->setSelection(0, 1, 0, 3);
    QTest::keyClick(pane, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(pane->text().toStdString(), std::string("xc"));
    QTest::keyClick(pane, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(pane->text().toStdString(), std::string("xc")) << "nothing selected: nothing to delete";
    // The second Ctrl+D changed nothing, so a single undo reverts the one deletion.
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pane->text().toStdString(), std::string("xabc"));
}

// On a list page the keys run the commands on the entries; with a current row but nothing
// selected Ctrl+C leaves the clipboard alone (the view would copy the current cell).
TEST(EditCommands, KeysOnAListPageActOnTheEntries)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("l.iss"), Script));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    RunCommand(form, "aaMoveFiles");
    QAbstractItemView *list = List(*editor);
    ASSERT_TRUE(WaitFor([&] { return list->hasFocus(); }));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Row 1, column 1 becomes current while nothing is selected: the case described in the comment
    // above.
    list->setCurrentIndex(list->model()->index(1, 1));
    list->clearSelection();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    // Ctrl+A selects both Files entries. The copy then stores them under the item MIME type in
    // list order, each line written with ";" and CRLF.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(QString::fromLatin1(TItemPages::ClipboardMimeType)),
              QByteArray("Source: a.exe;\r\nSource: b.exe;\r\n"));
    // Ctrl+D empties the list, and Ctrl+V then puts back the two entries just copied.
    QTest::keyClick(list, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(list->model()->rowCount(), 0);
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list->model()->rowCount(), 2);
}

// Opens the context menu of widget at its centre and gives back the names of the commands it
// shows ("-" for a separator).
QStringList ContextMenuEntries(TMainForm &form, QWidget *widget)
{
    QStringList entries;
    std::vector<QMetaObject::Connection> connections;
    // Every menu under the form gets a listener. The first menu to show records its actions, then
    // closes itself from the event loop so it does not stay open. Later showings are ignored once
    // entries is non-empty.
    for (QMenu *menu : form.findChildren<QMenu *>())
        connections.push_back(QObject::connect(menu, &QMenu::aboutToShow, [&entries, menu] {
            if (!entries.isEmpty())
                return;
            for (QAction *action : menu->actions())
                entries << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
            QTimer::singleShot(0, menu, &QMenu::close);
        }));
    const QPoint centre = widget->rect().center();
    // The event carries the widget's centre both locally and globally, as a mouse request would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &event);
    // The connections are removed before returning, because the lambdas hold a reference to the
    // local entries list.
    for (const auto &connection : connections)
        QObject::disconnect(connection);
    return entries;
}

TEST(EditCommands, ContextMenusOfTheTextAndTheLists)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(shell.Write(QStringLiteral("m.iss"), Script));
    const QStringList text = ContextMenuEntries(form, editor->SynEdit1()->viewport());
    // The Edit menu ("" is its submenu of further deletions).
    EXPECT_EQ(text.mid(0, 12), (QStringList{"aaUndo", "aaRedo", "-", "aaCopy", "aaCut", "aaPaste", "-", "aaDelete", "",
                                            "-", "aaAllSelete", "aaSelectRev"}));
    // The Files and Components pages are expected to show the same menu: item commands first, then
    // the clipboard commands with delete directly after paste.
    const QStringList lists = QStringList{"aaAddItem", "aaEditItem", "-", "aaCopy", "aaCut", "aaPaste", "aaDelete",
                                          "-", "aaAllSelete", "aaSelectRev"};
    RunCommand(form, "aaMoveFiles");
    EXPECT_EQ(ContextMenuEntries(form, List(*editor)->viewport()), lists);
    RunCommand(form, "aaMoveComponents");
    EXPECT_EQ(ContextMenuEntries(form, List(*editor)->viewport()), lists);
}

// Entries are copied on one document's Files page and pasted into a second document that has no
// [Files] section. Its script then gains the section after a blank line, with entries ending in
// ";" and LF, and only the receiving document becomes modified.
TEST(EditCommands, EntriesCopiedInOneDocumentArePastedIntoAnother)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *from = form.OpenDocument(shell.Write(QStringLiteral("from.iss"), Script));
    RunCommand(form, "aaMoveFiles");
    RunCommand(form, "aaAllSelete");
    RunCommand(form, "aaCopy");

    TEditor *to = form.OpenDocument(shell.Write(QStringLiteral("to.iss"), "[Setup]\r\nAppName=x\r\n"));
    // Opening the second document makes it active, so the commands below act on it rather than on
    // from.
    ASSERT_EQ(form.ActiveEditor(), to);
    RunCommand(form, "aaMoveFiles");
    RunCommand(form, "aaPaste");
    EXPECT_EQ(List(*to)->model()->rowCount(), 2);
    RunCommand(form, "aaMoveScript");
    EXPECT_EQ(to->SynEdit1()->text().toStdString(),
              "[Setup]\nAppName=x\n\n[Files]\nSource: a.exe;\nSource: b.exe;\n");
    EXPECT_TRUE(to->IsModified());
    EXPECT_FALSE(from->IsModified());
}

} // namespace
