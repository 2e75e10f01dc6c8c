// Building, running and the wizard against the stand-in Inno Setup installation: the log a
// build leaves, its post-build steps, stopping it, the IDE calls and the command states.
#include "shelltestutil.h"

#include "buildcontroller.h"
#include "buildmessages.h"
#include "cmdrunform.h"
#include "editor.h"
#include "outputcapture.h"
#include "outputpanel.h"
#include "standininstallation.h"
#include "tempfile.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <Qsci/qsciscintilla.h>

#include <csignal>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <filesystem>

#include <gtest/gtest.h>

#include <fstream>

#include "runprocess.h"

namespace fs = std::filesystem;

namespace {

// Lets the event loop run until condition holds or 20 seconds have gone.
template <typename Condition>
bool WaitLong(Condition condition)
{
    // 2000 rounds of 10 ms make the 20 seconds; the condition is checked once more after the loop
    // so a success in the last round still counts.
    for (int i = 0; i < 2000 && !condition(); ++i)
        QTest::qWait(10);
    return condition();
}

QStringList ListLines(const QListWidget *list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text());
    return lines;
}

QString Q(const fs::path &path) { return QString::fromStdString(path.string()); }

// kill with signal 0 sends nothing and only checks whether the process can be signalled, so
// non-zero means it is gone; a pid of 0 or below counts as not gone, since kill would then address
// a process group.
bool ProcessGone(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0; }

// Sees the main window hidden.
struct THideWatch : QObject
{
    bool Hidden = false;
    // Hidden stays true once any Hide event has passed; returning false lets every event through
    // to the window.
    bool eventFilter(QObject *, QEvent *event) override
    {
        Hidden = Hidden || event->type() == QEvent::Hide;
        return false;
    }
};

// Environment variables of the stand-in for one test.
class TScopedEnv
{
public:
    // Unsets every name Set recorded when the fixture that owns this object is destroyed, so these
    // variables do not leak into later tests.
    ~TScopedEnv()
    {
        for (const QByteArray &name : m_names)
            qunsetenv(name.constData());
    }
    void Set(const char *name, const QByteArray &value)
    {
        qputenv(name, value);
        m_names.append(name);
    }

private:
    QList<QByteArray> m_names;
};

// A main window whose settings name the stand-in compilers, a project folder and the log
// the stand-ins record their calls in.
class Build : public ::testing::Test
{
protected:
    // The log path is in the environment before any window exists, so every program the build
    // starts inherits it.
    void SetUp() override
    {
        env.Set("TESSARIN_STANDIN_LOG", QFile::encodeName(Q(LogFile())));
        fs::create_directories(Project());
    }

    fs::path Root() const { return fs::path(dir.path().toStdString()); }
    fs::path LogFile() const { return Root() / "calls.log"; }
    fs::path Project() const { return Root() / "project"; }

    // The window, made at the first call with these lines added to the sections
    // [Tessarin] and [InnoSetup] of Setting.ini, and ISCC or Compile32 in place of the
    // stand-in's.
    TMainForm &Form(const QByteArray &tessarin = {}, const QByteArray &innoSetup = {}, const QByteArray &iscc = {},
                    const QByteArray &compile32 = {})
    {
        // Settings are read only when the window is made; later arguments are ignored until shell
        // is reset, as MissingOrUnstartableCompilerSaysWhyAndRunsNoStep does per case.
        if (!shell) {
            // The installation is laid out once per fixture and kept across resets of shell.
            if (installation.Folder.empty())
                installation = LayOutStandInInstallation(Root() / "inno");
            // An empty iscc or compile32 falls back to the installation's own program; Wine always
            // comes from the installation, and the innoSetup lines follow it.
            const QByteArray ini = "[Tessarin]\nNoEditCheck=1\n" + tessarin + "[InnoSetup]\nISCC=" +
                                   (iscc.isEmpty() ? QFile::encodeName(Q(installation.Iscc)) : iscc) +
                                   "\nCompile32=" +
                                   (compile32.isEmpty() ? QFile::encodeName(Q(installation.Compil32)) : compile32) +
                                   "\nWine=" + QFile::encodeName(Q(installation.Wine)) + "\n" + innoSetup;
            shell = std::make_unique<TShellFixture>(ini);
        }
        return shell->Form();
    }
    TBuildController &Controller() { return Form().BuildCommands(); }
    QListWidget *Log() { return Form().OutputPanel()->LogList(); }

    QString WriteScript(const QByteArray &text, const char *name = "app.iss")
    {
        const QString path = Q(Project() / name);
        WriteBytes(path, text);
        return path;
    }

    // Builds the active document and waits for the build to end.
    void BuildAndWait()
    {
        // aaBuild starts the compiler and returns at once; the wait polls BuildRunning for up to
        // 20 seconds and fails the test if the build never ends.
        RunCommand(Form(), "aaBuild");
        ASSERT_TRUE(WaitLong([this] { return !Controller().BuildRunning(); }));
    }

    std::vector<TStandInCall> Calls() const { return ReadStandInCalls(LogFile()); }

    QTemporaryDir dir;
    TScopedEnv env;
    TStandInInstallation installation;
    std::unique_ptr<TShellFixture> shell;
};

// OutputDir=out and OutputBaseFilename=mysetup put the setup program at project/out/mysetup.exe,
// and Deploy=deployed under [Tessarin] is where the tests expect it copied.
const QByteArray DeployScript = "[Setup]\r\nAppName=App\r\nOutputDir=out\r\nOutputBaseFilename=mysetup\r\n"
                                "[Tessarin]\r\nDeploy=deployed\r\n";

TEST_F(Build, SuccessShowsTheOutputThenDeploysIntoANewOutputDir)
{
    const QString script = WriteScript(DeployScript);
    const QByteArray before = ReadBytes(script);
    fs::create_directories(Project() / "deployed");
    TEditor *editor = Form().OpenDocument(script);
    BuildAndWait();

    const QStringList lines = ListLines(Log());
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), QStringLiteral("Stand-in compiler of Tessarin's tests"));
    EXPECT_TRUE(lines.contains(Q(Project() / "out" / "mysetup.exe"))) << lines.join(u'\n').toStdString();
    // The success line is second to last because the deploy step writes its own line after it.
    const qsizetype success = lines.indexOf(QString::fromUtf8(BuildSuccessLine));
    ASSERT_GE(success, 0);
    EXPECT_EQ(success, lines.size() - 2) << "the deploy line follows the success line";
    // The output folder did not exist before the build; the setup program is where it went.
    EXPECT_EQ(Controller().SetupExeName(editor), Q(Project() / "out" / "mysetup.exe"));
    EXPECT_TRUE(fs::is_regular_file(Project() / "deployed" / "mysetup.exe"));

    // The compiler read a temporary copy beside the script; the document and its file are
    // as they were.
    const std::vector<TStandInCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_GE(calls[0].size(), 2u);
    // Each recorded call lists the program name first and then its arguments, here the script path
    // it was given.
    EXPECT_EQ(calls[0][0], "ISCC");
    EXPECT_EQ(fs::path(calls[0][1]).parent_path(), Project());
    // A different file name in the project folder shows that a temporary copy was compiled, and
    // TempScripts still lists that copy after the build.
    EXPECT_NE(fs::path(calls[0][1]).filename(), "app.iss");
    EXPECT_EQ(Controller().TempScripts(), QStringList{QString::fromStdString(calls[0][1])});
    EXPECT_EQ(ReadBytes(QString::fromStdString(calls[0][1])), before);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->FileName(), script);
    EXPECT_EQ(ReadBytes(script), before);
    // EnabledStates gives one character per name, in order, 1 for enabled: after a successful
    // build, Run, RunCMD and Build are all on.
    EXPECT_EQ(EnabledStates(Form(), std::array{"aaRun", "aaRunCMD", "aaBuild"}), "111");
}

// Each RovIdurEdeDeploy target is packed after the build, named after the document's own file
// (not the temporary copy the compiler read), a relative target beside the script.
TEST_F(Build, SuccessPacksEachZipTarget)
{
    // One target is an absolute path in another folder; first.zip is relative and so lands in the
    // project folder beside the script.
    const fs::path second = Root() / "zips" / "second.zip";
    fs::create_directories(second.parent_path());
    std::ofstream(Project() / "readme.md") << "readme";
    const QString script = WriteScript("[Setup]\r\nAppName=App\r\n[Files]\r\nSource: readme.md; DestDir: {app}\r\n"
                                       "Source: gone.txt; DestDir: {app}\r\n[Tessarin]\r\nRovIdurEde=yes\r\n"
                                       "RovIdurEdeDeploy=first.zip\r\nRovIdurEdeDeploy=" +
                                       QByteArray::fromStdString(second.string()) + "\r\n");
    Form().OpenDocument(script);
    BuildAndWait();
    const QStringList lines = ListLines(Log());
    // gone.txt does not exist, so each of the two zip targets reports its copy failure once: two
    // lines.
    EXPECT_EQ(lines.count(QStringLiteral("コピー失敗: gone.txt")), 2) << lines.join(u'\n').toStdString();
    for (const fs::path &zip : {Project() / "first.zip", second}) {
        // unzip -Z1 lists one name per line; app/ comes from the {app} DestDir, and the missing
        // file is absent from both archives.
        const auto listing = RunProcess({"unzip", "-Z1", zip.string()});
        EXPECT_EQ(listing.out, "app/\napp/readme.md\n") << zip;
    }
}

TEST_F(Build, FailureBeepsNoStepRunsAndStandardErrorIsShown)
{
    // Exit code 2 makes the build fail; the standard-error line must still reach the log, followed
    // by the failure line.
    env.Set("TESSARIN_STANDIN_EXIT", "2");
    env.Set("TESSARIN_STANDIN_STDERR", "Warning: 警告の行");
    fs::create_directories(Project() / "deployed");
    Form().OpenDocument(WriteScript(DeployScript));
    BuildAndWait();

    const QStringList lines = ListLines(Log());
    EXPECT_TRUE(lines.contains(QStringLiteral("Warning: 警告の行"))) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.last(), QString::fromUtf8(BuildFailureLine));
    // An empty deployed folder shows the deploy step did not run after the failure.
    EXPECT_TRUE(fs::is_empty(Project() / "deployed"));
}

TEST_F(Build, SilentCompilerLeavesOnlyTheSuccessLine)
{
    // With no compiler output, the log holds nothing but the success line.
    env.Set("TESSARIN_STANDIN_OUTPUT", "silent");
    Form().OpenDocument(WriteScript("[Setup]\r\nAppName=App\r\n"));
    BuildAndWait();
    EXPECT_EQ(ListLines(Log()), QStringList{QString::fromUtf8(BuildSuccessLine)});
}

TEST_F(Build, Cp932LineCutBetweenReadsComesOutWhole)
{
    // In this mode a line is split between reads of the output; it must still decode to one whole
    // line.
    env.Set("TESSARIN_STANDIN_OUTPUT", "cp932");
    Form().OpenDocument(WriteScript("[Setup]\r\nAppName=App\r\n"));
    BuildAndWait();
    EXPECT_TRUE(ListLines(Log()).contains(QStringLiteral("圧縮しています: 日本語のファイル.txt")))
        << ListLines(Log()).join(u'\n').toStdString();
}

TEST_F(Build, StopEndsTheCompilerAndRunsNoStep)
{
    // A 20-second pause keeps the compiler running while the test stops it.
    env.Set("TESSARIN_STANDIN_SLEEP_MS", "20000");
    fs::create_directories(Project() / "deployed");
    Form().OpenDocument(WriteScript(DeployScript));
    RunCommand(Form(), "aaBuild");
    ASSERT_TRUE(Controller().BuildRunning());
    // The first progress line is printed before the pause.
    ASSERT_TRUE(WaitLong([this] { return Log()->count() > 0 && Log()->item(0)->text().startsWith(u"Stand-in"); }));
    // The process id is read while the build runs so the test can check afterwards that the
    // process has ended.
    const qint64 pid = Controller().CompilerProcessId();
    RunCommand(Form(), "aaStopBuild");

    // Stopping acts at once: right after the command the build is over and the process gone.
    EXPECT_FALSE(Controller().BuildRunning());
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_EQ(ListLines(Log()).last(), QString::fromUtf8(BuildStoppedLine));
    // After 200 more ms the last line is still the stopped line, so no late output or post-build
    // step followed.
    QTest::qWait(200);
    EXPECT_EQ(ListLines(Log()).last(), QString::fromUtf8(BuildStoppedLine));
    EXPECT_TRUE(fs::is_empty(Project() / "deployed"));
}

TEST_F(Build, ClosingDuringABuildEndsTheCompilerAndDeletesTheTemporaryScripts)
{
    env.Set("TESSARIN_STANDIN_SLEEP_MS", "20000");
    Form().OpenDocument(WriteScript("[Setup]\r\nAppName=App\r\n"));
    RunCommand(Form(), "aaBuild");
    ASSERT_TRUE(Controller().BuildRunning());
    const qint64 pid = Controller().CompilerProcessId();
    const QStringList temporary = Controller().TempScripts();
    ASSERT_EQ(temporary.size(), 1);
    ASSERT_TRUE(QFileInfo::exists(temporary[0]));

    // close returns true while a build runs; by then the compiler has ended, its temporary script
    // is deleted and the log ends with the stopped line.
    EXPECT_TRUE(Form().close());
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_FALSE(QFileInfo::exists(temporary[0]));
    EXPECT_TRUE(Controller().TempScripts().isEmpty());
    EXPECT_EQ(ListLines(Log()).last(), QString::fromUtf8(BuildStoppedLine));
}

TEST_F(Build, UntitledDocumentIsBuiltFromTheTemporaryFolder)
{
    // TMPDIR points into the test's root, so the temporary copy of an untitled document is written
    // there.
    env.Set("TMPDIR", QFile::encodeName(Q(Root() / "tmp")));
    fs::create_directories(Root() / "tmp");
    RunCommand(Form(), "aaNewFile");
    TEditor *editor = Form().ActiveEditor();
    editor->SynEdit1()->setText(QStringLiteral("[Setup]\nAppName=App\n"));
    BuildAndWait();

    EXPECT_EQ(ListLines(Log()).last(), QString::fromUtf8(BuildSuccessLine));
    const std::vector<TStandInCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(fs::path(calls[0][1]).parent_path(), Root() / "tmp");
    // Without OutputDir or OutputBaseFilename, the setup program is Output/setup.exe beside the
    // temporary copy.
    EXPECT_EQ(Controller().SetupExeName(editor), Q(Root() / "tmp" / "Output" / "setup.exe"));
    EXPECT_TRUE(QFileInfo(Controller().SetupExeName(editor)).isFile());
    EXPECT_TRUE(editor->FileName().isEmpty());
}

TEST_F(Build, Compil32BuildWaitsThenRunsThePostBuildSteps)
{
    fs::create_directories(Project() / "deployed");
    const QString script = WriteScript(DeployScript);
    // NoTmpCmp=1 makes the build use the script itself, and CompileCompile32=1 builds through
    // Compil32 with /cc, as the recorded call shows.
    TEditor *editor = Form("NoTmpCmp=1\n", "CompileCompile32=1\n").OpenDocument(script);
    // Before the build in this mode, aaBuild is on and aaStopBuild is off.
    EXPECT_EQ(EnabledStates(Form(), std::array{"aaBuild", "aaStopBuild"}), "10");
    BuildAndWait();

    const std::vector<TStandInCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (TStandInCall{"Compil32", "/cc", script.toStdString()}));
    EXPECT_EQ(Controller().SetupExeName(editor), Q(Project() / "out" / "mysetup.exe"));
    EXPECT_TRUE(fs::is_regular_file(Project() / "deployed" / "mysetup.exe"));
    // The IDE shows its own output; the log holds the post-build step only.
    EXPECT_EQ(Log()->count(), 1);
}

TEST_F(Build, MissingOrUnstartableCompilerSaysWhyAndRunsNoStep)
{
    struct TCase
    {
        const char *Name;
        QByteArray InnoSetup, Iscc, Compile32;
        QString Expected;
    };
    // A file holding plain text, which the cases expect to fail to start.
    const QByteArray notExecutable = QFile::encodeName(Q(Root() / "noexec"));
    WriteBytes(QFile::decodeName(notExecutable), "not a program");
    const TCase cases[] = {
        {"ISCC missing", {}, "/no/such/ISCC", {}, QStringLiteral("/no/such/ISCC")},
        {"ISCC not startable", {}, notExecutable, {}, QStringLiteral("起動できません")},
        {"Compile32 missing", "CompileCompile32=1\n", {}, "/no/such/Compil32", QStringLiteral("/no/such/Compil32")},
        // The IDE built nothing: no step may deploy an earlier setup program.
        {"Compile32 not startable", "CompileCompile32=1\n", {}, notExecutable, QStringLiteral("起動できません")},
    };
    fs::create_directories(Project() / "deployed");
    fs::create_directories(Project() / "out");
    // An earlier setup program already sits in out, so any step that ran anyway would deploy it
    // and leave deployed non-empty.
    WriteBytes(Q(Project() / "out" / "mysetup.exe"), "an earlier build");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Resetting shell makes Form build a fresh window with this case's settings.
        shell.reset();
        Form({}, c.InnoSetup, c.Iscc, c.Compile32).OpenDocument(WriteScript(DeployScript));
        // Build is called directly; with a missing or unstartable program it ends at once, leaving
        // exactly one log line holding the path or the reason.
        Controller().Build();
        EXPECT_FALSE(Controller().BuildRunning());
        ASSERT_EQ(Log()->count(), 1);
        EXPECT_TRUE(Log()->item(0)->text().contains(c.Expected)) << Log()->item(0)->text().toStdString();
        EXPECT_TRUE(fs::is_empty(Project() / "deployed"));
    }
}

TEST_F(Build, CommandStates)
{
    const auto names = std::array{"aaBuild", "aaISSBuild", "aaStopBuild", "aaRun", "aaRunCMD"};
    // With no document only aaStopBuild is on; the two run commands stay off until a build has
    // made a setup program.
    EXPECT_EQ(EnabledStates(Form(), names), "00100") << "no document";
    TEditor *editor = Form().OpenDocument(WriteScript(DeployScript));
    EXPECT_EQ(EnabledStates(Form(), names), "11100") << "before a build";
    editor->ShowSectionPage(6);
    EXPECT_EQ(EnabledStates(Form(), names), "11100") << "on a section page";

    env.Set("TESSARIN_STANDIN_SLEEP_MS", "20000");
    RunCommand(Form(), "aaBuild");
    EXPECT_EQ(EnabledStates(Form(), names), "00100") << "while building";
    RunCommand(Form(), "aaStopBuild");
    // Unset before BuildAndWait starts a second build, so that one finishes at once.
    qunsetenv("TESSARIN_STANDIN_SLEEP_MS");
    BuildAndWait();
    EXPECT_EQ(EnabledStates(Form(), names), "11111") << "after a build";

    shell.reset();
    // A missing ISCC path keeps both build commands off, with or without a document.
    EXPECT_EQ(EnabledStates(Form({}, {}, "/no/such/ISCC"), names), "00100") << "no document";
    Form().OpenDocument(WriteScript(DeployScript));
    EXPECT_EQ(EnabledStates(Form(), names), "00100") << "compiler missing";
}

TEST_F(Build, RunStartsTheSetupProgramWithTheTypedParameters)
{
    Form().OpenDocument(WriteScript(DeployScript));
    BuildAndWait();
    const std::string setup = (Project() / "out" / "mysetup.exe").string();

    TModalAnswers answers;
    std::vector<QString> offered;
    // Handles the modal run dialog: offered collects the preset command lines it shows, then the
    // typed line is set and OK clicked.
    answers.Then([&offered](QWidget *modal) {
        auto *form = qobject_cast<TCMDRunForm *>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("コマンドライン付き実行"));
        QComboBox *box = form->CommandLineBox();
        for (int i = 0; i < box->count(); ++i)
            offered.push_back(box->itemText(i));
        // The typed line is /SILENT /DIR="C:\My Dir" /LOG="a\"b"; as calls[2] shows, it is split
        // at spaces outside quotes, the quotes are dropped and the backslash-quote gives a literal
        // quote, so the setup program gets /SILENT, /DIR=C:\My Dir and /LOG=a"b.
        box->setEditText(QStringLiteral("/SILENT /DIR=\"C:\\My Dir\" /LOG=\"a\\\"b\""));
        form->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    });
    RunCommand(Form(), "aaRunCMD");
    // Each run adds two recorded calls, the last being the setup program's own, so this run's
    // setup call is at index 2 and the plain run's below is at index 4.
    ASSERT_TRUE(WaitLong([this] { return Calls().size() >= 3; }));
    EXPECT_EQ(offered.size(), 17u);
    EXPECT_EQ(offered.front(), QStringLiteral("/SP-"));
    EXPECT_EQ(offered.back(), QStringLiteral("/PASSWORD="));
    // Through the stand-in wine, which starts the setup program.
    std::vector<TStandInCall> calls = Calls();
    EXPECT_EQ(calls[2], (TStandInCall{"mysetup.exe", "/SILENT", "/DIR=C:\\My Dir", "/LOG=a\"b"}));

    RunCommand(Form(), "aaRun");
    ASSERT_TRUE(WaitLong([this] { return Calls().size() >= 5; }));
    EXPECT_EQ(Calls()[4], (TStandInCall{"mysetup.exe"}));
}

TEST_F(Build, OpenInInnoSetupSavesOnYesAndStartsTheIde)
{
    const QString script = WriteScript("[Setup]\r\nAppName=App\r\n");
    TEditor *editor = Form().OpenDocument(script);
    // Typing a semicolon marks the document modified, so the save question is asked before the IDE
    // opens it.
    QTest::keyClicks(editor->SynEdit1(), QStringLiteral(";"));
    ASSERT_TRUE(editor->IsModified());

    TModalAnswers answers;
    answers.Then(Press(QMessageBox::Yes));
    RunCommand(Form(), "aaISSBuild");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].Text, script + QStringLiteral("は編集されています。\n保存してからInno Setupで開きますか？\n"));
    EXPECT_FALSE(editor->IsModified());
    EXPECT_TRUE(ReadBytes(script).startsWith(";"));
    ASSERT_TRUE(WaitLong([this] { return !Calls().empty(); }));
    // The IDE is given the script path itself, and no temporary copy is made.
    EXPECT_EQ(Calls()[0], (TStandInCall{"Compil32", script.toStdString()}));
    EXPECT_TRUE(Controller().TempScripts().isEmpty());
}

TEST_F(Build, WizardHidesTheWindowAndOpensTheWrittenScript)
{
    const QString target = Q(Project() / "wizard.iss");
    THideWatch watch;
    // The filter sees the window's Hide event while the wizard runs.
    Form().installEventFilter(&watch);
    TModalAnswers answers;
    answers.Then(ChooseFile(target));
    RunCommand(Form(), "aaNewWiz");

    // The window was hidden during the wizard, is visible again afterwards, and the written script
    // is open in the active editor.
    EXPECT_TRUE(watch.Hidden);
    EXPECT_TRUE(Form().isVisible());
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0], (TStandInCall{"Compil32", "/wizard", "InnoSetupWizerd", target.toStdString()}));
    ASSERT_NE(Form().ActiveEditor(), nullptr);
    EXPECT_EQ(Form().ActiveEditor()->FileName(), target);
}

TEST_F(Build, WizardWithoutCompile32Says)
{
    // A shell with default settings and no Compile32 path; Form returns it because shell is
    // already set.
    shell = std::make_unique<TShellFixture>();
    TModalAnswers answers;
    // The first modal picks the target file and the second acknowledges the error message.
    answers.Then(ChooseFile(Q(Project() / "wizard.iss"))).Then(Press(QMessageBox::Ok));
    RunCommand(Form(), "aaNewWiz");
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[1].Text.startsWith(QStringLiteral("アクティブコンパイラが設定がされていないか、不正です。")));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(Form().ActiveEditor(), nullptr);
}

TEST_F(Build, OutputIsSavedAsUtf8WithCrLfAndClearedOnTheCurrentTab)
{
    Form().OutputPanel()->AddLog(QStringLiteral("一行目"));
    Form().OutputPanel()->AddLog(QStringLiteral("second"));
    Form().OutputPanel()->GrepList()->addItem(QStringLiteral("grep"));
    const QString saved = Q(Root() / "out.txt");
    TModalAnswers answers;
    answers.Then(ChooseFile(saved));
    RunCommand(Form(), "aaSaveOutPut");
    // Only the log lines are written, each ending in CRLF including the last, encoded as UTF-8;
    // the grep line is not saved.
    EXPECT_EQ(ReadBytes(saved), QStringLiteral("一行目\r\nsecond\r\n").toUtf8());

    // Tab 1 holds the grep list; clearing empties only that list, and the log keeps its two lines.
    Form().OutputPanel()->Tabs()->setCurrentIndex(1);
    RunCommand(Form(), "aaOutPutCls");
    EXPECT_EQ(Form().OutputPanel()->GrepList()->count(), 0);
    EXPECT_EQ(Log()->count(), 2);
}

// Makes folder refuse new files (also to root: immutable), or allows them again; false when
// the file system or the user's rights do not allow it.
bool LockFolder(const fs::path &folder, bool locked)
{
    // O_DIRECTORY makes open fail on anything that is not a folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The flags are read first so only the immutable bit changes; setting or clearing it needs
    // CAP_LINUX_IMMUTABLE, so without that right the second ioctl fails and false comes back.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

TEST_F(Build, FailedOutputSaveIsReported)
{
    // Chosen in a folder of the test's own: the file dialogs start in the last folder chosen.
    const fs::path locked = Root() / "locked";
    fs::create_directories(locked);
    // Skipped where the folder cannot be locked, for example on a file system without the
    // immutable flag.
    if (!LockFolder(locked, true))
        GTEST_SKIP() << "no folder can be made unwritable here";
    Form().OutputPanel()->AddLog(QStringLiteral("line"));
    TModalAnswers answers;
    answers.Then(ChooseFile(Q(locked / "out.txt"))).Then(Press(QMessageBox::Ok));
    RunCommand(Form(), "aaSaveOutPut");
    // Unlocked before the asserts, which may return early, so the temporary folder can still be
    // removed.
    LockFolder(locked, false);
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_TRUE(answers.Seen()[1].Text.startsWith(QStringLiteral("アウトプットを保存できませんでした")));
    EXPECT_TRUE(fs::is_empty(locked));
}

// The capture's live view while a program runs, at the edge of the 4096 characters it keeps,
// and the whole output once it has ended.
TEST(OutputCapture, LiveViewAtTheEdgeThenTheWholeOutput)
{
    struct TCase
    {
        int Tail; // characters of the unfinished last line
        QStringList Live;
    };
    const QString xs(2000, u'x'), ys(2000, u'y');
    // Two lines of 2001 characters with their breaks, and the tail: 4096 or 4097 in all.
    const TCase cases[] = {{94, {xs, ys}}, {95, {ys}}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Tail);
        QListWidget list;
        TOutputCapture capture(&list);
        TProgramCall call;
        call.Program = "/bin/sh";
        // printf leaves the tail without a newline, and sleep 1 keeps the program running while
        // the live view is checked.
        call.Arguments = {"-c", "printf '%s\\n%s\\n%s' " + xs.toStdString() + " " + ys.toStdString() + " " +
                                    std::string(static_cast<size_t>(c.Tail), 'z') + "; sleep 1"};
        bool finished = false;
        QObject::connect(&capture, &TOutputCapture::Finished, [&finished] { finished = true; });
        ASSERT_TRUE(capture.Start(call));
        // The wait ends on either condition, so finishing before the view matched is caught by the
        // check that follows.
        ASSERT_TRUE(WaitLong([&] { return finished || ListLines(&list) == c.Live; })) << ListLines(&list).size();
        EXPECT_FALSE(finished);
        // The current row follows the newest line.
        EXPECT_EQ(list.currentRow(), list.count() - 1);
        ASSERT_TRUE(WaitLong([&] { return finished; }));
        // Once the program has ended, the whole output is shown, and the unfinished tail becomes
        // the last line.
        EXPECT_EQ(ListLines(&list), (QStringList{xs, ys, QString(c.Tail, u'z')}));
    }
}

} // namespace
