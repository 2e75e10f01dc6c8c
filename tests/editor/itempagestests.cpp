// The list pages of the document window: the table, the tree of [Components]/[Tasks] and the
// key/value table, filled from the text and written back into it, and their edit commands.
#include <QAbstractItemView>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeView>
#include <QUrl>

#include "appsettings.h"
#include "corpusmanifest.h"
#include "editortestsupport.h"
#include "itempages.h"
#include "linelist.h"

namespace {

// Page kinds passed to ShowSectionPage; only the kinds these tests open by name are listed, and
// the corpus test below also visits other numbers.
constexpr int TypesKind = 2, ComponentsKind = 3, TasksKind = 4, DirsKind = 5, FilesKind = 6, IconsKind = 7,
              MessagesKind = 12, CustomMessagesKind = 13;
// The clipboard format for entry lines; PutOnClipboard and ClipboardItems go through it, so the
// tests see exactly the bytes that Copy writes and Paste reads.
constexpr const char *Mime = TItemPages::ClipboardMimeType;

// Each test opens a script from its own new file, shows one list page, and reads the shown view's
// cells, captions and the clipboard through these helpers.
class ItemPages : public EditorFixture
{
protected:
    // Names the files a0.iss, a1.iss and so on, so that several Opens in one test never share a
    // file; the window must be exposed first so that later clicks and visualRect use real
    // positions.
    std::unique_ptr<TEditor> Open(const QByteArray &text, int kind)
    {
        auto editor = MakeEditor();
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        EXPECT_TRUE(editor->LoadFromFile(WriteFile(QStringLiteral("a%1.iss").arg(m_files++), text)));
        editor->ShowSectionPage(kind);
        return editor;
    }

    // Whichever view the current page shows, table or tree; qobject_cast gives null when the
    // page's view is not an item view.
    static QAbstractItemView *List(TEditor &editor)
    {
        return qobject_cast<QAbstractItemView *>(editor.ItemPages().View());
    }

    // Display text of a top-level cell; a row or column out of range gives an invalid index, whose
    // data reads as an empty string.
    static QString Cell(TEditor &editor, int row, int column)
    {
        const auto *model = List(editor)->model();
        return model->index(row, column).data().toString();
    }

    // Horizontal header captions of the shown view, in column order.
    static QStringList Captions(TEditor &editor)
    {
        const auto *model = List(editor)->model();
        QStringList captions;
        for (int i = 0; i < model->columnCount(); ++i)
            captions << model->headerData(i, Qt::Horizontal).toString();
        return captions;
    }

    // Clicks a top-level row as a user does (with Ctrl to add it to the selection).
    static void ClickRow(TEditor &editor, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QAbstractItemView *view = List(editor);
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // An invalid rect means the row has no place in the view and the click would miss it, so
        // the test stops here instead of checking a wrong selection.
        ASSERT_TRUE(rect.isValid()) << "row " << row << " is not shown";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    static void PutOnClipboard(const QByteArray &lines)
    {
        // Allocated with new because setMimeData takes ownership of the object.
        auto *data = new QMimeData;
        data->setData(QString::fromLatin1(Mime), lines);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    static QByteArray ClipboardItems()
    {
        // The clipboard may hold no mime data at all; an empty array is returned then.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(QString::fromLatin1(Mime)) : QByteArray();
    }

    // Counts the Opens of one test so each gets a fresh file name.
    int m_files = 0;
};

// The shape of a tree as "a(b(c),e)", each node by its first column.
QString Shape(const QAbstractItemModel *model, const QModelIndex &parent = {})
{
    QStringList nodes;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        // Quotes are removed so expected shapes can be written without escapes.
        QString node = index.data().toString().remove(QLatin1Char('"'));
        // Only nodes with children get parentheses; for example, a with children a\b (which has
        // a\b\c) and a\d gives a(a\b(a\b\c),a\d).
        if (model->rowCount(index) > 0)
            node += QLatin1Char('(') + Shape(model, index) + QLatin1Char(')');
        nodes << node;
    }
    return nodes.join(QLatin1Char(','));
}

TEST_F(ItemPages, CellsShowTheParameterOfTheirCaptionAsWritten)
{
    auto editor = Open("[Setup]\nAppName=A\n"
                       "[Files]\n"
                       "source: \"a.txt\"; DESTDIR: {app}; Flags: ignoreversion\n"
                       "Source: b.txt; Components: main; Source: second\n"
                       "\n"
                       "[Code]\n",
                       FilesKind);
    // The table page's view is found by its object name, and List must return this same widget.
    auto *table = editor->findChild<QTableView *>(QStringLiteral("ListTree"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(List(*editor), table);
    EXPECT_EQ(Captions(*editor),
              QStringList({"Source", "DestDir", "DestName", "Excludes", "CopyMode", "Attribs", "Permissions",
                           "FontInstall", "Flags", "Components", "Tasks", "Languages", "MinVersion",
                           "OnlyBelowVersion", "Check", "BeforeInstall", "AfterInstall"}));
    EXPECT_EQ(table->horizontalHeader()->sectionSize(3), 200);
    ASSERT_EQ(table->model()->rowCount(), 2);
    // Other letter case fills the column; quotes stay; an absent parameter is an empty cell;
    // the first of two equal names wins.
    EXPECT_EQ(Cell(*editor, 0, 0), QStringLiteral("\"a.txt\""));
    EXPECT_EQ(Cell(*editor, 0, 1), QStringLiteral("{app}"));
    EXPECT_EQ(Cell(*editor, 0, 8), QStringLiteral("ignoreversion"));
    // Row 1 has no DestDir, so its cell is empty.
    EXPECT_EQ(Cell(*editor, 1, 1), QString());
    // Row 1 names Source twice, and the cell shows b.txt, the first.
    EXPECT_EQ(Cell(*editor, 1, 0), QStringLiteral("b.txt"));
    EXPECT_EQ(Cell(*editor, 1, 9), QStringLiteral("main"));
    // Column 0 carries the entry's mark.
    EXPECT_FALSE(table->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // The language set on a tree page, the key/value page's two columns.
    editor->ShowSectionPage(ComponentsKind);
    EXPECT_EQ(Captions(*editor), QStringList({"Name", "Description", "Types", "ExtraDiskSpaceRequired", "Flags",
                                              "Languages", "MinVersion", "OnlyBelowVersion", "Check"}));
    editor->ShowSectionPage(CustomMessagesKind);
    // The key/value pages use a different view, told apart by its object name.
    EXPECT_EQ(List(*editor)->objectName(), QStringLiteral("ListTreeforMessage"));
    EXPECT_EQ(Captions(*editor), QStringList({"Section", "Value"}));
}

TEST_F(ItemPages, TreeNodesFollowTheNamesOfTheEntries)
{
    struct TCase
    {
        int Kind;
        const char *Names;
        const char *Shape;
    };
    // In the second case a\b\e ends up under a, not under a\b, because a\b\c stands between them;
    // in the fourth, a\c between them puts a\b\x under a as well.
    const TCase cases[] = {
        {ComponentsKind, R"(a a\b a\b\c a\d)", R"(a(a\b(a\b\c),a\d))"},
        {ComponentsKind, R"(a a\b a\b\c a\b\e)", R"(a(a\b(a\b\c),a\b\e))"},
        // Deeper levels hold only while each entry follows its parent directly.
        {ComponentsKind, R"(a a\b a\b\c a\b\c\d)", R"(a(a\b(a\b\c(a\b\c\d))))"},
        {ComponentsKind, R"(a a\b a\c a\b\x)", R"(a(a\b,a\c,a\b\x))"},
        // Names compare without regard to case; a name that only starts alike is no child.
        {TasksKind, R"(Main Main\Help main\help\EN Mainly)", R"(Main(Main\Help(main\help\EN)),Mainly)"},
        {TasksKind, R"(b\x a a\y)", R"(b\x,a(a\y))"},
    };
    // One window serves every case; only its text is replaced between cases.
    auto editor = Open("", ComponentsKind);
    for (const TCase &c : cases) {
        // Each name becomes a line like Name: "a\b"; Description: d, in the order given.
        QByteArray text = c.Kind == ComponentsKind ? "[Components]\n" : "[Tasks]\n";
        for (const QByteArray &name : QByteArray(c.Names).split(' '))
            text += "Name: \"" + name + "\"; Description: d\n";
        // The text is replaced while the script page is shown, and the section page is shown again
        // afterwards, so each case is checked against its own text.
        editor->ShowScriptPage();
        editor->Lines().SetText(text.toStdString());
        editor->ShowSectionPage(c.Kind);
        auto *tree = qobject_cast<QTreeView *>(List(*editor));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->objectName(), QStringLiteral("TreeTree"));
        EXPECT_EQ(Shape(tree->model()), QString::fromLatin1(c.Shape)) << c.Names;
        // Fully expanded, and node i in pre-order is entry i.
        const QModelIndex top = tree->model()->index(0, 0);
        const QModelIndex child = tree->model()->index(0, 0, top);
        // In the last case the first node, b\x, has no children, so these checks are skipped for
        // it.
        if (child.isValid()) {
            EXPECT_TRUE(tree->isExpanded(top)) << c.Names;
            tree->selectionModel()->select(child, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Entry order is pre-order, so the first child of the first node is entry 1.
            EXPECT_EQ(editor->ItemPages().SelectedRows(), std::vector<int>{1}) << c.Names;
        }
    }
}

TEST_F(ItemPages, ShowingAListGivesItTheFocusAndReportsRowsAndSelection)
{
    auto editor = Open("[Dirs]\nName: a\nName: b\nName: c\n", DirsKind);
    QAbstractItemView *list = List(*editor);
    ASSERT_NE(list, nullptr);
    // The list already has the focus just after the page was shown by Open.
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    QSignalSpy selection(editor.get(), &TEditor::ItemSelectionChanged);
    QSignalSpy activated(editor.get(), &TEditor::ItemActivated);

    // A plain click on row 0 and a Ctrl-click on row 2 select both, and the last clicked row
    // becomes current.
    ClickRow(*editor, 0);
    ClickRow(*editor, 2, Qt::ControlModifier);
    EXPECT_GT(selection.count(), 0);
    EXPECT_EQ(editor->ItemPages().SelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(editor->ItemPages().CurrentRow(), 2);
    // Of three rows, inverting {0, 2} leaves {1}.
    editor->ItemPages().InvertSelection();
    EXPECT_EQ(editor->ItemPages().SelectedRows(), std::vector<int>{1});
    editor->ItemPages().SelectAll();
    EXPECT_EQ(editor->ItemPages().SelectedRows(), (std::vector<int>{0, 1, 2}));

    // A double-click is a click followed by the second press.
    ClickRow(*editor, 1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    // The single click before the double-click activates nothing; only the double-click counts,
    // once.
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(ItemPages, PastingThreeLinesIntoAnEmptyScriptCreatesTheSectionOnce)
{
    auto editor = Open("", FilesKind);
    // The lines end in CRLF and one of them is not an entry; the expected text shows LF endings
    // and no trace of that line.
    PutOnClipboard("Source: a; DestDir: {app};\r\nSource: b;\r\nnot an entry\r\nSource: c;\r\n");
    ASSERT_TRUE(TItemPages::ClipboardHasItems());
    editor->ItemPages().Paste();
    editor->ShowScriptPage();
    // The [Files] header is written once above all three entries, and a blank line ends the
    // section.
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Files]\nSource: a; DestDir: {app};\nSource: b;\nSource: c;\n\n");
    EXPECT_TRUE(editor->IsModified());

    // In a script with [Code], a new section is spelled as the page's and goes before it;
    // the pasted entries are selected. One undo takes the paste back.
    const QByteArray script = "[Setup]\nAppName=A\n\n[Code]\nbegin\nend.\n";
    // Reassigning editor destroys the first window.
    editor = Open(script, DirsKind);
    PutOnClipboard("Name: \"{app}\\x\";\r\nName: y;\r\n");
    editor->ItemPages().Paste();
    // The two pasted entries are the section's rows 0 and 1.
    EXPECT_EQ(editor->ItemPages().SelectedRows(), (std::vector<int>{0, 1}));
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()),
              "[Setup]\nAppName=A\n\n[Dirs]\nName: \"{app}\\x\";\nName: y;\n\n[Code]\nbegin\nend.\n");
    editor->SynEdit1()->undo();
    EXPECT_EQ(PaneText(editor->SynEdit1()), script.toStdString());

    // [ScriptEdit] NewSecCode puts a new section at the end instead.
    m_settings.NewSecCode = true;
    // The clipboard still holds the two Dirs lines from the paste above.
    editor->ShowSectionPage(DirsKind);
    editor->ItemPages().Paste();
    editor->ShowScriptPage();
    // With NewSecCode set, the section follows [Code], after a blank line.
    EXPECT_EQ(PaneText(editor->SynEdit1()), script.toStdString() + "\n[Dirs]\nName: \"{app}\\x\";\nName: y;\n");
    // Undo restores the script, so the last part starts from the same text.
    editor->SynEdit1()->undo();

    // Without entries on the clipboard Paste does nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("Source: a;"));
    editor->ShowSectionPage(FilesKind);
    editor->ItemPages().Paste();
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()), script.toStdString());
}

TEST_F(ItemPages, DeletingTwoEntriesRemovesExactlyTheirLines)
{
    // The first entry spans three lines joined by trailing backslashes, and the comment line after
    // it is not an entry and must stay.
    const QByteArray script = "[Files]\n"
                              "Source: a; \\\n"
                              "  DestDir: {app}; \\\n"
                              "  Flags: ignoreversion\n"
                              "; kept\n"
                              "Source: b;\n"
                              "Source: c;\n"
                              "\n"
                              "[Code]\n";
    auto editor = Open(script, FilesKind);
    ASSERT_EQ(List(*editor)->model()->rowCount(), 3);
    ClickRow(*editor, 0);
    ClickRow(*editor, 2, Qt::ControlModifier);
    // Deletes rows 0 and 2: all three lines of the first entry and the Source: c line, not the
    // comment between them.
    editor->ItemPages().Delete();
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(List(*editor)->model()->rowCount(), 1);
    EXPECT_EQ(Cell(*editor, 0, 0), QStringLiteral("b"));
    EXPECT_FALSE(editor->ItemPages().HasSelection());
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Files]\n; kept\nSource: b;\n\n[Code]\n");
    // Both deletions come back in one undo step.
    editor->SynEdit1()->undo();
    EXPECT_EQ(PaneText(editor->SynEdit1()), script.toStdString());
}

TEST_F(ItemPages, EntriesCopiedInOneDocumentPasteIntoAnother)
{
    // Row 0 has extra spaces around its value, and row 1 (skip) is left out of the selection.
    auto from = Open("[Files]\nSource:  \"a b.txt\" ; DestDir: {app}\nSource: skip\nSource: c; Flags: x\n", FilesKind);
    ClickRow(*from, 0);
    ClickRow(*from, 2, Qt::ControlModifier);
    from->ItemPages().Copy();
    // Copied entries are written afresh: values trimmed, each parameter ends in a semicolon, and
    // each line ends in CRLF.
    const QByteArray copied = "Source: \"a b.txt\"; DestDir: {app};\r\nSource: c; Flags: x;\r\n";
    EXPECT_EQ(ClipboardItems(), copied);
    // The same lines also go onto the clipboard as plain text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(copied));
    EXPECT_FALSE(from->IsModified());

    auto to = Open("[Files]\nSource: z\n\n[Run]\nFilename: x\n", FilesKind);
    to->ItemPages().Paste();
    to->ShowScriptPage();
    EXPECT_EQ(PaneText(to->SynEdit1()),
              "[Files]\nSource: z\nSource: \"a b.txt\"; DestDir: {app};\nSource: c; Flags: x;\n\n[Run]\nFilename: x\n");

    // The key/value page copies Key=Value lines; Cut takes them out as well.
    auto messages = Open("[Messages]\nWelcomeLabel1 = Hello\nButtonNext=&Next\n", MessagesKind);
    ClickRow(*messages, 1);
    messages->ItemPages().Cut();
    // The key/value page copies the line as Key=Value with the value as written, including its
    // ampersand.
    EXPECT_EQ(ClipboardItems(), QByteArray("ButtonNext=&Next\r\n"));
    messages->ShowScriptPage();
    EXPECT_EQ(PaneText(messages->SynEdit1()), "[Messages]\nWelcomeLabel1 = Hello\n");
}

TEST_F(ItemPages, CopyCutAndDeleteNeedASelectedRow)
{
    const QByteArray script = "[Icons]\nName: a\nName: b\n";
    auto editor = Open(script, IconsKind);
    PutOnClipboard("Name: kept;\r\n");
    QAbstractItemView *list = List(*editor);
    // NoUpdate moves the current row without selecting it, so a current row exists but the
    // selection is empty.
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    ASSERT_EQ(editor->ItemPages().CurrentRow(), 1);
    ASSERT_FALSE(editor->ItemPages().HasSelection());
    editor->ItemPages().Copy();
    editor->ItemPages().Cut();
    editor->ItemPages().Delete();
    // The clipboard is unchanged, so neither Copy nor Cut wrote to it.
    EXPECT_EQ(ClipboardItems(), QByteArray("Name: kept;\r\n"));
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()), script.toStdString());
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(ItemPages, AHeaderGoesOnlyWhenThePageEmptiedItsSection)
{
    // Found empty (corpus scripts have such sections): kept on leaving.
    const QByteArray script = "[Components]\n\n[Types]\nName: full\n\n[Tasks]\n; only a comment\n";
    // [Components] is empty, [Types] holds one entry, and [Tasks] holds only a comment.
    auto editor = Open(script, ComponentsKind);
    // Leaving [Components] and then [Tasks] after a visit keeps both headers.
    editor->ShowSectionPage(TasksKind);
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()), script.toStdString());

    // Emptied by a delete: the header goes when the page is left, and one undo brings it back.
    editor->ShowSectionPage(TypesKind);
    ClickRow(*editor, 0);
    // Deleting the only entry leaves [Types] empty.
    editor->ItemPages().Delete();
    editor->ShowScriptPage();
    // The header goes together with the blank line that followed the section.
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Components]\n\n[Tasks]\n; only a comment\n");
    editor->SynEdit1()->undo();
    // The first undo brings back the header, the second the deleted entry.
    editor->SynEdit1()->undo();
    EXPECT_EQ(PaneText(editor->SynEdit1()), script.toStdString());

    // Emptied, then filled again by a paste: kept.
    editor->ShowSectionPage(TypesKind);
    ClickRow(*editor, 0);
    editor->ItemPages().Cut();
    // Cut empties the section and Paste fills it again, so the header stays; the entry comes back
    // as Name: full; with a trailing semicolon.
    editor->ItemPages().Paste();
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Components]\n\n[Types]\nName: full;\n\n[Tasks]\n; only a comment\n");
}

TEST_F(ItemPages, MessagesWriteOnlyTheEntriesChangedAtTheirLines)
{
    // The #if line holds an equals sign, and the last key contains a space.
    const QByteArray script = "[Messages]\n"
                              "WelcomeLabel1   =x\n"
                              "#if localize == \"true\"\n"
                              "ButtonNext=&Next\n"
                              "#endif\n"
                              "Button Back = < &Back\n"
                              "[CustomMessages]\n";
    auto editor = Open(script, MessagesKind);
    // The "#if" line reads as an entry of its own (it holds "="), and is left as written.
    ASSERT_EQ(List(*editor)->model()->rowCount(), 4);
    // The space inside the key is dropped in the cell, while the value keeps everything after the
    // equals sign, including its leading space.
    EXPECT_EQ(Cell(*editor, 3, 0), QStringLiteral("ButtonBack"));
    EXPECT_EQ(Cell(*editor, 3, 1), QStringLiteral(" < &Back"));
    editor->ShowSectionPage(CustomMessagesKind);
    editor->ShowScriptPage();
    // Visiting both key/value pages and leaving them writes nothing.
    EXPECT_EQ(PaneText(editor->SynEdit1()), script.toStdString());

    // A dialog changes one entry: only its line is written, as Key=Value.
    editor->ShowSectionPage(MessagesKind);
    // MessageList holds pointers, so the change goes straight into the page's own entry, marked as
    // changed as a dialog would mark it.
    TInnoSetupItemSetup &entry = *editor->ItemPages().MessageList()[3];
    entry.Value = "Back";
    entry.Changed = true;
    // Only the changed entry is rewritten as Key=Value with no spaces, while the others keep their
    // spacing.
    editor->CommitPage(MessagesKind);
    EXPECT_FALSE(editor->ItemPages().MessageList()[3]->Changed) << "read again after the commit";
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Messages]\nWelcomeLabel1   =x\n#if localize == \"true\"\n"
                                            "ButtonNext=&Next\n#endif\nButtonBack=Back\n[CustomMessages]\n");

    // A script without the section gets none from a visit.
    editor = Open("[Setup]\nAppName=A\n", CustomMessagesKind);
    editor->ShowScriptPage();
    EXPECT_EQ(PaneText(editor->SynEdit1()), "[Setup]\nAppName=A\n");
}

TEST_F(ItemPages, ACommitThatMovesLinesIsFollowedByAFreshReading)
{
    // An entry on three lines rewritten on one line (ReturnNew) moves every line after it.
    m_settings.ReturnNew = true;
    // The first entry spans three lines, and sixty one-line entries follow, enough rows to scroll.
    QByteArray script = "[Files]\nSource: a; \\\n DestDir: {app}; \\\n Flags: x\n";
    for (int i = 0; i < 60; ++i)
        script += "Source: f" + QByteArray::number(i) + "\n";
    script += "\n[Code]\n";
    auto editor = Open(script, FilesKind);
    QAbstractItemView *list = List(*editor);
    // Scrolling row 40 to the top gives a non-zero offset that must survive the commit.
    list->scrollTo(list->model()->index(40, 0), QAbstractItemView::PositionAtTop);
    const int scroll = list->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    // Row 0 is the three-line entry, so row n shows Source: f(n-1); rows 42 and 44 are f41 and
    // f43.
    ClickRow(*editor, 42);
    ClickRow(*editor, 44, Qt::ControlModifier);

    // What an entry dialog's OK does: change the entry, commit at once.
    TInnoSetupItem &first = *editor->ItemPages().ItemList()[0];
    // Token 0 is the Source parameter.
    first.Tokens[0].Value = "A";
    first.Changed = true;
    editor->SetModified(true);
    editor->CommitPage(FilesKind);
    // The entry now takes one line, so every later line has moved up by two.
    EXPECT_EQ(editor->ItemPages().ItemList()[0]->LineCount, 1);
    EXPECT_FALSE(editor->ItemPages().ItemList()[0]->Changed);
    // Selection, current row and scroll position are all kept across the fresh reading.
    EXPECT_EQ(editor->ItemPages().SelectedRows(), (std::vector<int>{42, 44}));
    EXPECT_EQ(editor->ItemPages().CurrentRow(), 44);
    EXPECT_EQ(list->verticalScrollBar()->value(), scroll);

    // The delete then takes the right lines; a second commit writes nothing again.
    editor->ItemPages().Delete();
    editor->ShowScriptPage();
    const std::string text = PaneText(editor->SynEdit1());
    EXPECT_TRUE(text.starts_with("[Files]\nSource: A; DestDir: {app}; Flags: x;\nSource: f0\n")) << text;
    // f41 and f43, rows 42 and 44, are gone, so the delete used the moved line positions.
    EXPECT_EQ(text.find("Source: f41\n"), std::string::npos);
    EXPECT_EQ(text.find("Source: f43\n"), std::string::npos);
    // Their neighbours remain, now side by side.
    EXPECT_NE(text.find("Source: f40\nSource: f42\nSource: f44\n"), std::string::npos);
}

TEST_F(ItemPages, FilesDroppedOnTheFilesTableAreHandedOn)
{
    auto editor = Open("[Files]\nSource: a\n[Icons]\nName: b\n", FilesKind);
    QSignalSpy dropped(editor.get(), &TEditor::ItemFilesDropped);
    // Sends a drag-enter and then a drop to the viewport and returns whether the drag-enter was
    // accepted.
    auto drop = [&] {
        QMimeData data;
        // A local file, a web address and a local directory.
        data.setUrls({QUrl::fromLocalFile(PathOf(QStringLiteral("one.txt"))), QUrl(QStringLiteral("https://example.org/x")),
                      QUrl::fromLocalFile(m_dir.path())});
        QWidget *viewport = List(*editor)->viewport();
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        const bool accepted = enter.isAccepted();
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return accepted;
    };
    EXPECT_TRUE(drop());
    ASSERT_EQ(dropped.count(), 1);
    // Only the two local paths are handed on, in the order dropped; the web address is left out.
    EXPECT_EQ(dropped[0][0].toStringList(), QStringList({PathOf(QStringLiteral("one.txt")), m_dir.path()}));

    editor->ShowSectionPage(IconsKind);
    // On the Icons page the drag is refused and no signal follows.
    EXPECT_FALSE(drop());
    EXPECT_EQ(dropped.count(), 1);
}

// Showing every list page of a real script, in one order and back, and leaving it, writes
// nothing: the text stays byte for byte and unmodified, and so does a save of it.
TEST_F(ItemPages, VisitingTheListPagesOfEveryCorpusFileChangesNothing)
{
    // The test fails rather than passing trivially when no corpus files are found.
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty());
    // A fixed order of pages that goes back to earlier pages at the end: 16, 3, 13 and 6.
    const int order[] = {6, 12, 3, 2, 4, 5, 7, 8, 9, 10, 11, 13, 15, 16, 17, 16, 3, 13, 6};
    auto editor = MakeEditor();
    editor->show();
    for (const TCorpusFile &file : files) {
        const QString path = QString::fromStdString(file.Path);
        ASSERT_TRUE(editor->LoadFromFile(path)) << file.Name;
        const std::string before = PaneText(editor->SynEdit1());
        for (int kind : order)
            editor->ShowSectionPage(kind);
        EXPECT_FALSE(editor->IsModified()) << file.Name;
        // The saved copy is compared with the file only for scripts that SurvivesRoundTrip
        // accepts.
        if (editor->SurvivesRoundTrip()) {
            const QString copy = PathOf(QStringLiteral("copy"));
            ASSERT_TRUE(editor->SaveToFile(copy, true)) << file.Name;
            EXPECT_EQ(ReadFile(copy), ReadFile(path)) << file.Name;
        }
        editor->ShowScriptPage();
        // Back on the script page, the text matches what was loaded.
        EXPECT_EQ(PaneText(editor->SynEdit1()), before) << file.Name;
    }
}

} // namespace
