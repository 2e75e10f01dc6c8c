// The grep form, its worker and the Grep list of the output panel, driving the real widgets.
#include "shelltestutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include "editor.h"
#include "findform.h"
#include "grepcommands.h"
#include "grepform.h"
#include "mainsetting.h"
#include "outputpanel.h"

namespace {

// The nine option boxes in a fixed order, which both the checked string and the enabled string
// follow; with the defaults, "001001011" means FindRegEx, GSub, GBin and GJis are checked and the
// other five are not.
const char *const AllBoxes[] = {"FindCase", "FindWord", "FindRegEx", "FindSynonym", "FindFuzzyChar",
                                "GSub",     "GLog",     "GBin",      "GJis"};

// A main window, a folder of files to search and a grep form over the window's Grep list.
class TGrepFixture : public TShellFixture
{
public:
    // Creates the tree folder at once, so every form's folder field points at an existing
    // directory even before any file is written into it.
    TGrepFixture()
    {
        m_tree = Path(QStringLiteral("tree"));
        QDir().mkpath(m_tree);
    }

    QString Tree() const { return m_tree; }
    // Makes the parent folders first, so names such as "sub/b.iss" or "d3/f300.txt" can be
    // written; the returned full path is what tests use as the head of a result line.
    QString WriteTree(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(m_tree + QLatin1Char('/') + name).path());
        const QString path = m_tree + QLatin1Char('/') + name;
        WriteBytes(path, bytes);
        return path;
    }
    // The output panel's Grep list, the same widget MakeForm hands to each form, so the items read
    // here are the ones the form wrote.
    QListWidget &List() { return *Form().OutputPanel()->GrepList(); }

    // Each call builds a new form over the main window's settings, setting folder, Grep list and
    // output tabs, with the folder field set to the tree; tests put a form in its own block so
    // that it is destroyed before later checks or before a new form reads the stored options.
    std::unique_ptr<TGrepForm> MakeForm()
    {
        TOutputPanel *panel = Form().OutputPanel();
        auto form = std::make_unique<TGrepForm>(Form().Settings(), SettingFolder().toStdString(), panel->GrepList(),
                                                panel->Tabs(), &Form());
        form->FoldBox()->setText(m_tree);
        form->show();
        return form;
    }

    // Types text into the search box and presses Enter; waits for the end notice when a
    // search started.
    bool Search(TGrepForm &form, const QString &text)
    {
        // Qt Test types ASCII only.
        form.FindBox()->setEditText(text);
        // The spy exists before Enter is pressed, so an end notice sent while the key is handled
        // is still recorded.
        QSignalSpy ended(&form, &TGrepForm::GrepEnded);
        QTest::keyClick(form.FindBox()->lineEdit(), Qt::Key_Return);
        // No search started, for instance after an empty text or a faulty pattern was reported, so
        // there is nothing to wait for.
        if (!form.IsSearching())
            return false;
        // The count covers a notice that arrived before the wait began, since the wait only
        // reports signals sent during it.
        return ended.wait(10000) || ended.count() > 0;
    }

    // Reads each item's ResultLineRole data, the tab-separated result line (path, three numbers,
    // the line's text), not the displayed text, whose TABs are expanded.
    QStringList Results()
    {
        QStringList lines;
        for (int i = 0; i < List().count(); ++i)
            lines << List().item(i)->data(TGrepForm::ResultLineRole).toString();
        return lines;
    }

    // One '1' or '0' per control: six fixed ones (find box, folder, mask, OK, Browse, find box
    // menu), then the nine boxes of AllBoxes, giving the fifteen characters of AllEnabled and
    // SearchingState.
    QString Enabled(const TGrepForm &form) const
    {
        QString states;
        for (QWidget *widget : {static_cast<QWidget *>(form.FindBox()), static_cast<QWidget *>(form.FoldBox()),
                                static_cast<QWidget *>(form.MaskBox()),
                                static_cast<QWidget *>(form.findChild<QPushButton *>(QStringLiteral("OkButton"))),
                                static_cast<QWidget *>(form.findChild<QPushButton *>(QStringLiteral("BrowseButton"))),
                                static_cast<QWidget *>(form.findChild<QToolButton *>(QStringLiteral("FindBoxMenu")))})
            states += widget->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        for (const char *name : AllBoxes)
            states += form.OptionBox(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

private:
    QString m_tree;
};

// Fifteen characters each, in the order Enabled builds them.
const QString AllEnabled = QStringLiteral("111111111111111");
const QString SearchingState = QStringLiteral("000000000000000");

TEST(GrepForm, OpensFromTheSearchMenuWithoutADocument)
{
    TGrepFixture fixture;
    const char *const grep[] = {"aaGrep"};
    // One character per listed command; "1" means the command is enabled.
    EXPECT_EQ(EnabledStates(fixture.Form(), grep), "1");
    EXPECT_EQ(fixture.Form().Commands().Info(QStringLiteral("aaGrep"))->Category, std::string("検索"));
    TModalAnswers answers;
    QString focused;
    // Runs once the grep form shows as a modal window.
    answers.Then([&](QWidget *modal) {
        auto *form = qobject_cast<TGrepForm *>(modal);
        ASSERT_NE(form, nullptr);
        // Focus may come only after the window is shown, so the check waits for any focus widget
        // first.
        WaitFor([&] { return QApplication::focusWidget() != nullptr; });
        QWidget *widget = QApplication::focusWidget();
        // Focus on either the combo box or its line edit counts as the find box; anything else is
        // named with its class, so a failure shows where the focus went.
        focused = widget == form->FindBox() || widget == form->FindBox()->lineEdit() ? QStringLiteral("FindBox")
                  : widget ? widget->objectName() + QLatin1Char(' ') + QString::fromLatin1(widget->metaObject()->className())
                           : QStringLiteral("none");
        // Rejecting closes the modal window, so RunCommand returns.
        form->reject();
    });
    RunCommand(fixture.Form(), "aaGrep");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].Title, QStringLiteral("Grepツール"));
    EXPECT_EQ(focused, QStringLiteral("FindBox"));
}

TEST(GrepForm, DefaultsStoredOptionsSharedHistoryAndAResultList)
{
    TGrepFixture fixture;
    // The shared history file, read when the form is built; its last line is the newest and
    // becomes the first entry.
    WriteBytes(fixture.SettingFolder() + QStringLiteral("/Find.db"), "older\nnewer\n");
    fixture.WriteTree(QStringLiteral("a.iss"), "[Setup]\nAppName=My\tApp\n");
    fixture.WriteTree(QStringLiteral("sub/b.iss"), "AppName=Other\n");
    // A leftover entry: with GLog off by default the search must clear it, so only the two hits
    // remain in the results below.
    fixture.List().addItem(QStringLiteral("left from before"));
    {
        auto form = fixture.MakeForm();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Grepツール"));
        EXPECT_EQ(form->MaskBox()->text(), QStringLiteral("*"));
        QString checked;
        for (const char *name : AllBoxes)
            checked += form->OptionBox(name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(checked, QStringLiteral("001001011"));
        EXPECT_EQ(form->FindBox()->count(), 2);
        EXPECT_EQ(form->FindBox()->itemText(0), QStringLiteral("newer"));

        // Unchecked here to show that the change is written back to the settings.
        form->OptionBox("GBin")->setChecked(false);
        form->FindBox()->lineEdit()->clear();
        QTest::keyClicks(form->FindBox()->lineEdit(), QStringLiteral("AppName=\\w+"));
        QSignalSpy ended(form.get(), &TGrepForm::GrepEnded);
        QTest::keyClick(form->FindBox()->lineEdit(), Qt::Key_Return);
        // Until the end notice every field, option and OK stay disabled.
        EXPECT_TRUE(form->IsSearching());
        // Checked right after Enter, while the worker is still running.
        EXPECT_EQ(fixture.Enabled(*form), SearchingState);
        ASSERT_TRUE(ended.wait(10000));
        EXPECT_EQ(fixture.Enabled(*form), AllEnabled);
        EXPECT_EQ(form->StatusLine()->text(), QStringLiteral("検索終了"));
        // At the end, the output panel switches its tabs to the Grep list.
        EXPECT_EQ(fixture.Form().OutputPanel()->Tabs()->currentWidget(), &fixture.List());
    }
    const QString tree = fixture.Tree();
    // One result per matching file, a.iss first, then the one in the subfolder.
    EXPECT_EQ(fixture.Results(), (QStringList{tree + QStringLiteral("/a.iss\t1\t9\t19\tAppName=My\tApp"),
                                              tree + QStringLiteral("/sub/b.iss\t0\t0\t13\tAppName=Other")}));
    // TABs of the line are shown expanded.
    EXPECT_EQ(fixture.List().item(0)->text(), TGrepForm::ExpandTabs(fixture.Results()[0]));
    EXPECT_FALSE(fixture.List().item(0)->text().contains(QLatin1Char('\t')));

    // The search text is appended after the older entries, newest last.
    EXPECT_EQ(ReadBytes(fixture.SettingFolder() + QStringLiteral("/Find.db")), "older\nnewer\nAppName=\\w+\n");
    const std::string folder = fixture.SettingFolder().toStdString();
    // "?" is the fallback, so a missing key would show as "?" rather than as a default; the
    // unchecked GBin is stored as "0" and the checked RegEx as "-1".
    EXPECT_EQ(ReadMainSetting(folder, "Grep", "GBin", "?"), "0");
    EXPECT_EQ(ReadMainSetting(folder, "Grep", "RegEx", "?"), "-1");
    // A new form starts from the stored options.
    auto again = fixture.MakeForm();
    EXPECT_FALSE(again->OptionBox("GBin")->isChecked());
    EXPECT_EQ(again->FindBox()->itemText(0), QStringLiteral("AppName=\\w+"));
}

TEST(GrepForm, BrowseStartsAtTheFieldsFolderAndFillsIt)
{
    TGrepFixture fixture;
    const QString chosen = fixture.Path(QStringLiteral("tree/sub"));
    QDir().mkpath(chosen);
    auto form = fixture.MakeForm();
    TModalAnswers answers;
    QString startedIn;
    answers.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        // Taken before the folder is changed, to see where the dialog opened.
        startedIn = dialog->directory().absolutePath();
        dialog->setDirectory(chosen);
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    form->findChild<QPushButton *>(QStringLiteral("BrowseButton"))->click();
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].Title, QStringLiteral("検索フォルダの選択"));
    // The dialog opens in the folder named by the folder field, which MakeForm set to the tree.
    EXPECT_EQ(startedIn, QDir(fixture.Tree()).absolutePath());
    EXPECT_EQ(QDir(form->FoldBox()->text()).absolutePath(), QDir(chosen).absolutePath());
}

TEST(GrepForm, FindFormAndGrepFormKeepEachOthersHistory)
{
    TGrepFixture fixture;
    // A document is open so that aaFind has text to search.
    ASSERT_NE(fixture.Form().OpenDocument(fixture.WriteTree(QStringLiteral("a.iss"), "alpha beta\n")), nullptr);
    auto find = [&](const QString &text) {
        TModalAnswers answers;
        answers.Then([text](QWidget *modal) {
            auto *form = qobject_cast<TFindForm *>(modal);
            ASSERT_NE(form, nullptr);
            // Fills the find form's text and runs one search, which writes that text to the shared
            // history.
            form->SetSearchText(text);
            form->findChild<QPushButton *>(QStringLiteral("FindButton"))->click();
        });
        RunCommand(fixture.Form(), "aaFind");
    };
    // The find form is made once and kept; the grep form's entry comes between its two.
    find(QStringLiteral("alpha"));
    {
        auto form = fixture.MakeForm();
        ASSERT_TRUE(fixture.Search(*form, QStringLiteral("gamma")));
    }
    find(QStringLiteral("beta"));
    // Each form appends its entry to the one Find.db, and the kept find form's second search does
    // not drop the grep form's entry written in between.
    EXPECT_EQ(ReadBytes(fixture.SettingFolder() + QStringLiteral("/Find.db")), "alpha\ngamma\nbeta\n");
    auto form = fixture.MakeForm();
    EXPECT_EQ(form->FindBox()->itemText(0), QStringLiteral("beta"));
}

TEST(GrepForm, EmptyTextAndFaultyPatternAreToldBeforeAnythingStarts)
{
    TGrepFixture fixture;
    fixture.WriteTree(QStringLiteral("a.txt"), "hit\n");
    // An item with no ResultLineRole data, so Results reads it as one empty string.
    fixture.List().addItem(QStringLiteral("kept"));
    auto form = fixture.MakeForm();
    struct Case {
        QString Text;
        QString Message;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("検索キーが空です。空文字は検索できません。")},
        {QStringLiteral("(hit"), QStringLiteral("右(閉じ)括弧が必要です")},
    };
    for (const Case &c : cases) {
        TModalAnswers answers;
        // The one message box is answered with OK.
        answers.Then(Press(QMessageBox::Ok));
        EXPECT_FALSE(fixture.Search(*form, c.Text));
        ASSERT_EQ(answers.Seen().size(), 1u) << c.Text.toStdString();
        EXPECT_TRUE(answers.Seen()[0].Text.contains(c.Message)) << answers.Seen()[0].Text.toStdString();
        // Still exactly the one old item, so neither input cleared the list.
        EXPECT_EQ(fixture.Results(), QStringList{QString()}) << "the list is left alone";
        EXPECT_EQ(fixture.List().item(0)->text(), QStringLiteral("kept"));
        // Every control is enabled again after the message.
        EXPECT_EQ(fixture.Enabled(*form), AllEnabled);
    }
}

TEST(GrepForm, ResultsAccumulateOnlyWithTheLogKept)
{
    TGrepFixture fixture;
    fixture.WriteTree(QStringLiteral("a.txt"), "one hit\ntwo hit\n");
    auto form = fixture.MakeForm();
    ASSERT_TRUE(fixture.Search(*form, QStringLiteral("hit")));
    // Two lines of the one file contain "hit".
    EXPECT_EQ(fixture.List().count(), 2);
    ASSERT_TRUE(fixture.Search(*form, QStringLiteral("hit")));
    // Without the log kept, the second search replaces the first one's results instead of adding
    // to them.
    EXPECT_EQ(fixture.List().count(), 2);
    form->OptionBox("GLog")->setChecked(true);
    ASSERT_TRUE(fixture.Search(*form, QStringLiteral("two")));
    // With GLog checked, the new result goes after the two already there, at index 2.
    EXPECT_EQ(fixture.List().count(), 3);
    // "two" in the file's second line; the line itself follows the three numbers.
    EXPECT_TRUE(fixture.Results()[2].endsWith(QStringLiteral("\t1\t9\t12\ttwo hit")));
}

TEST(GrepForm, ControlsComeBackAfterAStopAndAfterAFailure)
{
    TGrepFixture fixture;
    // 3000 files in 30 folders (i / 100 gives d0 to d29), so the search runs long enough to be
    // stopped.
    for (int i = 0; i < 3000; ++i)
        fixture.WriteTree(QStringLiteral("d%1/f%2.txt").arg(i / 100).arg(i), "hit\n");
    auto form = fixture.MakeForm();
    form->FindBox()->setEditText(QStringLiteral("hit"));
    QSignalSpy ended(form.get(), &TGrepForm::GrepEnded);
    form->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    ASSERT_TRUE(form->IsSearching());
    // Pressed while the worker is running, so it stops the search.
    form->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_TRUE(form->isVisible()) << "Cancel during a search only stops it";
    EXPECT_EQ(form->StatusLine()->text(), QStringLiteral("検索を中止しました"));
    // Fewer than all 3000 results shows the search stopped early.
    EXPECT_LT(fixture.List().count(), 3000);
    EXPECT_EQ(fixture.Enabled(*form), AllEnabled);

    // The expression engine gives up on this file: the search ends with the reason.
    fixture.WriteTree(QStringLiteral("d0/long.txt"), QByteArray(60, 'a'));
    // The mask limits the search to that one file.
    form->MaskBox()->setText(QStringLiteral("long.txt"));
    // True because the search did start; the failure is reported only in the status line when it
    // ends.
    ASSERT_TRUE(fixture.Search(*form, QStringLiteral("(?:a|a)+(?=b)")));
    EXPECT_TRUE(form->StatusLine()->text().startsWith(QStringLiteral("検索を続けられませんでした"))) << form->StatusLine()->text().toStdString();
    EXPECT_EQ(fixture.Enabled(*form), AllEnabled);
}

TEST(GrepForm, UnreadableFilesAreCountedInTheStatus)
{
    TGrepFixture fixture;
    fixture.WriteTree(QStringLiteral("ok.txt"), "hit\n");
    QFile big(fixture.WriteTree(QStringLiteral("big.txt"), "hit"));
    // One GiB plus one byte; only "hit" was written, the rest of the file is the padding that
    // resize adds.
    ASSERT_TRUE(big.resize((qint64(1) << 30) + 1)); // too large to read, for root too
    auto form = fixture.MakeForm();
    ASSERT_TRUE(fixture.Search(*form, QStringLiteral("hit")));
    // The oversized file is counted in the status, and only ok.txt gives a result.
    EXPECT_EQ(form->StatusLine()->text(), QStringLiteral("検索終了（読み込めなかったファイル 1 個）"));
    EXPECT_EQ(fixture.List().count(), 1);
}

// Double-clicks the entry of the Grep list whose line starts with head.
void DoubleClickResult(QListWidget &list, const QString &head)
{
    for (int i = 0; i < list.count(); ++i) {
        // Matched on the result line, not the shown text; callers pass the path plus a TAB so one
        // path cannot match a longer one beginning with it.
        if (!list.item(i)->data(TGrepForm::ResultLineRole).toString().startsWith(head))
            continue;
        // Scrolled into view first, so the item's rectangle is inside the viewport.
        list.scrollToItem(list.item(i));
        const QPoint at = list.visualItemRect(list.item(i)).center();
        // A single click first, then the double click, both at the item's centre.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        return;
    }
    // Reached only when no result line starts with head.
    ADD_FAILURE() << "no result " << head.toStdString();
}

TEST(GrepForm, DoubleClickShowsTheMatchInItsDocument)
{
    TGrepFixture fixture;
    const QString open = fixture.WriteTree(QStringLiteral("open.iss"), "[Setup]\nAppName=検索\n");
    // Shift_JIS and EUC-JP: 検索 on the third line, after a line of kana.
    const QString sjis = fixture.WriteTree(QStringLiteral("sjis.iss"), "; \x82\xA0\x82\xA2\nx\n; \x8C\x9F\x8D\xF5 here\n");
    const QString euc = fixture.WriteTree(QStringLiteral("euc.iss"), "; \xA4\xA2\xA4\xA4\nx\n; \xB8\xA1\xBA\xF7 here\n");
    // Opened before the search, so the double click must reuse this window.
    TEditor *openEditor = fixture.Form().OpenDocument(open);
    ASSERT_NE(openEditor, nullptr);
    // An edit after the match, not saved: the window must be used as it is, not read again.
    openEditor->ActiveSynEdit()->append(QStringLiteral("; unsaved\n"));
    // A second document, so the double click must bring the first one forward again.
    TEditor *other = fixture.Form().OpenDocument(fixture.WriteTree(QStringLiteral("other.txt"), "x\n"));
    ASSERT_NE(other, nullptr);
    {
        auto form = fixture.MakeForm();
        form->MaskBox()->setText(QStringLiteral("*.iss"));
        // The mask keeps other.txt out: one result for each of the three .iss files.
        ASSERT_TRUE(fixture.Search(*form, QStringLiteral("検索")));
    }
    ASSERT_EQ(fixture.List().count(), 3);

    DoubleClickResult(fixture.List(), open + QLatin1Char('\t'));
    EXPECT_EQ(fixture.Form().ActiveEditor(), openEditor);
    // No new window is opened for a file that is already open.
    EXPECT_EQ(fixture.Form().Editors().size(), 2u);
    EXPECT_TRUE(openEditor->IsModified());
    EXPECT_TRUE(openEditor->ActiveSynEdit()->text().contains(QStringLiteral("; unsaved")));
    EXPECT_EQ(openEditor->ActiveSynEdit()->selectedText(), QStringLiteral("検索"));

    // The editor reads Shift_JIS as grep does and selects the match; it reads EUC-JP bytes as
    // Shift_JIS, so that line is not the result's and the caret goes to its start.
    struct Case {
        QString Path;
        QString Selected;
        int Index;
    };
    // Index is checked only when no selection is expected, so the -1 of the Shift_JIS case is not
    // used.
    for (const Case &c : {Case{sjis, QStringLiteral("検索"), -1}, Case{euc, QString(), 0}}) {
        DoubleClickResult(fixture.List(), c.Path + QLatin1Char('\t'));
        TEditor *editor = fixture.Form().ActiveEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->FileName(), c.Path);
        int line = -1, index = -1;
        editor->ActiveSynEdit()->getCursorPosition(&line, &index);
        EXPECT_EQ(line, 2) << c.Path.toStdString();
        EXPECT_EQ(editor->ActiveSynEdit()->selectedText(), c.Selected) << c.Path.toStdString();
        if (c.Selected.isEmpty()) {
            EXPECT_EQ(index, c.Index) << c.Path.toStdString();
        }
    }
}

TEST(GrepForm, DoubleClickFindsTheMatchByLineAndColumnInAnEditedDocument)
{
    struct Case {
        const char *What;
        QString Text; // the document's unsaved text when the result is double-clicked
        QString Selected;
        int Index; // the caret's column
    };
    // The result: line 1, "hit" at column 7 (offsets 14..17 in the file).
    const Case cases[] = {
        {"a longer line above", QStringLiteral("first line, longer\nsecond hit\n"), QStringLiteral("hit"), 10},
        {"the line itself changed", QStringLiteral("first\nsecond line changed hit\n"), QString(), 0},
    };
    for (const Case &c : cases) {
        // A new fixture for each case, so results and open documents do not carry over.
        TGrepFixture fixture;
        const QString path = fixture.WriteTree(QStringLiteral("a.iss"), "first\nsecond hit\n");
        {
            auto form = fixture.MakeForm();
            ASSERT_TRUE(fixture.Search(*form, QStringLiteral("hit")));
        }
        ASSERT_EQ(fixture.Results(), QStringList{path + QStringLiteral("\t1\t14\t17\tsecond hit")});
        TEditor *editor = fixture.Form().OpenDocument(path);
        ASSERT_NE(editor, nullptr);
        QsciScintilla &pane = *editor->ActiveSynEdit();
        // Replaces the window's text without saving; the file still holds the searched text.
        pane.setText(c.Text);
        // Moves the caret away first, so a change of position shows that the double click moved
        // it.
        pane.setCursorPosition(0, 2);
        DoubleClickResult(fixture.List(), path + QLatin1Char('\t'));
        EXPECT_EQ(fixture.Form().ActiveEditor(), editor) << c.What;
        int line = -1, index = -1;
        pane.getCursorPosition(&line, &index);
        EXPECT_EQ(line, 1) << c.What;
        EXPECT_EQ(index, c.Index) << c.What;
        EXPECT_EQ(pane.selectedText(), c.Selected) << c.What;
    }
}

} // namespace
