/*
 * Runs external programs for the main window: the registered user tools, the Wine control panel
 * and a terminal. LoadUserTools reads the tool list from the settings folder and fills the
 * submenu. It runs again whenever the settings are applied and after the tool dialog's OK.
 * RunUserTool optionally saves first, plans the launch from a macro context taken from the active
 * editor, then either opens a target, starts the program detached, or captures its output into the
 * log list. The redirect flag kept by the build commands is set when a capture starts and cleared
 * when it finishes or is stopped. Only one captured tool can run at a time.
 */
#include "toolcontroller.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

#include "appsettings.h"
#include "buildcontroller.h"
#include "editor.h"
#include "filecommands.h"
#include "helpcontroller.h"
#include "innosetupinstallation.h"
#include "mainform.h"
#include "outputcapture.h"
#include "outputpanel.h"
#include "programstart.h"
#include "usermenu.h"
#include "usertoolcall.h"
#include "usertoolform.h"

namespace {

const TCommandInfo ToolCommands[] = {
    {"aaAddRemoveProgram", "プログラムの追加と削除を起動", "ツール"},
    {"aaCMD", "コマンドプロンプト", "ツール", "", false, "utilities-terminal"},
    {"aaUseTool", "ユーザーツールの登録", "ツール"},
};

// Paths pass between Qt and the std::string calls through Qt's file name encoding, so names that
// are not UTF-8 are kept as they are.
std::string Native(const QString &path) { return QFile::encodeName(path).toStdString(); }
QString FromNative(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The Debian alternative that names the user's terminal.
const char *const TerminalProgram = "x-terminal-emulator";

// Starts call detached, reading and writing nothing of ours; why it did not start, naming
// the program.
QString StartDetached(const TProgramCall &call)
{
    // The null devices keep the child from sharing this process's streams. startDetached uses the
    // settings made on this object, so they must all be made before the call.
    QProcess process;
    ApplyProgramCall(call, process);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        return {};
    // Qt may leave errorString empty, so a fixed message stands in and the program is still named.
    return QStringLiteral("%1: %2").arg(FromNative(call.Program),
                                        process.errorString().isEmpty() ? QStringLiteral("起動に失敗しました")
                                                                        : process.errorString());
}

} // namespace

std::span<const TCommandInfo> ToolCommandList() { return ToolCommands; }

TToolController::TToolController(TMainForm &form, TCommandRegistry &commands) : QObject(&form), m_form(form)
{
    m_menu = new QMenu(QStringLiteral("ユーザーツールの実行"), &form);
    m_menu->setObjectName(QStringLiteral("UserToolMenu"));
    form.RegisterSubmenu(QStringLiteral("#UserToolMenu"), m_menu);
    // The capture writes the tool's output into the output panel's log list. Its Finished signal
    // is the only path that clears the redirect flag after a normal end.
    m_capture = new TOutputCapture(form.OutputPanel()->LogList(), this);
    connect(m_capture, &TOutputCapture::Finished, this, &TToolController::CaptureFinished);

    const std::pair<const char *, void (TToolController::*)()> handlers[] = {
        {"aaAddRemoveProgram", &TToolController::AddRemovePrograms},
        {"aaCMD", &TToolController::CommandPrompt},
        {"aaUseTool", &TToolController::EditTools},
    };
    // A name the registry has no action for is skipped, not connected.
    for (const auto &[name, handler] : handlers)
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    // The stored shortcuts of the tools follow the settings.
    connect(&form, &TMainForm::SettingsApplied, this, &TToolController::LoadUserTools);
}

TToolController::~TToolController() = default;

void TToolController::Log(const QString &line) { m_form.OutputPanel()->AddLog(line); }

void TToolController::LoadUserTools()
{
    m_tools = ReadUserTools(UserToolFile(m_form.SettingFolder()));
    std::vector<TUserMenuEntry> entries;
    for (const TToolObject &tool : m_tools)
        entries.push_back({QString::fromStdString(tool.Name), QString::fromStdString(tool.Path)});
    // Every shortcut the registered commands already hold is passed to the menu as taken, together
    // with the stored tool keys.
    QList<QKeySequence> taken;
    for (const QAction *action : m_form.Commands().Actions())
        if (!action->shortcut().isEmpty())
            taken.append(action->shortcut());
    // The callback gets an index into m_tools, which is checked again at call time because
    // LoadUserTools may have replaced the list since the menu was filled.
    FillUserMenu(m_menu, &m_form, entries, UserToolIcon(), QStringLiteral("(ユーザーツール)"), m_form.Settings().HotKeys,
                 taken, [this](size_t index) {
                     // A copy: the tool may save, and a save may reload the list.
                     if (index < m_tools.size())
                         RunUserTool(TToolObject(m_tools[index]));
                 });
}

TToolMacroContext TToolController::MacroContext() const
{
    // Without an active editor, only the compiler paths are set and HasDocument stays false.
    TToolMacroContext context;
    context.Iscc = m_form.Settings().ISCC;
    context.Compile32 = m_form.Settings().Compile32;
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return context;
    context.HasDocument = true;
    context.FileName = Native(editor->FileName());
    context.SetupExeName = Native(m_form.BuildCommands().SetupExeName(editor));
    // "line:column", 1-based, exactly as the status bar shows the caret.
    const QStringList caret = editor->CaretStatusText().split(u':');
    // For example, "12:5" gives Row 12 and Column 5. Any other shape leaves both at their
    // defaults, and a part that is not a number reads as 0.
    if (caret.size() == 2) {
        context.Row = caret[0].toInt();
        context.Column = caret[1].toInt();
    }
    return context;
}

void TToolController::RunUserTool(const TToolObject &tool)
{
    // Saving first names an untitled document, which the macros then see; a save that did
    // not happen starts nothing.
    if (tool.SaveFirst) {
        if (TEditor *editor = m_form.ActiveEditor())
            if (m_form.FileCommands().SaveOrAsk(*editor) != TSaveOutcome::Saved)
                return;
    }
    const TUserToolLaunch launch =
        PlanUserTool(tool, MacroContext(), TInnoSetupInstallation(m_form.Settings()));
    const QString name = QString::fromStdString(tool.Name);

    // Shell tools never wait on a running redirect. They either open their target or start
    // detached.
    if (tool.Shell) {
        if (launch.Kind == TUserToolLaunch::TKind::Open) {
            const QString target = FromNative(launch.Target);
            // A target containing "://" is opened as a URL. Anything else is treated as a local
            // file path.
            const QUrl url = target.contains(QStringLiteral("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
            // An empty target is logged without trying to open it.
            if (target.isEmpty() || !m_openUrl(url))
                Log(QStringLiteral("ツール「%1」を起動できません（%2 を開けません）。").arg(name, target));
            return;
        }
        if (const QString reason = StartDetached(launch.Call); !reason.isEmpty())
            Log(QStringLiteral("ツール「%1」を起動できません（%2）。").arg(name, reason));
        return;
    }

    // While a capture runs, every non-shell tool beeps, but only a redirecting one is refused.
    // Other tools go on to start detached.
    if (m_form.BuildCommands().RedirectRunning()) {
        QApplication::beep();
        if (tool.Redirect) {
            QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                                 QStringLiteral("別のツールのリダイレクトを実行中です。\n"
                                                "そのツールの実行が終了するまで、このツールは起動できません"));
            return;
        }
    }
    if (!launch.Call.IsValid()) {
        Log(QStringLiteral("ツール「%1」を起動できません（ツールのパスが空です）。").arg(name));
        return;
    }
    // This check comes after the redirect check above, so a second capture never starts while one
    // runs.
    if (tool.Redirect) {
        StartCaptured(tool, launch.Call);
        return;
    }
    if (const QString reason = StartDetached(launch.Call); !reason.isEmpty())
        Log(QStringLiteral("ツール「%1」を起動できません（%2）。").arg(name, reason));
}

void TToolController::StartCaptured(const TToolObject &tool, TProgramCall call)
{
    // The capture adds "実行を開始しました" to ログ without clearing it.
    if (!m_capture->Start(call)) {
        Log(QStringLiteral("ツール「%1」を起動できません: %2").arg(QString::fromStdString(tool.Name), m_capture->ErrorText()));
        return;
    }
    // The flag is set and the actions refreshed only once the capture has actually started.
    m_form.BuildCommands().SetRedirectRunning(true);
    m_form.UpdateActions();
}

void TToolController::CaptureFinished()
{
    Log(QStringLiteral("実行を完了しました"));
    // This clears the flag that StartCaptured set, so commands that depend on it are enabled
    // again.
    m_form.BuildCommands().SetRedirectRunning(false);
    m_form.UpdateActions();
}

void TToolController::StopForClose()
{
    // Does nothing when no capture is running. It does not refresh the actions, since the window
    // is closing.
    if (!m_capture->IsRunning())
        return;
    m_capture->Stop();
    Log(QStringLiteral("ユーザーがリダイレクトを中止しました。"));
    m_form.BuildCommands().SetRedirectRunning(false);
}

// Returns 0 whenever nothing is being captured.
qint64 TToolController::RedirectProcessId() const { return m_capture->IsRunning() ? m_capture->ProcessId() : 0; }

void TToolController::AddRemovePrograms()
{
    // The setups users try out are installed into the Wine prefix; its control panel lists them.
    const TInnoSetupInstallation installation(m_form.Settings());
    TProgramCall call;
    // The Wine program comes from the installation settings, and its control panel is opened on
    // the program list.
    call.Program = installation.Wine();
    call.Arguments = {"control", "appwiz.cpl"};
    call.ThroughWine = true;
    if (const QString reason = StartDetached(call); !reason.isEmpty())
        Log(QStringLiteral("プログラムの追加と削除を起動できません（%1）。").arg(reason));
}

void TToolController::CommandPrompt()
{
    // The terminal is searched for on PATH. It starts in this process's current directory, not the
    // document's.
    const QString terminal = QStandardPaths::findExecutable(QString::fromLatin1(TerminalProgram));
    if (terminal.isEmpty()) {
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                             QStringLiteral("端末を開けません。\n%1 が見つかりません。端末エミュレータをインストールしてください。")
                                 .arg(QString::fromLatin1(TerminalProgram)));
        return;
    }
    TProgramCall call;
    call.Program = Native(terminal);
    call.WorkingFolder = Native(QDir::currentPath());
    if (const QString reason = StartDetached(call); !reason.isEmpty())
        Log(QStringLiteral("端末を起動できません（%1）。").arg(reason));
}

void TToolController::EditTools()
{
    TUserToolForm form(m_form.SettingFolder(), &m_form);
    if (form.exec() != QDialog::Accepted)
        return;
    // The tools are reloaded before the helps, so the helps see the keys the tools now hold.
    LoadUserTools();
    // A key the tools hold now is no longer the helps' to take.
    m_form.HelpCommands().LoadUserHelps();
}
