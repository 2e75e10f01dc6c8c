// User tools and external help: real tool processes (tests/shell/toolrecorder.cpp), the four
// list and entry dialogs, the macro menu, the help keywords and the enabling of the help
// commands.
#include "shelltestutil.h"

#include "addhelpform.h"
#include "addtoolform.h"
#include "buildcontroller.h"
#include "customhelpform.h"
#include "editor.h"
#include "helpcontroller.h"
#include "mainstatusbar.h"
#include "outputpanel.h"
#include "testpaths.h"
#include "toolcontroller.h"
#include "usertoolform.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <Qsci/qsciscintilla.h>

#include <csignal>

namespace {

// Collects the text of every row from top to bottom, so lists and the log compare as a whole
// against an expected QStringList.
QStringList ListLines(const QListWidget *list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text());
    return lines;
}

// Finds a push button by object name among the form's children; callers use the result at once, so
// each name passed must exist in that form.
QPushButton *Button(QWidget *form, const char *name) { return form->findChild<QPushButton *>(QLatin1String(name)); }

// Signal 0 sends nothing and only asks whether the process can be signalled, so a nonzero result
// means it is gone; a pid of zero or below counts as not gone, since kill would then address a
// process group.
bool ProcessGone(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0; }

template <typename Condition>
bool WaitLong(Condition condition)
{
    // Up to 1000 rounds of 10 ms, about ten seconds; qWait runs the event loop, so process output
    // and finish signals reach the form meanwhile. The check is made once more after the loop, so
    // a condition that turns true on the last wait still passes.
    for (int i = 0; i < 1000 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

// The recorder program from tests/shell/toolrecorder.cpp, whose path the test setup gives under
// this key.
QString Recorder() { return QString::fromStdString(TestPath("TESSARIN_TOOL_RECORDER")); }

// The working folder and the arguments a run of the recorder wrote down.
struct TRecord
{
    QString Folder;
    QStringList Arguments;
};

std::optional<TRecord> ReadRecord(const QString &path)
{
    // The recorder renames its record into place only once it is written, so an absent record
    // means the tool has not run yet.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    // Every field ends in a NUL, so the split leaves one empty part at the end, which the loop
    // bound skips: "dir\0a\0\0" gives the parts dir, a, "" and "", so the arguments a and one
    // empty argument.
    const QList<QByteArray> parts = ReadBytes(path).split('\0');
    TRecord record;
    // value(0) yields an empty array for an empty record instead of reading past the list.
    record.Folder = QString::fromUtf8(parts.value(0));
    for (qsizetype i = 1; i + 1 < parts.size(); ++i)
        record.Arguments.append(QString::fromUtf8(parts[i]));
    return record;
}

// One UserTool.ini line.
QByteArray ToolLine(const QString &name, const QString &path, const QString &parameters, const QString &folder,
                    const char *flags /* Shell Redirect Hide SaveFirst as "0101" */)
{
    // Fields are tab-separated in the order name, path, parameters, folder; flags must have four
    // characters, each '1' written as -1 and anything else as 0, so "0101" ends the line with 0,
    // -1, 0, -1, each followed by a tab.
    QByteArray line = (name + u'\t' + path + u'\t' + parameters + u'\t' + folder + u'\t').toUtf8();
    for (int i = 0; i < 4; ++i)
        line += flags[i] == '1' ? "-1\t" : "0\t";
    return line + "\n";
}

class Tools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable is inherited by every tool the form starts, so each recorder run in this
        // test writes into the fixture's temporary folder; TearDown clears it so no later test's
        // tools write there.
        qputenv("TESSARIN_TOOL_RECORD", QFile::encodeName(RecordFile()));
    }
    void TearDown() override { qunsetenv("TESSARIN_TOOL_RECORD"); }

    // The window with these tools, settings and helps.
    TMainForm &Form(const QByteArray &tools, const QByteArray &settingIni = {}, const QByteArray &helps = {})
    {
        // The window is made on the first call only; later calls return it and ignore their
        // arguments, so a test passes its tools, settings and helps once.
        if (!shell) {
            // The caller's text follows the [Tessarin] line, so its keys need their own section
            // header, as every caller here gives.
            shell = std::make_unique<TShellFixture>("[Tessarin]\nNoEditCheck=1\n" + settingIni);
            WriteBytes(shell->SettingFolder() + QStringLiteral("/UserTool.ini"), tools);
            if (!helps.isEmpty())
                WriteBytes(shell->SettingFolder() + QStringLiteral("/UserHelp.ini"), helps);
            // Both controllers get an opener that records the address and reports success, so
            // documents, help files and web pages land in opened, in call order, instead of
            // leaving the test.
            shell->Form().ToolCommands().SetUrlOpener([this](const QUrl &url) {
                opened.append(url);
                return true;
            });
            shell->Form().HelpCommands().SetUrlOpener([this](const QUrl &url) {
                opened.append(url);
                return true;
            });
        }
        return shell->Form();
    }
    QString RecordFile() const { return dir.filePath(QStringLiteral("record")); }
    QListWidget *Log() { return shell->Form().OutputPanel()->LogList(); }
    QMenu *ToolMenu() { return shell->Form().ToolCommands().Menu(); }
    // Menu entries follow the order of the lines in UserTool.ini, which is what the tests index
    // by.
    void RunTool(int index) { ToolMenu()->actions().at(index)->trigger(); }

    // Members are destroyed in reverse order of declaration, so the window goes before the
    // temporary folder it may still use.
    QTemporaryDir dir;
    std::unique_ptr<TShellFixture> shell;
    QList<QUrl> opened;
};

TEST_F(Tools, ArgumentsAndFolderOfAScriptWithAwkwardNamesReachTheToolWhole)
{
    // Quotes, dollar signs, backquotes, a semicolon and non-ASCII letters in both folder and file
    // name: any shell reading the command line would change or split them, so the record shows
    // whether they arrive untouched.
    const QString folder = dir.filePath(QStringLiteral("プロジェクト $(id) 'q' `b`; \"d\""));
    QDir().mkpath(folder);
    const QString script = folder + QStringLiteral("/設定 $HOME;$(x).iss");
    WriteBytes(script, "[Setup]\r\nAppName=A\r\n");
    // Stored as a Windows command line: quoted, bare, inside a word, empty after expansion.
    TMainForm &form = Form(ToolLine(QStringLiteral("記録"), Recorder(),
                                    QStringLiteral("\"$ActivePath$\" $FileName$ --at=$row$:$COL$ \"$ActiveSetup$\" "
                                                   "$ActiveFol$ \"a b\"\\\"c"),
                                    QStringLiteral("$ActiveFol$"), "0000"));
    ASSERT_EQ(ToolMenu()->actions().size(), 1);
    EXPECT_EQ(ToolMenu()->actions()[0]->text(), QStringLiteral("記録"));
    EXPECT_EQ(ToolMenu()->actions()[0]->statusTip(), Recorder());

    TEditor *editor = form.OpenDocument(script);
    editor->SynEdit1()->setCursorPosition(1, 3);
    ASSERT_TRUE(WaitFor([&] { return editor->CaretStatusText() == u"2:4"; }));
    RunTool(0);
    ASSERT_TRUE(WaitLong([&] { return ReadRecord(RecordFile()).has_value(); }));
    const TRecord record = *ReadRecord(RecordFile());
    // The recorder reports its working folder through getcwd, which gives the resolved path, so
    // the expectation is canonical.
    EXPECT_EQ(record.Folder, QFileInfo(folder).canonicalFilePath());
    // Each expected argument follows a part of the stored line: the quoted path, the bare file
    // name kept as one argument despite its spaces, the macros expanded inside a word whatever
    // their case, an empty quoted argument kept as an empty one, the active folder with a trailing
    // slash, and "a b"\"c read by Windows rules as a b"c.
    const QStringList expected{script, QStringLiteral("設定 $HOME;$(x).iss"), QStringLiteral("--at=2:4"), QString(),
                               folder + u'/', QStringLiteral("a b\"c")};
    EXPECT_EQ(record.Arguments, expected);
    EXPECT_FALSE(form.BuildCommands().RedirectRunning()) << "a tool without Redirect is not waited for";
}

TEST_F(Tools, SaveFirstNamesAnUntitledDocumentAndACancelledSaveStartsNothing)
{
    // "0001" sets only SaveFirst, and the new document has no file name yet, so running the tool
    // first asks where to save it.
    TMainForm &form = Form(ToolLine(QStringLiteral("t"), Recorder(), QStringLiteral("$ActivePath$"), QString(), "0001"));
    RunCommand(form, "aaNewFile");
    form.ActiveEditor()->SynEdit1()->setText(QStringLiteral("[Setup]\n"));

    TModalAnswers answers;
    // An empty choice cancels the save dialog, and the tool must then not start at all.
    answers.Then(ChooseFile(QString()));
    RunTool(0);
    ASSERT_EQ(answers.Seen().size(), 1u);
    // 300 ms gives a wrongly started tool time to write its record before the check.
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(RecordFile())) << "the save was cancelled";

    const QString path = dir.filePath(QStringLiteral("named.iss"));
    answers.Then(ChooseFile(path));
    RunTool(0);
    ASSERT_TRUE(WaitLong([&] { return ReadRecord(RecordFile()).has_value(); }));
    // The tool sees the name just chosen, and the text reached that file before it ran.
    EXPECT_EQ(ReadRecord(RecordFile())->Arguments, QStringList{path});
    EXPECT_TRUE(ReadBytes(path).startsWith("[Setup]"));
}

TEST_F(Tools, ShellStartsDetachedOrOpensAndCapturesNothing)
{
    const QString document = dir.filePath(QStringLiteral("読んでね.txt"));
    WriteBytes(document, "x");
    // "1100" sets Shell and Redirect together; the second line's path is a document and the
    // third's a web address, each handed to the opener rather than run as a process.
    TMainForm &form = Form(ToolLine(QStringLiteral("shell"), Recorder(), QStringLiteral("--print $Row$"), QString(), "1100") +
                           ToolLine(QStringLiteral("doc"), document, QStringLiteral("ignored"), QString(), "1000") +
                           ToolLine(QStringLiteral("web"), QStringLiteral("https://example.org/?r=$ROW$"), {}, {}, "1000"));
    form.OutputPanel()->AddLog(QStringLiteral("前の行"));
    RunTool(0);
    ASSERT_TRUE(WaitLong([&] { return ReadRecord(RecordFile()).has_value(); }));
    // With no document open, $Row$ expands to -1, here as in the web address below.
    EXPECT_EQ(ReadRecord(RecordFile())->Arguments, (QStringList{QStringLiteral("--print"), QStringLiteral("-1")}));
    EXPECT_FALSE(form.BuildCommands().RedirectRunning());
    QTest::qWait(200);
    // Shell wins: after 200 ms the recorder's printed lines have not reached the log, which keeps
    // only what was there before.
    EXPECT_EQ(ListLines(Log()), QStringList{QStringLiteral("前の行")}) << "Shell wins over Redirect";

    RunTool(1);
    RunTool(2);
    // The document's own parameters are dropped, while the macro inside the address is expanded.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(document), QUrl(QStringLiteral("https://example.org/?r=-1"))}));
}

TEST_F(Tools, RedirectFillsTheLogWithEachLineDecoded)
{
    // "0100" sets Redirect; the 300 ms sleep keeps the process alive long enough to check the
    // running state and the start line before anything is printed.
    TMainForm &form = Form(ToolLine(QStringLiteral("print"), Recorder(), QStringLiteral("--sleep=300 --print"), {}, "0100"));
    form.OutputPanel()->AddLog(QStringLiteral("前の行"));
    RunTool(0);
    EXPECT_TRUE(form.BuildCommands().RedirectRunning());
    EXPECT_EQ(ListLines(Log()), (QStringList{QStringLiteral("前の行"), QStringLiteral("実行を開始しました")}));
    ASSERT_TRUE(WaitLong([&] { return !form.BuildCommands().RedirectRunning(); }));
    // Once done, the log holds only the two printed lines, each decoded by itself from UTF-8 or
    // CP932 and without the CR of its CRLF, then the completion line; the earlier lines are gone.
    EXPECT_EQ(ListLines(Log()), (QStringList{QStringLiteral("UTF-8の行"), QStringLiteral("シフトJISの行"),
                                             QStringLiteral("実行を完了しました")}));
}

TEST_F(Tools, SecondRedirectIsRefusedWhileOthersStartAndTheCloseQueryEndsTheCapture)
{
    // The first tool never ends on its own, so its capture stays open for the rest of the test.
    TMainForm &form = Form(ToolLine(QStringLiteral("wait"), Recorder(), QStringLiteral("--wait"), {}, "0100") +
                           ToolLine(QStringLiteral("second"), Recorder(), QStringLiteral("second"), {}, "0100") +
                           ToolLine(QStringLiteral("plain"), Recorder(), QStringLiteral("plain"), {}, "0000"));
    RunTool(0);
    ASSERT_TRUE(WaitLong([&] { return ReadRecord(RecordFile()).has_value(); }));
    const qint64 pid = form.ToolCommands().RedirectProcessId();
    ASSERT_GT(pid, 0);
    // Removing the record lets the wait below tell the third tool's run from the first one's.
    QFile::remove(RecordFile());

    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Ok));
    // While one capture runs, a second Redirect tool is refused with a message box, answered with
    // OK, and starts nothing.
    RunTool(1);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].Text, QStringLiteral("別のツールのリダイレクトを実行中です。\n"
                                                     "そのツールの実行が終了するまで、このツールは起動できません"));
    // A tool without Redirect still starts, and the captured tool keeps its process.
    RunTool(2);
    ASSERT_TRUE(WaitLong([&] { return ReadRecord(RecordFile()).has_value(); }));
    EXPECT_EQ(ReadRecord(RecordFile())->Arguments, QStringList{QStringLiteral("plain")});
    EXPECT_EQ(form.ToolCommands().RedirectProcessId(), pid) << "the captured tool goes on";
    EXPECT_FALSE(ProcessGone(pid));

    // Closing the window ends the capture before close returns: the process is already gone,
    // nothing is running, and the log's last line tells that the user stopped it.
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_FALSE(form.BuildCommands().RedirectRunning());
    EXPECT_EQ(ListLines(Log()).last(), QStringLiteral("ユーザーがリダイレクトを中止しました。"));
}

TEST_F(Tools, ToolThatCannotStartIsToldInTheLog)
{
    // The same absent program once plain and once with Redirect; each failure adds one log line
    // naming the path, and no capture is left running.
    Form(ToolLine(QStringLiteral("gone"), dir.filePath(QStringLiteral("missing tool")), {}, {}, "0000") +
         ToolLine(QStringLiteral("gone2"), dir.filePath(QStringLiteral("missing tool")), {}, {}, "0100"));
    RunTool(0);
    RunTool(1);
    const QStringList lines = ListLines(Log());
    ASSERT_EQ(lines.size(), 2);
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(u"を起動できません") && line.contains(u"missing tool")) << line.toStdString();
    EXPECT_FALSE(shell->Form().BuildCommands().RedirectRunning());
}

TEST_F(Tools, StoredShortcutsFollowEveryRebuild)
{
    // [HotKey] keys are the caption followed by a category in parentheses; Dup asks for the key
    // the tool already holds and Save asks for F2, and both are expected to end up without a
    // shortcut.
    TMainForm &form = Form(ToolLine(QStringLiteral("A&B"), Recorder(), {}, {}, "0000"),
                           "[HotKey]\nA&B(ユーザーツール)=Ctrl+Shift+K\nLib(ユーザーヘルプ)=Ctrl+Shift+L\n"
                           "Dup(ユーザーヘルプ)=Ctrl+Shift+K\nSave(ユーザーヘルプ)=F2\n",
                           "Lib\t/nowhere/lib.chm\t1\t\nDup\t/x\t0\t\nSave\t/x\t0\t\n");
    ASSERT_EQ(ToolMenu()->actions().size(), 1);
    // An ampersand in a caption is doubled so that it shows as itself instead of marking an
    // accelerator.
    EXPECT_EQ(ToolMenu()->actions()[0]->text(), QStringLiteral("A&&B"));
    EXPECT_EQ(ToolMenu()->actions()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    QMenu *helpMenu = form.HelpCommands().Menu();
    ASSERT_EQ(helpMenu->actions().size(), 3);
    EXPECT_EQ(helpMenu->actions()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));

    // After the list dialog's OK the entries are made anew, with their shortcuts.
    TModalAnswers answers;
    // The custom help list is closed with OK and no change, which still makes the help entries
    // anew.
    answers.Then([](QWidget *modal) {
        auto *form = qobject_cast<TCustomHelpForm *>(modal);
        ASSERT_NE(form, nullptr);
        form->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    RunCommand(form, "aaGaibu");
    ASSERT_EQ(helpMenu->actions().size(), 3);
    EXPECT_EQ(helpMenu->actions()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    // A key a tool or a command holds is not given again: it would be dead for both.
    EXPECT_TRUE(helpMenu->actions()[1]->shortcut().isEmpty());
    EXPECT_TRUE(helpMenu->actions()[2]->shortcut().isEmpty());
    // The entry is added to the window's own actions too, so its shortcut works even when the menu
    // bar is hidden.
    EXPECT_TRUE(form.actions().contains(helpMenu->actions()[0])) << "the shortcut works without the menu bar";

    // A key pressed on the window starts the tool.
    form.activateWindow();
    // The key reaches the window's shortcuts only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(WaitLong([&] { return ReadRecord(RecordFile()).has_value(); }));
}

TEST_F(Tools, ProgramListStartsThroughWineAndAMissingTerminalIsTold)
{
    // Wine names the recorder, so the program list command's run through Wine is recorded with the
    // arguments it passes.
    TMainForm &form = Form({}, "[InnoSetup]\nWine=" + QFile::encodeName(Recorder()) + "\n");
    RunCommand(form, "aaAddRemoveProgram");
    ASSERT_TRUE(WaitLong([&] { return ReadRecord(RecordFile()).has_value(); }));
    EXPECT_EQ(ReadRecord(RecordFile())->Arguments, (QStringList{QStringLiteral("control"), QStringLiteral("appwiz.cpl")}));

    const QByteArray path = qgetenv("PATH");
    // PATH holds only the empty temporary folder, so no terminal program can be found.
    qputenv("PATH", QFile::encodeName(dir.path()));
    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Ok));
    RunCommand(form, "aaCMD");
    // PATH is put back before any assertion, so a failing check cannot leave it changed for later
    // tests.
    qputenv("PATH", path);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_TRUE(answers.Seen()[0].Text.contains(u"x-terminal-emulator")) << answers.Seen()[0].Text.toStdString();
}

// ---- the dialogs ----------------------------------------------------------------------

// The enabled states of edit, delete, up and down as "1010".
std::string ListButtons(QWidget *form)
{
    // Order is edit, delete, up, down with '1' for enabled, so "1101" is the top row chosen, where
    // only up is off.
    std::string states;
    for (const char *name : {"EditButton", "DeleteButton", "UpButton", "DownButton"})
        states += Button(form, name)->isEnabled() ? '1' : '0';
    return states;
}

TEST(ToolDialogs, ListEditsMovesAndWritesOnlyOnOk)
{
    TShellFixture shell;
    const QString file = shell.SettingFolder() + QStringLiteral("/UserTool.ini");
    const QByteArray stored = ToolLine(QStringLiteral("one"), QStringLiteral("/bin/one"), {}, {}, "0000") +
                              ToolLine(QStringLiteral("two"), QStringLiteral("/bin/two"), {}, {}, "1000") +
                              ToolLine(QStringLiteral("three"), QStringLiteral("/bin/three"), {}, {}, "0100");
    WriteBytes(file, stored);

    TUserToolForm form(shell.SettingFolder().toStdString());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ユーザーツール"));
    QListWidget *list = form.List();
    EXPECT_EQ(ListLines(list), (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    EXPECT_EQ(ListButtons(&form), "0000");
    // A current row without a selection (as the focus gives one) is no chosen entry.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(ListButtons(&form), "0000");
    list->setCurrentRow(0);
    EXPECT_EQ(ListButtons(&form), "1101");
    Button(&form, "DownButton")->click();
    EXPECT_EQ(ListLines(list), (QStringList{QStringLiteral("two"), QStringLiteral("one"), QStringLiteral("three")}));
    EXPECT_EQ(list->currentRow(), 1);
    Button(&form, "DownButton")->click();
    EXPECT_EQ(list->currentRow(), 2);
    // The chosen entry has moved down twice and is now last, so down is off and up is on.
    EXPECT_EQ(ListButtons(&form), "1110");
    Button(&form, "UpButton")->click();
    EXPECT_EQ(list->currentRow(), 1);

    // A double click edits the entry; the new name shows at once.
    TModalAnswers answers;
    answers.Then([](QWidget *modal) {
        auto *edit = qobject_cast<TAddToolForm *>(modal);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->NameEdit()->text(), QStringLiteral("one"));
        edit->NameEdit()->setText(QStringLiteral("一"));
        edit->OkButton()->click();
    });
    // A single click first selects the row, so the double click opens the edit dialog for that
    // entry.
    const QRect rect = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // Left() is zero only when every queued answer was used, so the edit dialog did appear.
    ASSERT_EQ(answers.Left(), 0u);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("一"));

    answers.Then([](QWidget *modal) {
        auto *add = qobject_cast<TAddToolForm *>(modal);
        ASSERT_NE(add, nullptr);
        EXPECT_TRUE(add->NameEdit()->text().isEmpty());
        add->NameEdit()->setText(QStringLiteral("four"));
        add->PathEdit()->setText(QStringLiteral("/bin/four"));
        add->ParametersEdit()->setText(QStringLiteral("\"$ActivePath$\""));
        add->OkButton()->click();
    });
    Button(&form, "AddButton")->click();
    // A new entry goes to the end of the list and becomes the current row.
    EXPECT_EQ(list->currentRow(), 3);
    list->setCurrentRow(2);
    Button(&form, "DeleteButton")->click(); // "three", without a question
    EXPECT_EQ(ListLines(list), (QStringList{QStringLiteral("two"), QStringLiteral("一"), QStringLiteral("four")}));
    EXPECT_EQ(ReadBytes(file), stored) << "nothing is written before OK";

    Button(&form, "OKButton")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // OK writes the list in its shown order; the renamed entry keeps its path and each entry keeps
    // its flags, such as Shell on "two".
    EXPECT_EQ(ReadBytes(file), ToolLine(QStringLiteral("two"), QStringLiteral("/bin/two"), {}, {}, "1000") +
                                   ToolLine(QStringLiteral("一"), QStringLiteral("/bin/one"), {}, {}, "0000") +
                                   ToolLine(QStringLiteral("four"), QStringLiteral("/bin/four"),
                                            QStringLiteral("\"$ActivePath$\""), {}, "0000"));
}

TEST(ToolDialogs, ToolMenuFollowsTheListAfterOkOnly)
{
    TShellFixture shell;
    TMainForm &form = shell.Form();
    QMenu *menu = form.ToolCommands().Menu();
    EXPECT_TRUE(menu->actions().isEmpty()) << "no UserTool.ini";
    for (const bool ok : {false, true}) {
        TModalAnswers answers;
        answers.Then([ok](QWidget *modal) {
            auto *list = qobject_cast<TUserToolForm *>(modal);
            ASSERT_NE(list, nullptr);
            // After this answer returns, so that the next modal dialog gets the next answer.
            QTimer::singleShot(0, list, [list, ok] {
                // The entry is added in both rounds, before OK or Cancel; only OK carries it to
                // the tool menu.
                Button(list, "AddButton")->click();
                Button(list, ok ? "OKButton" : "CancelButton")->click();
            });
        });
        answers.Then([](QWidget *modal) {
            auto *add = qobject_cast<TAddToolForm *>(modal);
            ASSERT_NE(add, nullptr);
            add->NameEdit()->setText(QStringLiteral("new"));
            add->PathEdit()->setText(QStringLiteral("/bin/new"));
            add->OkButton()->click();
        });
        RunCommand(form, "aaUseTool");
        EXPECT_EQ(answers.Left(), 0u);
        // After Cancel the menu stays empty; after OK it holds the one new entry.
        EXPECT_EQ(menu->actions().size(), ok ? 1 : 0);
    }
    EXPECT_EQ(menu->actions().value(0)->text(), QStringLiteral("new"));
}

TEST(ToolDialogs, AddToolNeedsNameAndPathAndOffersMacrosAndPickers)
{
    TAddToolForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ツールの追加"));
    // OK needs both a name and a path; clearing either one turns it off again.
    EXPECT_FALSE(form.OkButton()->isEnabled());
    QTest::keyClicks(form.NameEdit(), QStringLiteral("n"));
    EXPECT_FALSE(form.OkButton()->isEnabled());
    QTest::keyClicks(form.PathEdit(), QStringLiteral("p"));
    EXPECT_TRUE(form.OkButton()->isEnabled());
    form.NameEdit()->clear();
    EXPECT_FALSE(form.OkButton()->isEnabled());

    // Each field's macro menu: nine entries, inserted at the caret over the selection.
    auto *button = form.findChild<QToolButton *>(QStringLiteral("ParametersMacroButton"));
    ASSERT_NE(button, nullptr);
    QMenu *menu = button->menu();
    QStringList captions;
    for (QAction *action : menu->actions())
        captions.append(action->text());
    EXPECT_EQ(captions.size(), 9);
    EXPECT_EQ(captions.first(), QStringLiteral("$ActivePath$ - 現在編集中のファイルパス"));
    EXPECT_EQ(captions.last(), QStringLiteral("$Row$ - カーソル行"));
    form.ParametersEdit()->setText(QStringLiteral("-a XX -b"));
    // Selects "XX" (start 3, length 2), which the eighth entry, $Col$, replaces.
    form.ParametersEdit()->setSelection(3, 2);
    menu->actions()[7]->trigger();
    EXPECT_EQ(form.ParametersEdit()->text(), QStringLiteral("-a $Col$ -b"));
    form.ParametersEdit()->setCursorPosition(0);
    // With no selection the macro goes in at the caret, here before all the text.
    menu->actions()[1]->trigger();
    EXPECT_EQ(form.ParametersEdit()->text(), QStringLiteral("$ActiveFol$-a $Col$ -b"));
    form.FolderEdit()->clear();
    // The folder field's own menu, whose fifth entry is $ActiveSetupFol$; it changes only the
    // folder field.
    form.findChild<QToolButton *>(QStringLiteral("FolderMacroButton"))->menu()->actions()[4]->trigger();
    EXPECT_EQ(form.FolderEdit()->text(), QStringLiteral("$ActiveSetupFol$"));
    EXPECT_EQ(form.ParametersEdit()->text(), QStringLiteral("$ActiveFol$-a $Col$ -b")) << "only its own field";

    // The folder picker starts at the field's text and fills it.
    QTemporaryDir dir;
    const QString start = dir.filePath(QStringLiteral("開始"));
    const QString chosen = dir.filePath(QStringLiteral("選択"));
    QDir().mkpath(start);
    QDir().mkpath(chosen);
    form.FolderEdit()->setText(start);
    TModalAnswers answers;
    QString title, startedAt;
    // The answer notes the title and the folder the picker opened at, then accepts another folder,
    // which must land in the field.
    answers.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        startedAt = dialog->directory().absolutePath();
        dialog->setDirectory(chosen);
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    form.findChild<QToolButton *>(QStringLiteral("FolderPickButton"))->click();
    EXPECT_EQ(title, QStringLiteral("ディレクトリの選択"));
    EXPECT_EQ(startedAt, start);
    EXPECT_EQ(form.FolderEdit()->text(), chosen);

    const TToolObject tool{"名前", "/bin/x", "-p", "/w", true, false, true, false};
    // SetTool then Tool gives back all eight fields unchanged.
    form.SetTool(tool);
    EXPECT_EQ(form.Tool(), tool);
}

TEST(ToolDialogs, AddHelpKindsActAsOneChoiceAndOkNeedsAnExistingFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lib.chm"));
    WriteBytes(file, "x");
    TAddHelpForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ヘルプの追加"));
    EXPECT_TRUE(form.KindBox(0)->isChecked());
    EXPECT_EQ(form.KindBox(1)->text(), QStringLiteral("HTMLHelpAPI(キーワード検索可能)"));
    // The three kind boxes act as one choice, the first chosen by default; space on the third
    // moves the choice there.
    QTest::keyClick(form.KindBox(2), Qt::Key_Space);
    EXPECT_EQ(std::vector<bool>({form.KindBox(0)->isChecked(), form.KindBox(1)->isChecked(), form.KindBox(2)->isChecked()}),
              std::vector<bool>({false, false, true}));
    // Space on the box already chosen does not clear it.
    QTest::keyClick(form.KindBox(2), Qt::Key_Space);
    EXPECT_TRUE(form.KindBox(2)->isChecked()) << "one of the three stays chosen";

    EXPECT_FALSE(form.OkButton()->isEnabled());
    form.NameEdit()->setText(QStringLiteral("Lib"));
    // OK needs a name and a path to an existing file; a path to nothing and a path to a folder
    // both keep it off.
    form.PathEdit()->setText(file + u'x');
    EXPECT_FALSE(form.OkButton()->isEnabled()) << "no such file";
    form.PathEdit()->setText(dir.path());
    EXPECT_FALSE(form.OkButton()->isEnabled()) << "a folder";
    form.PathEdit()->setText(file);
    EXPECT_TRUE(form.OkButton()->isEnabled());
    // The kind is the index of the chosen box, here 2.
    EXPECT_EQ(form.Help(), (TCustomHelp{"Lib", file.toStdString(), 2}));

    // SetHelp checks the box of the given kind and clears the others.
    form.SetHelp({"n", file.toStdString(), 1});
    EXPECT_TRUE(form.KindBox(1)->isChecked());
    EXPECT_FALSE(form.KindBox(2)->isChecked());
}

TEST(ToolDialogs, HelpListReadsAndWritesUserHelpIni)
{
    TShellFixture shell;
    QTemporaryDir dir;
    const QString chm = dir.filePath(QStringLiteral("b.chm"));
    WriteBytes(chm, "x");
    const QString file = shell.SettingFolder() + QStringLiteral("/UserHelp.ini");
    // A kind that is not a number is read as 0 and written back as 0.
    WriteBytes(file, "A\t/h/a.hlp\tx\t\n");
    TCustomHelpForm form(shell.SettingFolder().toStdString());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("カスタムヘルプの追加"));
    EXPECT_EQ(ListLines(form.List()), QStringList{QStringLiteral("A")});
    TModalAnswers answers;
    answers.Then([&](QWidget *modal) {
        auto *add = qobject_cast<TAddHelpForm *>(modal);
        ASSERT_NE(add, nullptr);
        add->NameEdit()->setText(QStringLiteral("B"));
        add->PathEdit()->setText(chm);
        add->KindBox(1)->click();
        add->OkButton()->click();
    });
    Button(&form, "AddButton")->click();
    Button(&form, "OKButton")->click();
    // Each line is name, path and kind, each followed by a tab; the new entry comes after the
    // stored one.
    EXPECT_EQ(ReadBytes(file), "A\t/h/a.hlp\t0\t\nB\t" + chm.toUtf8() + "\t1\t\n");
}

// ---- help ---------------------------------------------------------------------------

class Help : public Tools
{
protected:
    // A compiler folder, with ISetup.chm when help is true.
    TMainForm &HelpForm(bool help)
    {
        // The compiler path points at ISCC.exe in this folder, a file never created; the help file
        // is looked for beside it.
        const QString inno = dir.filePath(QStringLiteral("inno"));
        QDir().mkpath(inno);
        if (help)
            WriteBytes(inno + QStringLiteral("/ISetup.chm"), "chm");
        return Form({}, "[InnoSetup]\nISCC=" + QFile::encodeName(inno) + "/ISCC.exe\n");
    }
    // The status bar's hint panel, where the keyword of the last lookup is shown.
    QString Hint() { return shell->Form().StatusPanels()->HintPanel()->text(); }
};

TEST_F(Help, InnoSetupHelpIsEnabledOnlyWithItsFile)
{
    TMainForm &form = HelpForm(false);
    const char *const names[] = {"aaISSHelp", "aaHelp", "aaGaibu", "aaSakusya", "aaUseTool", "aaCMD"};
    // Enabled states in the order of names, '1' for enabled; only the two help commands depend on
    // files.
    EXPECT_EQ(EnabledStates(form, names), "001111") << "no ISetup file, no Tessarin.chm beside the tests";
    // A file written after the window opened is still found when the states are next read, and the
    // .hlp file is the one then opened.
    WriteBytes(dir.filePath(QStringLiteral("inno/ISetup.hlp")), "hlp");
    EXPECT_EQ(EnabledStates(form, names), "101111");
    RunCommand(form, "aaISSHelp");
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("inno/ISetup.hlp")))});
}

TEST_F(Help, KeywordFollowsThePageAndNothingShowsOnTheTessarinPage)
{
    TMainForm &form = HelpForm(true);
    const QUrl chm = QUrl::fromLocalFile(dir.filePath(QStringLiteral("inno/ISetup.chm")));
    RunCommand(form, "aaISSHelp"); // no document: the help opens without a keyword
    EXPECT_EQ(opened, QList<QUrl>{chm});
    EXPECT_FALSE(Hint().contains(u"ヘルプのキーワード"));

    TEditor *editor = form.OpenDocument(shell->Write(QStringLiteral("k.iss"), "[Setup]\r\nAppName=Word\r\n"));
    editor->SynEdit1()->setSelection(1, 8, 1, 12);
    opened.clear();
    RunCommand(form, "aaISSHelp");
    EXPECT_EQ(Hint(), QStringLiteral("ヘルプのキーワード: Word"));
    EXPECT_EQ(opened.size(), 1);

    const std::pair<int, const char *> pages[] = {{1, "setup"},           {6, "Files"},        {9, "Installdelete"},
                                                  {10, "UnInstalldelete"}, {13, "CustomMessages"}, {17, "UninstallRun"}};
    for (const auto &[kind, keyword] : pages) {
        // On a section page the keyword comes from the kind of section, not from the selection,
        // and each lookup opens the help once.
        editor->ShowSectionPage(kind);
        ASSERT_EQ(editor->SectionKind(), kind);
        RunCommand(form, "aaISSHelp");
        EXPECT_EQ(Hint(), QStringLiteral("ヘルプのキーワード: ") + QLatin1String(keyword)) << kind;
    }
    EXPECT_EQ(opened.size(), 1 + static_cast<qsizetype>(std::size(pages)));

    // Kind 18 is the [Tessarin] page: neither F1 nor the command opens anything there, and the
    // hint stays empty.
    editor->ShowSectionPage(18);
    ASSERT_EQ(editor->SectionKind(), 18);
    form.StatusPanels()->SetHint({});
    QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor, Qt::Key_F1);
    form.Commands().Action(QStringLiteral("aaISSHelp"))->trigger();
    EXPECT_EQ(opened.size(), 1 + static_cast<qsizetype>(std::size(pages))) << "no help on the [Tessarin] page";
    EXPECT_TRUE(Hint().isEmpty());

    // The whole table.
    for (int kind = 1; kind <= 17; ++kind)
        EXPECT_TRUE(InnoSetupHelpKeyword(kind, QStringLiteral("sel")).has_value()) << kind;
    // Kind 0 passes the selection through; 11 and 15 give a word even with no selection; 18 gives
    // no keyword at all.
    EXPECT_EQ(InnoSetupHelpKeyword(0, QStringLiteral("sel")), QStringLiteral("sel"));
    EXPECT_EQ(InnoSetupHelpKeyword(11, {}), QStringLiteral("languages"));
    EXPECT_EQ(InnoSetupHelpKeyword(15, {}), QStringLiteral("registry"));
    EXPECT_EQ(InnoSetupHelpKeyword(18, QStringLiteral("sel")), std::nullopt);
}

TEST_F(Help, UserHelpOpensItsFileAndShowsTheSelectionAsItsKeyword)
{
    // Kind 1 looks the selection up; kind 2 opens its file as it is.
    TMainForm &form = Form({}, {}, "Idx\t/h/lib.chm\t1\t\nDoc\t/h/説明.pdf\t2\t\n");
    QMenu *menu = form.HelpCommands().Menu();
    ASSERT_EQ(menu->actions().size(), 2);
    // The status tip of each entry shows its path.
    EXPECT_EQ(menu->actions()[1]->statusTip(), QStringLiteral("/h/説明.pdf"));
    menu->actions()[0]->trigger(); // no document: the file opens, no keyword
    EXPECT_FALSE(Hint().contains(u"ヘルプのキーワード"));

    TEditor *editor = form.OpenDocument(shell->Write(QStringLiteral("k.iss"), "Flags: ignoreversion\r\n"));
    // Columns 7 to 20 of the only line select ignoreversion.
    editor->SynEdit1()->setSelection(0, 7, 0, 20);
    menu->actions()[0]->trigger();
    EXPECT_EQ(Hint(), QStringLiteral("ヘルプのキーワード: ignoreversion"));
    form.StatusPanels()->SetHint({});
    menu->actions()[1]->trigger(); // opened as it is: no lookup
    EXPECT_TRUE(Hint().isEmpty());
    // The first file is opened once without and once with a keyword, the PDF once.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/h/lib.chm")), QUrl::fromLocalFile(QStringLiteral("/h/lib.chm")),
                                   QUrl::fromLocalFile(QStringLiteral("/h/説明.pdf"))}));

    // aaSakusya opens the project page through the same opener.
    RunCommand(form, "aaSakusya");
    EXPECT_EQ(opened.last(), QUrl(QString::fromLatin1(ProjectPageUrl)));
}


} // namespace
