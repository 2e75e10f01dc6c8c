// Opening, editing and saving documents through the main window's commands.
#include "shelltestutil.h"

#include "documentfile.h"
#include "documenttabbar.h"
#include "editor.h"
#include "mainstatusbar.h"
#include "testpaths.h"

#include <QAction>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace {

// Folders come from paths set for the test run. Corpus holds real scripts, and TestData holds
// small files made for particular cases.
const QString Corpus = QString::fromStdString(TestPath("TESSARIN_CORPUS_DIR"));
const QString TestData = QString::fromStdString(TestPath("TESSARIN_TEST_DATA_DIR"));

// The pane holds LF line ends whatever the file used, as "old\r\n" reading back as "old\n" shows.
QString Text(const TEditor *editor) { return editor->SynEdit1()->text(); }

// Types a line at the top of the document: "; 日本" and Return, the Japanese as an input
// method commits it.
void TypeFirstLine(TEditor *editor)
{
    QsciScintilla *pane = editor->SynEdit1();
    // The new line goes before all existing text, which is why the expected bytes are inserted at
    // offset 0, or after the BOM.
    pane->setCursorPosition(0, 0);
    QTest::keyClicks(pane, QStringLiteral("; "));
    // The Japanese arrives as a committed input-method event, the way composed text reaches the
    // pane.
    QInputMethodEvent input;
    input.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(pane, &input);
    // Return adds a line end that the save writes in the file's own convention.
    QTest::keyClick(pane, Qt::Key_Return);
}

struct TFileCase
{
    const char *name;
    // Full path of a corpus or test-data file.
    QString source;
    QByteArray prefix;  // "; 日本" in the file's encoding
    QByteArray lineEnd; // the file's line end
    // Whether the file starts with a three-byte UTF-8 BOM.
    bool bom = false;
};

void PrintTo(const TFileCase &c, std::ostream *os) { *os << c.name; }

// The prefix TypeFirstLine produces, in each of the two encodings.
const QByteArray Sjis = QByteArray("; \x93\xfa\x96\x7b");
const QByteArray Utf8 = QStringLiteral("; 日本").toUtf8();

class DocumentFiles : public ::testing::TestWithParam<TFileCase>
{
protected:
    TShellFixture shell;

    // A copy of the case's file in the fixture's folder.
    QString CopyOfSource()
    {
        // Only the empty case may read no bytes, so a wrong source path fails here instead of
        // passing silently.
        const QByteArray bytes = ReadBytes(GetParam().source);
        EXPECT_TRUE(!bytes.isEmpty() || GetParam().source.endsWith(QStringLiteral("empty.iss")));
        // Saved under the source's file name in the fixture folder, so the save only touches the
        // copy.
        return shell.Write(QFileInfo(GetParam().source).fileName(), bytes);
    }
};

TEST_P(DocumentFiles, UneditedSaveGivesTheSameBytes)
{
    const QString path = CopyOfSource();
    const QByteArray before = ReadBytes(path);
    TEditor *editor = shell.Form().OpenDocument(path);
    ASSERT_NE(editor, nullptr);
    // The window title of a file-backed document is its full path.
    EXPECT_EQ(editor->windowTitle(), path);
    RunCommand(shell.Form(), "aaSave");
    // Saving unedited must reproduce the file exactly: BOM, encoding, line ends and any missing
    // final line end.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(editor->IsModified());
}

TEST_P(DocumentFiles, EditedSaveKeepsEncodingAndLineEnds)
{
    const QString path = CopyOfSource();
    QByteArray expected = ReadBytes(path);
    // The typed line is expected right after the BOM, at offset 3, or at offset 0 otherwise. For
    // the empty case this gives the UTF-8 prefix plus CRLF, so an empty file saves as UTF-8 with
    // CRLF.
    expected.insert(GetParam().bom ? 3 : 0, GetParam().prefix + GetParam().lineEnd);

    TEditor *editor = shell.Form().OpenDocument(path);
    ASSERT_NE(editor, nullptr);
    TypeFirstLine(editor);
    EXPECT_TRUE(editor->IsModified());
    RunCommand(shell.Form(), "aaSave");
    EXPECT_EQ(ReadBytes(path), expected);
    EXPECT_FALSE(editor->IsModified());
}

// Cases cover CP932 with CRLF and LF, UTF-8 with CRLF, a BOM with LF, CR with no final line end,
// and an empty file.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DocumentFiles,
    ::testing::Values(
        TFileCase{"Cp932CrLf", Corpus + QStringLiteral("/iss/085-takasi-desu_JankenGUI-JankenGUI.iss"), Sjis, "\r\n"},
        TFileCase{"Cp932Lf", Corpus + QStringLiteral("/iss/073-katahiromz_mzimeja-installerd.iss"), Sjis, "\n"},
        TFileCase{"Utf8CrLf", Corpus + QStringLiteral("/iss/021-jrsoftware_issrc-UnicodeExample1.iss"), Utf8, "\r\n"},
        TFileCase{"Utf8BomLf", TestData + QStringLiteral("/text/utf8bom-lf.iss"), Utf8, "\n", true},
        TFileCase{"Utf8CrNoFinalLineEnd", TestData + QStringLiteral("/text/utf8-cr-nofinal.iss"), Utf8, "\r"},
        TFileCase{"Empty", TestData + QStringLiteral("/text/empty.iss"), Utf8, "\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Documents, StatusBarShowsAndChangesTheFormatOfTheNextSave)
{
    TShellFixture shell;
    const QByteArray original = ReadBytes(Corpus + QStringLiteral("/iss/085-takasi-desu_JankenGUI-JankenGUI.iss"));
    const QString path = shell.Write(QStringLiteral("janken.iss"), original);
    TEditor *editor = shell.Form().OpenDocument(path);
    ASSERT_NE(editor, nullptr);

    TMainStatusBar *status = shell.Form().StatusPanels();
    // The status bar shows the encoding and line end detected on opening.
    EXPECT_EQ(status->EncodingButton()->text(), QStringLiteral("CP932"));
    EXPECT_EQ(status->LineEndButton()->text(), QStringLiteral("CRLF"));

    // Triggers every action in the button's menu whose text matches; with no match nothing
    // happens.
    auto choose = [](QToolButton *button, const QString &text) {
        for (QAction *action : button->menu()->actions())
            if (action->text() == text)
                action->trigger();
    };
    choose(status->EncodingButton(), QStringLiteral("UTF-8"));
    choose(status->LineEndButton(), QStringLiteral("LF"));
    EXPECT_EQ(status->EncodingButton()->text(), QStringLiteral("UTF-8"));
    EXPECT_EQ(status->LineEndButton()->text(), QStringLiteral("LF"));
    // Changing the save format marks the document modified, so it cannot be closed silently.
    EXPECT_TRUE(editor->IsModified()); // closing now would ask, so the choice is not lost
    // The format only changes the next save: the file stays untouched until then.
    EXPECT_EQ(ReadBytes(path), original);

    RunCommand(shell.Form(), "aaSave");
    // The expected bytes come from decoding the original with the same DecodeDocument and joining
    // its lines with LF.
    const TDocumentText decoded = DecodeDocument(std::string_view(original.constData(), size_t(original.size())));
    const std::string expected = JoinTextLines(decoded.Lines, TLineEnd::Lf);
    EXPECT_EQ(ReadBytes(path).toStdString(), expected);
    // This proves the expected text is real UTF-8, so the comparison above is not between two
    // undecoded copies.
    EXPECT_NE(expected.find("じゃんけん"), std::string::npos); // the Japanese text came through as UTF-8
}

// The encoding menu reads the file again in the encoding chosen, asking first when there are
// edits to lose; the text is the file's in that encoding, and so are the next save's bytes.
TEST(Documents, ReopenInAnotherEncoding)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // Russian in CP1251 without a declaration.
    const QByteArray russian = "; \xcf\xf0\xe8\xec\xe5\xf0\r\nAppName=\xc8\xec\xff\r\n";
    const QString path = shell.Write(QStringLiteral("russian.iss"), russian);
    TEditor *editor = form.OpenDocument(path);
    ASSERT_NE(editor, nullptr);
    TMainStatusBar *status = form.StatusPanels();
    // A file-backed document can be read again in another encoding.
    ASSERT_TRUE(status->ReopenMenu()->isEnabled());
    auto reopen = [&](const QString &name) {
        for (QAction *action : status->ReopenMenu()->actions())
            if (action->text() == name)
                action->trigger();
    };
    // The reopen menu lists every document encoding except the UTF-8 BOM one.
    EXPECT_EQ(status->ReopenMenu()->actions().size(), int(DocumentEncodings().size()) - 1) << "no UTF-8 BOM";

    reopen(QStringLiteral("CP1251"));
    EXPECT_EQ(status->EncodingButton()->text(), QStringLiteral("CP1251"));
    // Read as CP1251, the bytes give this text, with CRLF shown as LF.
    EXPECT_EQ(editor->SynEdit1()->text(), QStringLiteral("; Пример\nAppName=Имя\n"));
    // Reading again with no edits does not mark the document modified.
    EXPECT_FALSE(editor->IsModified());

    // With an edit: No keeps it, Yes reads the file again (and Undo would bring the edit back).
    editor->SynEdit1()->insertAt(QStringLiteral("x"), 0, 0);
    {
        TModalAnswers answers;
        // With an unsaved edit the reopen asks first. No keeps both the edit and the encoding.
        answers.Then(Press(QMessageBox::No));
        reopen(QStringLiteral("CP1252"));
        ASSERT_EQ(answers.Seen().size(), 1u);
        // The question names the encoding chosen; the message is streamed on failure.
        EXPECT_TRUE(answers.Seen()[0].Text.contains(QStringLiteral("CP1252 で開き直す"))) << answers.Seen()[0].Text.toStdString();
        EXPECT_EQ(status->EncodingButton()->text(), QStringLiteral("CP1251"));
        EXPECT_TRUE(editor->IsModified());
    }
    {
        TModalAnswers answers;
        answers.Then(Press(QMessageBox::Yes));
        reopen(QStringLiteral("CP1252"));
        EXPECT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(status->EncodingButton()->text(), QStringLiteral("CP1252"));
        // The same bytes read as CP1252 give different characters, and the document is not
        // modified afterwards.
        EXPECT_EQ(editor->SynEdit1()->text(), QStringLiteral("; Ïðèìåð\nAppName=Èìÿ\n"));
        EXPECT_FALSE(editor->IsModified());
    }
    // Saved in the encoding it was read in, unedited: the same bytes.
    editor->SetModified(true);
    RunCommand(form, "aaSave");
    EXPECT_EQ(ReadBytes(path), russian);

    // An untitled document has no file to read again.
    form.OpenDocument(QString());
    // The reopen menu follows the active document, and an untitled one has no file to read.
    EXPECT_FALSE(status->ReopenMenu()->isEnabled());
}

TEST(Documents, SaveAsGivesAnUntitledDocumentItsName)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // The new untitled document becomes the active editor.
    RunCommand(form, "aaNewFile");
    TEditor *editor = form.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->SynEdit1(), QStringLiteral("[Setup]"));

    TModalAnswers answers;
    // The name is given without an extension.
    answers.Then(ChooseFile(shell.Path(QStringLiteral("named"))));
    RunCommand(form, "aaSaveAs");

    // The default ".iss" extension is appended to the chosen name.
    const QString saved = shell.Path(QStringLiteral("named.iss")); // the default extension
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].ObjectName, QStringLiteral("saveDialog"));
    EXPECT_EQ(ReadBytes(saved), QByteArray("[Setup]"));
    EXPECT_EQ(editor->FileName(), saved);
    EXPECT_EQ(editor->windowTitle(), saved);
    EXPECT_FALSE(editor->IsModified());
    // The tab shows the file name, and its tooltip holds the full path.
    EXPECT_EQ(form.TabBar()->Tabs()->tabText(0), QStringLiteral("named.iss"));
    EXPECT_EQ(form.TabBar()->Tabs()->tabToolTip(0), saved);
    ASSERT_FALSE(form.RecentFiles().Paths().empty());
    // The new name goes to the front of the recent list.
    EXPECT_EQ(form.RecentFiles().Paths().front(), saved.toStdString());
}

TEST(Documents, SaveAllAsksForEachUntitledDocumentAndGoesOnAfterACancel)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString file = shell.Write(QStringLiteral("file.iss"), "[Files]\r\n");
    TEditor *named = form.OpenDocument(file);
    TEditor *first = form.OpenDocument(QString());
    TEditor *second = form.OpenDocument(QString());
    // All three documents are modified, one with a file and two untitled.
    for (TEditor *editor : {named, first, second})
        QTest::keyClicks(editor->SynEdit1(), QStringLiteral("x"));

    TModalAnswers answers;
    // The first untitled document's dialog is cancelled, and the second is named second.iss. The
    // named file needs no dialog.
    answers.Then(ChooseFile(QString())).Then(ChooseFile(shell.Path(QStringLiteral("second.iss"))));
    RunCommand(form, "aaAllSave");

    // Two dialogs in all: the cancel does not stop Save All.
    EXPECT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(ReadBytes(file), QByteArray("x[Files]\r\n"));
    EXPECT_FALSE(named->IsModified());
    // The cancelled document stays modified and untitled.
    EXPECT_TRUE(first->IsModified());
    EXPECT_TRUE(first->FileName().isEmpty());
    EXPECT_EQ(ReadBytes(shell.Path(QStringLiteral("second.iss"))), QByteArray("x"));
    EXPECT_FALSE(second->IsModified());
}

TEST(Documents, UntitledNumbersCountUpAndAMissingPathKeepsItsName)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    RunCommand(form, "aaNewFile");
    // Untitled documents are numbered from 1.
    EXPECT_EQ(form.ActiveEditor()->windowTitle(), QStringLiteral("新規1"));
    // An unmodified document closes without a question, and its number is not reused: the next one
    // is 2.
    RunCommand(form, "aaClose"); // unmodified: closes without a question
    EXPECT_EQ(form.ActiveEditor(), nullptr);
    RunCommand(form, "aaNewFile");
    EXPECT_EQ(form.ActiveEditor()->windowTitle(), QStringLiteral("新規2"));
    form.OpenDocument(shell.Write(QStringLiteral("real.iss"), "a"));
    // Opening a real file does not advance the counter.
    EXPECT_EQ(form.UntitledCounter(), 2);

    const QString missing = shell.Path(QStringLiteral("missing.iss"));
    // A path that does not exist opens an editor that keeps the path as FileName but takes the
    // next untitled title, 3.
    TEditor *editor = form.OpenDocument(missing);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("新規3"));
    EXPECT_EQ(editor->FileName(), missing);
    // With no file on disk, Reload stays off.
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("aaReload"))->isEnabled());

    // Its file does not exist, so Save asks for a name.
    TModalAnswers answers;
    // Save on a missing file asks for a name, and cancelling it creates nothing.
    answers.Then(ChooseFile(QString()));
    RunCommand(form, "aaSave");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].ObjectName, QStringLiteral("saveDialog"));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(Documents, ReloadAsksAndThenReadsTheFileAgain)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString path = shell.Write(QStringLiteral("reload.iss"), "old\r\n");
    TEditor *editor = form.OpenDocument(path);
    // Typed at the start of "old", so the pane holds "typed old".
    QTest::keyClicks(editor->SynEdit1(), QStringLiteral("typed "));
    // The file changes on disk behind the editor.
    WriteBytes(path, "new\r\ntext\r\n");

    {
        TModalAnswers answers;
        // No keeps the edit and the old text.
        answers.Then(Press(QMessageBox::No));
        RunCommand(form, "aaReload");
        ASSERT_EQ(answers.Seen().size(), 1u);
        // The question starts with this exact sentence.
        EXPECT_TRUE(answers.Seen()[0].Text.startsWith(QStringLiteral("現在の編集状況を破棄し再読み込みを行います。")));
        EXPECT_EQ(Text(editor), QStringLiteral("typed old\n"));
        EXPECT_TRUE(editor->IsModified());
    }
    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(form, "aaReload");
    // Yes reads the new content, with LF line ends in the pane, and leaves the document
    // unmodified.
    EXPECT_EQ(Text(editor), QStringLiteral("new\ntext\n"));
    EXPECT_FALSE(editor->IsModified());
}

struct TCloseCase
{
    const char *name;
    QMessageBox::StandardButton answer;
    bool closed;
    // Expected bytes on disk after the answer.
    QByteArray file; // afterwards
};

void PrintTo(const TCloseCase &c, std::ostream *os) { *os << c.name; }

class CloseQuestion : public ::testing::TestWithParam<TCloseCase>
{
};

TEST_P(CloseQuestion, AnswerDecidesWhetherToSaveAndClose)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString path = shell.Write(QStringLiteral("close.iss"), "text");
    TEditor *editor = form.OpenDocument(path);
    QTest::keyClicks(editor->SynEdit1(), QStringLiteral("more "));

    TModalAnswers answers;
    answers.Then(Press(GetParam().answer));
    RunCommand(form, "aaClose");
    // Closed windows are deleted through deferred-delete events, so these are flushed before the
    // editors and tabs are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(answers.Seen().size(), 1u);
    // The question is the path followed by a fixed two-line text.
    EXPECT_EQ(answers.Seen()[0].Text, path + QStringLiteral("は編集されています。\n上書き保存して終了しますか？\n"));
    EXPECT_EQ(form.Editors().size(), GetParam().closed ? 0u : 1u);
    EXPECT_EQ(form.TabBar()->Tabs()->count(), GetParam().closed ? 0 : 1);
    EXPECT_EQ(ReadBytes(path), GetParam().file);
}

// Yes saves and closes, No closes without saving, and Cancel keeps the window and the old bytes.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestion,
                         ::testing::Values(TCloseCase{"Yes", QMessageBox::Yes, true, "more text"},
                                           TCloseCase{"No", QMessageBox::No, true, "text"},
                                           TCloseCase{"Cancel", QMessageBox::Cancel, false, "text"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Documents, CloseQuestionOfAnUntitledDocumentAsksForANameAndStaysWhenCancelled)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *editor = form.OpenDocument(QString());
    QTest::keyClicks(editor->SynEdit1(), QStringLiteral("x"));

    TModalAnswers answers;
    // Yes on an untitled document leads to the save dialog. Cancelling it keeps the window open
    // and modified.
    answers.Then(Press(QMessageBox::Yes)).Then(ChooseFile(QString()));
    RunCommand(form, "aaClose");
    EXPECT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(form.Editors().size(), 1u);
    EXPECT_TRUE(editor->IsModified());
}

TEST(Documents, FailedSaveIsReportedAndTheDocumentStaysModified)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString path = shell.Write(QStringLiteral("keep.iss"), "[Setup]\r\n");
    TEditor *editor = form.OpenDocument(path);
    QTest::keyClicks(editor->SynEdit1(), QStringLiteral("x"));

    // A folder that is a file: the write fails whoever runs the test.
    const QString blocker = shell.Write(QStringLiteral("blocker"), "file");
    const QString target = blocker + QStringLiteral("/keep.iss");
    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Ok));
    EXPECT_EQ(form.SaveDocumentTo(*editor, target, false), TSaveOutcome::Failed);

    ASSERT_EQ(answers.Seen().size(), 1u);
    // The message has three lines: the failure heading, the target path, and a non-empty reason.
    const QStringList lines = answers.Seen()[0].Text.split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("保存に失敗しました"));
    EXPECT_EQ(lines[1], target);
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_TRUE(editor->IsModified());
    // A failed save leaves the document's name and title unchanged.
    EXPECT_EQ(editor->FileName(), path);
    EXPECT_EQ(editor->windowTitle(), path);
    // The document's own file is not written.
    EXPECT_EQ(ReadBytes(path), QByteArray("[Setup]\r\n"));
}

TEST(Documents, CharacterWithoutAShiftJisFormFailsTheSaveAndTellsWhere)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QByteArray original = ReadBytes(TestData + QStringLiteral("/text/sjis-crlf.iss"));
    const QString path = shell.Write(QStringLiteral("sjis.iss"), original);
    TEditor *editor = form.OpenDocument(path);
    // The emoji has no CP932 form, so the encode fails.
    editor->SynEdit1()->insert(QStringLiteral("😀"));

    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Ok));
    RunCommand(form, "aaSave");
    ASSERT_EQ(answers.Seen().size(), 1u);
    // The message names the file and the CP932 encoding that failed.
    EXPECT_TRUE(answers.Seen()[0].Text.startsWith(QStringLiteral("保存に失敗しました\n") + path));
    EXPECT_TRUE(answers.Seen()[0].Text.contains(QStringLiteral("CP932")));
    EXPECT_TRUE(editor->IsModified());
    // The file is left whole, not partly written.
    EXPECT_EQ(ReadBytes(path), original);
}

TEST(Documents, SaveThatChangesUneditedBytesNeedsTheUsersAgreement)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QByteArray mixed = ReadBytes(TestData + QStringLiteral("/text/mixed-lineends.iss"));
    // A precondition on the data file: it must hold both line-end conventions, or the test stops
    // here.
    ASSERT_TRUE(mixed.contains("\r\n") && mixed.contains("\xa6\n"));
    const QString path = shell.Write(QStringLiteral("mixed.iss"), mixed);
    TEditor *editor = form.OpenDocument(path);

    {
        TModalAnswers answers;
        answers.Then(Press(QMessageBox::No));
        // Saving the unedited file would still change its lone line ends, so Save asks. No writes
        // nothing.
        RunCommand(form, "aaSave");
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_TRUE(answers.Seen()[0].Text.contains(QStringLiteral("改行コードが混在しています")));
        EXPECT_EQ(ReadBytes(path), mixed);
    }
    {
        TModalAnswers answers;
        answers.Then(Press(QMessageBox::Yes));
        RunCommand(form, "aaSave");
        EXPECT_EQ(answers.Seen().size(), 1u);
        QByteArray expected = mixed;
        // Yes writes every line end as CRLF, so only the lone LF ends change.
        expected.replace("\xa6\n", "\xa6\r\n");
        EXPECT_EQ(ReadBytes(path), expected);
    }
    // Saved once in one convention, the document asks no more.
    TModalAnswers answers;
    RunCommand(form, "aaSave");
    // Once saved in one convention the round trip holds, so the next save asks nothing.
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_FALSE(editor->IsModified());
}

// Bytes that do not decode are kept as they are: no question.
TEST(Documents, DamagedFileIsSavedWithoutAQuestion)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    // A Japanese line followed by 500 lines of bytes that do not decode.
    QByteArray damaged = "; 日本語のスクリプト\r\n";
    for (int i = 0; i < 500; ++i)
        damaged += "x=\xff\xc0 \xe3\x81\r\n";
    const QString path = shell.Write(QStringLiteral("damaged.iss"), damaged);
    TEditor *editor = form.OpenDocument(path);
    ASSERT_NE(editor, nullptr);
    // The undecodable bytes are held, so writing the text back gives the same bytes.
    EXPECT_TRUE(editor->SurvivesRoundTrip());
    // Marked modified so Save really writes.
    editor->SetModified(true);

    TModalAnswers answers;
    RunCommand(form, "aaSave");
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(ReadBytes(path), damaged);
}

// A file that really holds characters of the held range has its undecodable bytes replaced:
// the question names that, and the mixed line ends, once each however often they occur.
TEST(Documents, RoundTripQuestionNamesEachKindOfChangeOnce)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QByteArray damaged;
    for (int i = 0; i < 500; ++i)
        damaged += "x=\xef\x9e\x81\xef\x9e\x81\xef\x9e\x81\xef\x9e\x81\xff\r\n";
    damaged += "y\n";
    form.OpenDocument(shell.Write(QStringLiteral("damaged.iss"), damaged));

    TModalAnswers answers;
    answers.Then(Press(QMessageBox::No));
    RunCommand(form, "aaSave");
    ASSERT_EQ(answers.Seen().size(), 1u);
    const QString text = answers.Seen()[0].Text;
    // A kind of change is named once, however many of the 500 lines hold it.
    EXPECT_EQ(text.count(QStringLiteral("読めないバイト")), 1);
    // Byte 15 is the first line's last byte, after "x=" and twelve more bytes. Only the first
    // place is named.
    EXPECT_TRUE(text.contains(QStringLiteral("（15 バイト目）"))) << text.toStdString();
    // The mixed line ends are named once as well.
    EXPECT_EQ(text.count(QStringLiteral("改行コードが混在")), 1);
}

TEST(Documents, FileThatCannotBeReadOpensNoWindow)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString folder = shell.Path(QStringLiteral("a-folder.iss"));
    // A folder with a script's name cannot be read as a file.
    QDir().mkpath(folder);

    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Ok));
    // The failed open returns no editor, shows one message, and adds no recent entry.
    EXPECT_EQ(form.OpenDocument(folder), nullptr);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].Text.startsWith(QStringLiteral("読み込みに失敗しました\n") + folder));
    EXPECT_TRUE(form.Editors().empty());
    EXPECT_TRUE(form.RecentFiles().Paths().empty());
}

TEST(Documents, OpeningTheSameFileTwiceGivesTwoWindowsAndOneRecentEntry)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString a = shell.Write(QStringLiteral("a.iss"), "a");
    const QString b = shell.Write(QStringLiteral("b.iss"), "b");

    TModalAnswers answers;
    // Fills the open dialog with two quoted names from the fixture folder and accepts them.
    answers.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(shell.Path(QString()));
        dialog->selectFile(QStringLiteral("\"a.iss\" \"b.iss\""));
        static_cast<QDialog *>(dialog)->accept();
    });
    RunCommand(form, "aaOpen");
    // Opening a file that is already open gives it a second window.
    form.OpenDocument(a);

    ASSERT_EQ(form.Editors().size(), 3u);
    EXPECT_EQ(form.Editors()[0]->FileName(), a);
    EXPECT_EQ(form.Editors()[1]->FileName(), b);
    EXPECT_EQ(form.Editors()[2]->FileName(), a);
    // The recent list holds a once, at the front because it was opened last, then b.
    EXPECT_EQ(form.RecentFiles().Paths(), (std::vector<std::string>{a.toStdString(), b.toStdString()}));
}

TEST(Documents, KeysReachTheTextAndTheCommands)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    const QString path = shell.Write(QStringLiteral("keys.iss"), "");
    TEditor *editor = form.OpenDocument(path);
    QsciScintilla *pane = editor->SynEdit1();
    form.activateWindow();
    // Shortcuts only reach the window when it is active, so the test waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    pane->setFocus();

    // The text control's own editing keys.
    QTest::keyClicks(pane, QStringLiteral("abc"));
    // Ctrl+A and Ctrl+C copy "abc", End drops the selection, and Ctrl+V pastes at the end.
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_End);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pane->text(), QStringLiteral("abcabc"));
    // Undo takes back the paste only.
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pane->text(), QStringLiteral("abc"));

    // The main window's shortcuts while the text has the focus: F2 saves, Ctrl+E makes a
    // new document; they work with the menu bar hidden too.
    form.Commands().Action(QStringLiteral("aaMenuBar"))->trigger();
    EXPECT_FALSE(form.menuBar()->isVisible());
    QTest::keyClick(pane, Qt::Key_F2);
    EXPECT_EQ(ReadBytes(path), QByteArray("abc"));
    // Ctrl+E opens a new document, which becomes the active editor.
    QTest::keyClick(pane, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(form.Editors().size(), 2u);

    // Ctrl+W saves all (asking a name for the new one), Ctrl+F4 closes the active window
    // (the new one, unmodified). The document windows' own menus claim neither.
    QTest::keyClicks(pane, QStringLiteral("d"));
    TModalAnswers answers;
    answers.Then(ChooseFile(QString()));
    // Sent to the new document's pane. Save All writes the first without a dialog and asks a name
    // for the untitled one; the empty answer cancels it.
    QTest::keyClick(form.ActiveEditor()->SynEdit1(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(path), QByteArray("abcd"));
    EXPECT_EQ(answers.Seen().size(), 1u);
    // The dialog took activation, so the window is activated again before the next shortcut.
    form.activateWindow(); // back from the dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Ctrl+F4 closes the active, unmodified new window without a question.
    QTest::keyClick(form.ActiveEditor()->SynEdit1(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.Editors().size(), 1u);
}

TEST(Documents, CloseAllGoesOnPastADocumentThatStays)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    TEditor *first = form.OpenDocument(shell.Write(QStringLiteral("1.iss"), "1"));
    form.OpenDocument(shell.Write(QStringLiteral("2.iss"), "2"));
    TEditor *third = form.OpenDocument(shell.Write(QStringLiteral("3.iss"), "3"));
    // Only the first and third documents are modified.
    for (TEditor *editor : {first, third})
        QTest::keyClicks(editor->SynEdit1(), QStringLiteral("x"));

    // From the last window to the first: the third stays, the second closes unasked, the
    // first closes unsaved.
    TModalAnswers answers;
    // Close All goes from the last window to the first. Cancel keeps the third, the unmodified
    // second closes unasked, and No closes the first unsaved.
    answers.Then(Press(QMessageBox::Cancel)).Then(Press(QMessageBox::No));
    RunCommand(form, "aaAllClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(answers.Seen().size(), 2u);
    // The first question concerns the third document.
    EXPECT_TRUE(answers.Seen()[0].Text.startsWith(third->FileName()));
    ASSERT_EQ(form.Editors().size(), 1u);
    EXPECT_EQ(form.Editors()[0], third);
}

TEST(Documents, OutsideChangeAsksOncePerChange)
{
    // The setting turns the check for outside changes on.
    TShellFixture shell{"[Tessarin]\nNoEditCheck=0\n"};
    TMainForm &form = shell.Form();
    const QString path = shell.Write(QStringLiteral("outside.iss"), "one\n");
    TEditor *editor = form.OpenDocument(path);

    // Each change sets a modification time ahead of now, 10 and then 20 seconds, so the two
    // changes carry different, later times.
    auto changeOutside = [&path](const QByteArray &bytes, int seconds) {
        WriteBytes(path, bytes);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime);
    };
    TModalAnswers answers;
    // No for the first change and Yes for the second.
    answers.Then(Press(QMessageBox::No)).Then(Press(QMessageBox::Yes));
    changeOutside("two\n", 10);
    // The question appears on its own while the event loop idles, so the test polls for it.
    EXPECT_TRUE(WaitFor([&] { return answers.Seen().size() == 1; }));
    QTest::qWait(600); // more idle moments: the same change asks no more
    EXPECT_EQ(answers.Seen().size(), 1u);
    // No keeps the editor's text.
    EXPECT_EQ(Text(editor), QStringLiteral("one\n"));

    changeOutside("three\n", 20);
    EXPECT_TRUE(WaitFor([&] { return answers.Seen().size() == 2; }));
    EXPECT_TRUE(answers.Seen()[1].Text.contains(QStringLiteral("は外部で編集されています。")));
    // Yes reads the second change into the editor.
    EXPECT_EQ(Text(editor), QStringLiteral("three\n"));
}

} // namespace
