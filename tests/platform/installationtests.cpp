/*
 * Tests how TInnoSetupInstallation turns the settings into program calls, and how it finds the
 * compiler, its folder, the help file, Wine and the default messages. It also tests that the
 * laid-out compiler behaves as the build expects. Each fixture test lays out a
 * TStandInInstallation in a temporary folder and points m_settings at its programs. It then asks
 * m_installation for a TProgramCall and really starts that call with RunStart. Every program of
 * the layout appends its name and arguments to the one log named by TESSARIN_STANDIN_LOG, and
 * TakeCalls reads that log and deletes it. The tests change m_settings between calls and expect
 * each later call of m_installation to see the change.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appsettings.h"
#include "codepage.h"
#include "innosetuphelp.h"
#include "innosetupinstallation.h"
#include "platformtestutil.h"
#include "programstart.h"
#include "standininstallation.h"

namespace fs = std::filesystem;

namespace {

// The Windows form Wine gives a native absolute path.
std::string ZPath(std::string path)
{
    // Each slash becomes a backslash and the Z: drive goes in front, so /tmp/a b/x.iss becomes
    // Z:\tmp\a b\x.iss; only an absolute path gives a full Windows path.
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path;
}

// Converts through the native narrow string; used where an expected path must become a file URL.
QString Q(const fs::path &path)
{
    return QString::fromStdString(path.string());
}

// The outcome of one finished run: its exit code and all it wrote to each stream.
struct TRun
{
    // Stays -1 when the run timed out or did not end normally, so a failed start never passes a
    // check for exit code 0.
    int ExitCode = -1;
    QByteArray Out, Err;
};

// Starts a call as the application would, with extra NAME=value variables, and waits up to 20
// seconds. Only the first '=' splits a pair, so TESSARIN_STANDIN_STDERR=a=b gives the value a=b.
TRun RunStart(const TProgramCall &call, const QStringList &extraEnvironment = {})
{
    QProcess process;
    ApplyProgramCall(call, process);
    // Reads back the environment ApplyProgramCall left on the process, so the extra variables are
    // added to it instead of replacing it.
    QProcessEnvironment environment = process.processEnvironment();
    for (const QString &pair : extraEnvironment)
        environment.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start();
    TRun run;
    // On a timeout or a crash the output is not read, and run keeps its defaults: ExitCode -1 and
    // empty streams.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.ExitCode = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError();
    return run;
}

// Records the URLs the desktop is asked to open, in place of a viewer.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every URL in the order the handler was called; a test clears it between cases.
    std::vector<QUrl> Urls;
public slots:
    // setUrlHandler is given this slot by name, so it has to stay a slot with this signature.
    void Open(const QUrl &url) { Urls.push_back(url); }
};

// Gives each test its own temporary root, with the installation laid out in Inno Setup 6 under it
// and the shared call log beside it.
class InnoSetupInstallationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = fs::path(m_dir.path().toStdString());
        // The calls of every stand-in go to one log, also those of a setup program built
        // into another folder.
        qputenv("TESSARIN_STANDIN_LOG", QByteArray::fromStdString(Log().string()));
    }
    // Unset again, so that a later test does not write into the log of a deleted folder.
    void TearDown() override { qunsetenv("TESSARIN_STANDIN_LOG"); }

    // help chooses which help files the layout gets, and defaultIsl whether it gets the default
    // language file; by default it gets a CHM file and the language file.
    TStandInInstallation LayOut(TStandInInstallation::THelp help = TStandInInstallation::THelp::Chm,
                                bool defaultIsl = true)
    {
        return LayOutStandInInstallation(m_root / "Inno Setup 6", help, defaultIsl);
    }
    fs::path Log() const { return m_root / "calls.log"; }
    // Deleting the log after reading it means the next comparison sees only the calls of the next
    // run.
    std::vector<TStandInCall> TakeCalls()
    {
        auto calls = ReadStandInCalls(Log());
        fs::remove(Log());
        return calls;
    }

    QTemporaryDir m_dir;
    fs::path m_root;
    TAppSettings m_settings;
    // Declared after m_settings, because members are built in declaration order and this one is
    // built from the settings.
    TInnoSetupInstallation m_installation{m_settings};
};

// Each call as it is described and as the started program receives it, directly and
// through Wine; paths with blanks and Japanese letters, switches split as Windows does.
TEST_F(InnoSetupInstallationTest, EachCallDirectlyAndThroughWine)
{
    const TStandInInstallation standIn = LayOut();
    // A folder name with a blank and Japanese letters checks that paths arrive in one piece and
    // unchanged.
    const fs::path script = m_root / "プロジェクト フォルダ" / "my script.iss";
    // OutputBaseFilename sets the name the compile cases must write: Output/My Setup.exe next to
    // the script.
    WriteText(script.string(), "[Setup]\r\nAppName=x\r\nOutputBaseFilename=My Setup\r\n");
    const fs::path setup = script.parent_path() / "Output" / "My Setup.exe";
    const fs::path wizardTarget = m_root / "wizard out" / "new.iss";
    fs::create_directories(wizardTarget.parent_path());
    // The extra compiler switches as one command line. Quoted parts stay together and lose their
    // quotes, so /DName=a b arrives as one argument, and the trailing backslash of /DPath stays.
    m_settings.ISCCCMD = "/Qp \"/DName=a b\" /DPath=C:\\x\\";
    m_settings.Wine = standIn.Wine.string();

    // The same cases run once with the Unix programs and once with the .exe programs, which go
    // through Wine.
    for (const bool wine : {false, true}) {
        SCOPED_TRACE(wine ? "through wine" : "direct");
        m_settings.ISCC = (wine ? standIn.IsccExe : standIn.Iscc).string();
        m_settings.Compile32 = (wine ? standIn.Compil32Exe : standIn.Compil32).string();
        const std::string iscc = m_settings.ISCC, compil32 = m_settings.Compile32;
        // Through Wine the Windows programs get the script and the target as Z: paths.
        const std::string scriptArg = wine ? ZPath(script.string()) : script.string();
        const std::string targetArg = wine ? ZPath(wizardTarget.string()) : wizardTarget.string();
        struct TCase
        {
            const char *Name;
            TProgramCall Start;
            std::string Program; // the Windows program, also when Wine starts it
            std::vector<std::string> Arguments;
        };
        // The setup switches are split the same way: the quotes around the folder vanish and its
        // blank stays inside the one argument.
        const TCase cases[] = {
            {"ISCC", m_installation.IsccCompile(script.string()), iscc,
             {scriptArg, "/Qp", "/DName=a b", "/DPath=C:\\x\\"}},
            {"/cc", m_installation.Compil32Compile(script.string()), compil32, {"/cc", scriptArg}},
            {"open", m_installation.Compil32Open(script.string()), compil32, {scriptArg}},
            {"/wizard", m_installation.Compil32Wizard(wizardTarget.string()), compil32,
             {"/wizard", "InnoSetupWizerd", targetArg}},
            // A built setup program is always a Windows program.
            {"setup", m_installation.SetupProgram(setup.string(), "/SILENT /DIR=\"C:\\Program Files\\x\""),
             "", {"/SILENT", "/DIR=C:\\Program Files\\x"}},
        };
        for (const TCase &c : cases) {
            SCOPED_TRACE(c.Name);
            // An empty Program marks the setup case, which goes through Wine even in the direct
            // round.
            const bool viaWine = wine || c.Program.empty();
            // The program Wine is told to start, as a Z: path.
            const std::string windowsProgram = c.Program.empty() ? ZPath(setup.string()) : ZPath(c.Program);
            std::vector<std::string> described = c.Arguments;
            // Wine gets the Windows program first and its arguments after it.
            if (viaWine)
                described.insert(described.begin(), windowsProgram);
            EXPECT_EQ(c.Start.ThroughWine, viaWine);
            EXPECT_EQ(c.Start.Program, viaWine ? standIn.Wine.string() : c.Program);
            EXPECT_EQ(c.Start.Arguments, described);
            // WINEDEBUG=-all is set only for Wine calls; a direct call has it empty or unset.
            EXPECT_EQ(ProgramCallEnvironment(c.Start).value(QStringLiteral("WINEDEBUG")).toStdString(), viaWine ? "-all" : "");

            // Really starts the call; each program it reaches appends a line to the log.
            const TRun run = RunStart(c.Start);
            EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
            // What the programs received: Wine its arguments, then the Windows program the rest.
            std::vector<TStandInCall> expected;
            TStandInCall call = c.Arguments;
            // The called program logs its own file name before its arguments, so the setup case
            // expects My Setup.exe.
            call.insert(call.begin(), fs::path(c.Program.empty() ? setup : fs::path(c.Program)).filename().string());
            // A Wine call logs twice: first Wine itself, as wine with the described arguments,
            // then the Windows program it started.
            if (viaWine) {
                TStandInCall wineCall = described;
                wineCall.insert(wineCall.begin(), "wine");
                expected.push_back(wineCall);
            }
            expected.push_back(call);
            EXPECT_EQ(TakeCalls(), expected);
        }
        // The compiles wrote the setup program, the wizard its script.
        EXPECT_TRUE(fs::is_regular_file(setup));
        // ReadText gives an empty string for a missing file, so a wizard that wrote nothing fails
        // this check.
        EXPECT_NE(ReadText(wizardTarget.string()).find("[Setup]"), std::string::npos);
        // Both are removed, so the second round has to write them again.
        fs::remove(setup);
        fs::remove(wizardTarget);
    }
}

TEST_F(InnoSetupInstallationTest, NothingToStartWithoutAProgramAndTheUsersWineDebugKept)
{
    // With no compiler set the call is invalid, and a detached start of an invalid call reports
    // failure.
    EXPECT_FALSE(m_installation.IsccCompile("/x/a.iss").IsValid());
    EXPECT_FALSE(StartProgramCallDetached(m_installation.Compil32Open("/x/a.iss")));

    // A WINEDEBUG the user set is passed on as it is, not replaced by -all.
    qputenv("WINEDEBUG", "+relay");
    // The .EXE extension alone makes the call go through Wine; the file does not need to exist for
    // the call to be described.
    m_settings.ISCC = "/opt/inno/ISCC.EXE";
    const TProgramCall start = m_installation.IsccCompile("/x/a.iss");
    EXPECT_TRUE(start.ThroughWine);
    EXPECT_EQ(ProgramCallEnvironment(start).value(QStringLiteral("WINEDEBUG")), QStringLiteral("+relay"));
    // Unset before the test ends so that no later test sees it; a failed EXPECT above still
    // reaches this line.
    qunsetenv("WINEDEBUG");
}

// "Open in the IDE" is started and left to run.
TEST_F(InnoSetupInstallationTest, DetachedStart)
{
    const TStandInInstallation standIn = LayOut();
    m_settings.Compile32 = standIn.Compil32.string();
    const fs::path script = m_root / "a b.iss";
    qint64 pid = 0;
    // The detached start fills in the pid, and the test does not wait for the process.
    ASSERT_TRUE(StartProgramCallDetached(m_installation.Compil32Open(script.string()), &pid));
    EXPECT_GT(pid, 0);
    std::vector<TStandInCall> calls;
    // The detached program writes its log line some time later, so the log is polled every 50 ms,
    // up to 200 times, which is about 10 seconds.
    for (int i = 0; i < 200 && calls.empty(); ++i) {
        QThread::msleep(50);
        calls = ReadStandInCalls(Log());
    }
    // The direct Compil32 logs its name without an extension and the script path as one argument,
    // blank included.
    EXPECT_EQ(calls, (std::vector<TStandInCall>{{"Compil32", script.string()}}));
}

TEST_F(InnoSetupInstallationTest, WindowsProgramsByTheirExtensionAndWineFromPath)
{
    // The .exe extension counts in any case, and so does a bare file name.
    for (const char *path : {"/a/ISCC.exe", "/a/b.EXE", "/a/c.Exe", "setup.exe"})
        EXPECT_TRUE(TInnoSetupInstallation::NeedsWine(path)) << path;
    // exe as the whole name, .exe not at the end, a shorter extension and the empty path do not
    // count.
    for (const char *path : {"/a/ISCC", "/a/exe", "/a/b.exe.sh", "/a/b.ex", ""})
        EXPECT_FALSE(TInnoSetupInstallation::NeedsWine(path)) << path;

    const TStandInInstallation standIn = LayOut();
    const QByteArray path = qgetenv("PATH");
    // The layout's folder goes first on PATH, so a bare wine finds its Wine.
    qputenv("PATH", QByteArray::fromStdString(standIn.Folder.string()) + ':' + path);
    // An empty setting, and one with blanks around wine, both resolve through PATH.
    for (const char *wine : {"", "wine", " wine "}) {
        m_settings.Wine = wine;
        EXPECT_EQ(m_installation.Wine(), standIn.Wine.string()) << "[" << wine << "]";
    }
    // A name that PATH does not resolve comes back unchanged.
    m_settings.Wine = "no-such-wine-program";
    EXPECT_EQ(m_installation.Wine(), "no-such-wine-program");
    // PATH is restored before the last case: an absolute path comes back as it was set.
    qputenv("PATH", path);
    m_settings.Wine = "/opt/wine/bin/wine64";
    EXPECT_EQ(m_installation.Wine(), "/opt/wine/bin/wine64");
}

TEST_F(InnoSetupInstallationTest, SelectedCompilerAndItsFolder)
{
    const TStandInInstallation standIn = LayOut();
    // With nothing set there is no compiler folder and no selected compiler.
    EXPECT_EQ(m_installation.CompilerFolder(), "");
    EXPECT_FALSE(m_installation.SelectedCompilerExists());

    m_settings.ISCC = standIn.IsccExe.string();
    m_settings.Compile32 = (standIn.Folder / "missing" / "Compil32.exe").string();
    // The folder comes from ISCC, even while Compil32 points at a missing file.
    EXPECT_EQ(m_installation.CompilerFolder(), standIn.Folder.string());
    EXPECT_EQ(m_installation.SelectedCompiler(), standIn.IsccExe.string());
    EXPECT_TRUE(m_installation.SelectedCompilerExists());
    EXPECT_FALSE(m_installation.Compile32Exists());

    // CompileCompile32 switches the selection to Compil32, whose file is still missing.
    m_settings.CompileCompile32 = true;
    EXPECT_EQ(m_installation.SelectedCompiler(), m_settings.Compile32);
    EXPECT_FALSE(m_installation.SelectedCompilerExists());
    m_settings.Compile32 = standIn.Compil32.string();
    EXPECT_TRUE(m_installation.SelectedCompilerExists());
    // A folder is no compiler.
    m_settings.Compile32 = standIn.Folder.string();
    EXPECT_FALSE(m_installation.SelectedCompilerExists());
}

TEST_F(InnoSetupInstallationTest, HelpFileChmBeforeHlpOpenedWithoutKeyword)
{
    TUrlRecorder recorder;
    // Catches the file URLs that QDesktopServices is asked to open, so no viewer starts; the
    // handler is unset at the end.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    using THelp = TStandInInstallation::THelp;
    // A CHM file wins when both files exist; with neither there is no help file and nothing is
    // opened.
    const struct
    {
        THelp Help;
        const char *Expected;
    } cases[] = {{THelp::Chm, "ISetup.chm"}, {THelp::Hlp, "ISetup.hlp"}, {THelp::Both, "ISetup.chm"}, {THelp::None, ""}};
    int folder = 0;
    for (const auto &c : cases) {
        const TStandInInstallation standIn =
            LayOutStandInInstallation(m_root / ("inno" + std::to_string(++folder)), c.Help, false);
        m_settings.ISCC = standIn.IsccExe.string();
        // An empty Expected marks the case without help.
        const std::string expected = *c.Expected ? (standIn.Folder / c.Expected).string() : "";
        EXPECT_EQ(m_installation.HelpFile(), expected);
        recorder.Urls.clear();
        // Opening reports success only when a help file exists, and it opens the plain file URL
        // with no keyword.
        EXPECT_EQ(OpenInnoSetupHelp(m_installation), !expected.empty());
        const std::vector<QUrl> opened =
            expected.empty() ? std::vector<QUrl>{} : std::vector<QUrl>{QUrl::fromLocalFile(Q(expected))};
        EXPECT_EQ(recorder.Urls, opened);
    }
    // Without ISCC there is no folder to look in.
    m_settings.ISCC.clear();
    EXPECT_EQ(m_installation.HelpFile(), "");
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(InnoSetupInstallationTest, DefaultIslIdentifiersInFileOrder)
{
    const TStandInInstallation standIn = LayOut();
    m_settings.ISCC = standIn.IsccExe.string();
    // The laid-out default language file gives 281 messages and 12 custom messages, in file order.
    const TDefaultMessages corpus = m_installation.DefaultMessages();
    ASSERT_EQ(corpus.Messages.size(), 281u);
    EXPECT_EQ(corpus.Messages.front().Identifier, "SetupAppTitle");
    EXPECT_EQ(corpus.Messages.front().Text, "Setup");
    EXPECT_EQ(corpus.Messages.back().Identifier, "ShutdownBlockReasonUninstallingApp");
    EXPECT_EQ(corpus.Messages.back().Text, "Uninstalling %1.");
    ASSERT_EQ(corpus.CustomMessages.size(), 12u);
    EXPECT_EQ(corpus.CustomMessages.front().Identifier, "NameAndVersion");
    EXPECT_EQ(corpus.CustomMessages.front().Text, "%1 version %2");
    EXPECT_EQ(corpus.CustomMessages.back().Identifier, "AddonHostProgramNotFound");

    // A language file in CP932: sections in another case, a commented-out key, a line without
    // "=", a duplicate identifier and blanks around the separator.
    const std::string text = "[LangOptions]\r\nLanguageName=日本語\r\n"
                             "[messages]\r\n;CommentedOut=x\r\n  ; Indented=y\r\nSetupAppTitle = セットアップ \r\n"
                             "NoSeparator\r\nExitSetupTitle=終了\r\nsetupapptitle=後の重複\r\nEmpty=\r\n"
                             "[CUSTOMMESSAGES]\r\nNameAndVersion=%1 バージョン %2\r\n";
    // The file is written in CP932, so the reader has to decode that code page to get the Japanese
    // text back.
    WriteText(standIn.DefaultIsl.string(), *EncodeCodePage(text, "CP932"));
    const TDefaultMessages small = m_installation.DefaultMessages();
    std::vector<std::pair<std::string, std::string>> messages, custom;
    for (const auto &m : small.Messages)
        messages.emplace_back(m.Identifier, m.Text);
    for (const auto &m : small.CustomMessages)
        custom.emplace_back(m.Identifier, m.Text);
    // Section names match in any case. Comment lines, the line without = and the later duplicate
    // (in another case) are dropped, blanks around key and value are trimmed, and an empty value
    // is kept.
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>>{
                            {"SetupAppTitle", "セットアップ"}, {"ExitSetupTitle", "終了"}, {"Empty", ""}}));
    EXPECT_EQ(custom, (std::vector<std::pair<std::string, std::string>>{{"NameAndVersion", "%1 バージョン %2"}}));

    // A missing language file gives two empty lists, and so does an empty ISCC setting.
    fs::remove(standIn.DefaultIsl);
    const TDefaultMessages missing = m_installation.DefaultMessages();
    EXPECT_TRUE(missing.Messages.empty() && missing.CustomMessages.empty());
    m_settings.ISCC.clear();
    EXPECT_TRUE(m_installation.DefaultMessages().Messages.empty());
}

// The stand-in compiler puts the setup program where the script's [Setup] says, with
// SourceDir as the base, as the build expects of the real one.
TEST_F(InnoSetupInstallationTest, StandInCompilerWritesTheSetupWhereTheScriptSays)
{
    const TStandInInstallation standIn = LayOut();
    m_settings.ISCC = standIn.Iscc.string();
    const fs::path project = m_root / "project";
    // An absolute output folder outside the project, as a Z: path; relative to the project it is
    // expected as ../abs out.
    const std::string absolute = ZPath((m_root / "abs out").string());
    struct TCase
    {
        std::string Setup;   // [Setup] lines
        const char *Command; // ISCCCMD
        std::string Expected; // relative to the project folder
        bool Cp932 = false;
    };
    // With nothing set the setup goes to Output/setup.exe. OutputDir is relative to SourceDir, and
    // SourceDir to the script's folder, so src plus ..\dist gives dist. The last of repeated keys
    // wins whatever its case, keys in other sections are ignored, quotes around a value are
    // dropped, and /O and /F on the command line override the script.
    const TCase cases[] = {
        {"AppName=x", "", "Output/setup.exe"},
        {"OutputDir=.", "", "setup.exe"},
        {"OutputDir=out\\sub\r\nOutputBaseFilename=My Setup", "", "out/sub/My Setup.exe"},
        {"SourceDir=src\r\nOutputDir=..\\dist", "", "dist/setup.exe"},
        {"SourceDir=src", "", "src/Output/setup.exe"},
        {"OutputDir=" + absolute, "", "../abs out/setup.exe"},
        {"OutputBaseFilename=first\r\noutputbasefilename=last\r\n[Files]\r\nOutputBaseFilename=not setup", "",
         "Output/last.exe"},
        {"OutputBaseFilename=\"quoted name\"", "", "Output/quoted name.exe"},
        {"OutputBaseFilename=セットアップ\r\nOutputDir=出力", "", "出力/セットアップ.exe", true},
        {"OutputDir=a", "/O\"cmd out\" /Fcmd", "cmd out/cmd.exe"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Setup);
        // Each case starts from an empty project folder, so a setup left by an earlier case cannot
        // pass the check.
        fs::remove_all(project);
        const fs::path script = project / "a.iss";
        const std::string text = "; test\r\n[Setup]\r\n" + c.Setup + "\r\n";
        WriteText(script.string(), c.Cp932 ? *EncodeCodePage(text, "CP932") : text);
        fs::remove_all(m_root / "abs out");
        m_settings.ISCCCMD = c.Command;
        const TRun run = RunStart(m_installation.IsccCompile(script.string()));
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        // lexically_normal folds the .. of the absolute case, so project/../abs out/setup.exe
        // becomes abs out/setup.exe under the root.
        const fs::path expected = (project / c.Expected).lexically_normal();
        EXPECT_TRUE(fs::is_regular_file(expected)) << expected;
        // The compiler also prints the path it wrote, in native form.
        EXPECT_NE(run.Out.toStdString().find(expected.string()), std::string::npos) << run.Out.toStdString();
    }
    // Cleared, so the failure cases below run without the last case's switches.
    m_settings.ISCCCMD.clear();

    // A failure the test chooses: that exit code and no setup program.
    fs::remove_all(project);
    WriteText((project / "a.iss").string(), "[Setup]\r\n");
    // TESSARIN_STANDIN_EXIT makes the compiler end with that code and write nothing.
    TRun run = RunStart(m_installation.IsccCompile((project / "a.iss").string()), {QStringLiteral("TESSARIN_STANDIN_EXIT=2")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_FALSE(fs::exists(project / "Output"));
    // A missing script fails as well.
    run = RunStart(m_installation.IsccCompile((project / "missing.iss").string()));
    // A missing script gives a nonzero code and some text on standard error.
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_FALSE(run.Err.isEmpty());
}

// The output the build's tests choose from.
TEST_F(InnoSetupInstallationTest, StandInCompilerOutputModes)
{
    const TStandInInstallation standIn = LayOut();
    m_settings.ISCC = standIn.Iscc.string();
    const fs::path script = m_root / "a.iss";
    WriteText(script.string(), "[Setup]\r\n");
    // One call, described once and run with different extra variables.
    const TProgramCall start = m_installation.IsccCompile(script.string());

    const TRun normal = RunStart(start);
    // Normal output names the compile and ends with the setup path and CRLF, with nothing on
    // standard error.
    EXPECT_TRUE(normal.Out.contains("Compiling: ") && normal.Out.endsWith("setup.exe\r\n")) << normal.Out.toStdString();
    EXPECT_TRUE(normal.Err.isEmpty());

    // silent: nothing on standard output, and still exit code 0.
    const TRun silent = RunStart(start, {QStringLiteral("TESSARIN_STANDIN_OUTPUT=silent")});
    EXPECT_EQ(silent.ExitCode, 0);
    EXPECT_TRUE(silent.Out.isEmpty());

    const TRun cp932 = RunStart(start, {QStringLiteral("TESSARIN_STANDIN_OUTPUT=cp932")});
    // cp932: the bytes decode from CP932 to the Japanese line, but they do not contain its UTF-8
    // form.
    const std::string decoded = DecodeCodePage(cp932.Out.toStdString(), "CP932");
    EXPECT_NE(decoded.find("圧縮しています: 日本語のファイル.txt\r\n"), std::string::npos);
    EXPECT_EQ(cp932.Out.toStdString().find("日本語"), std::string::npos) << "not UTF-8";

    // TESSARIN_STANDIN_VERBOSE_BYTES pads the output past the given size, which checks that a
    // large output is read in full and still ends with the setup line.
    const TRun verbose = RunStart(start, {QStringLiteral("TESSARIN_STANDIN_VERBOSE_BYTES=200000")});
    EXPECT_GT(verbose.Out.size(), 200000);
    EXPECT_TRUE(verbose.Out.endsWith("setup.exe\r\n"));

    // TESSARIN_STANDIN_STDERR text goes to standard error with a plain LF, not CRLF.
    const TRun errors = RunStart(start, {QStringLiteral("TESSARIN_STANDIN_STDERR=Warning: 警告")});
    EXPECT_EQ(errors.Err, QByteArray("Warning: 警告\n"));
}

} // namespace

#include "installationtests.moc"
