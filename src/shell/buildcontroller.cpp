/*
 * Runs the build commands for the active script. The constructor connects named registry actions
 * to member handlers. Build checks the compiler, picks the saved file or a temporary copy, then
 * either starts ISCC through TOutputCapture, whose Finished signal reaches IsccFinished, or starts
 * the Compil32 IDE as a QProcess with its own finished handler. Both paths set m_buildRunning,
 * m_buildEditor and m_buildScript, which EndBuild clears, and after the compiler ends they
 * recompute the setup name and run the post-build steps. Temporary scripts are collected for
 * DeleteTempScripts, and per-editor setup names are dropped when their editor is destroyed.
 */
#include "buildcontroller.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTabWidget>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "appsettings.h"
#include "atomicwrite.h"
#include "buildmessages.h"
#include "cmdrunform.h"
#include "commandregistry.h"
#include "commandstate.h"
#include "editor.h"
#include "filecommands.h"
#include "filedialogs.h"
#include "fileerrortext.h"
#include "innosetupinstallation.h"
#include "mainform.h"
#include "outputcapture.h"
#include "outputpanel.h"
#include "postbuildsteps.h"
#include "programstart.h"
#include "setupexename.h"
#include "tempfile.h"
#include "zippack.h"

namespace {

// Paths reach the non-Qt code in the file system's 8-bit encoding, and FromNative reverses that.
std::string Native(const QString &path) { return QFile::encodeName(path).toStdString(); }
QString FromNative(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The empty test comes first, so an untitled document never counts as a file.
bool IsFile(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// Why the compiler a build would use cannot be started, or nothing when it can.
QString MissingCompilerReason(const TInnoSetupInstallation &installation)
{
    // The message names whichever setting the selected compiler comes from.
    const char *key = installation.CompileCompile32() ? "Compile32" : "ISCC";
    const std::string &path = installation.SelectedCompiler();
    if (path.empty())
        return QStringLiteral("ビルドできません: [InnoSetup] %1 が設定されていません。ツール→設定からパスを指定してください。")
            .arg(QString::fromLatin1(key));
    if (!installation.SelectedCompilerExists())
        return QStringLiteral("ビルドできません: コンパイラ %1 が見つかりません。ツール→設定からパスを指定してください。")
            .arg(FromNative(path));
    return {};
}

} // namespace

TBuildController::TBuildController(TMainForm &form, TCommandRegistry &commands) : QObject(&form), m_form(form)
{
    m_capture = new TOutputCapture(form.OutputPanel()->LogList(), this);
    connect(m_capture, &TOutputCapture::Finished, this, &TBuildController::IsccFinished);

    // A command missing from the registry is skipped below, and its handler stays unconnected.
    const std::pair<const char *, void (TBuildController::*)()> handlers[] = {
        {"aaBuild", &TBuildController::Build},
        {"aaISSBuild", &TBuildController::OpenInInnoSetup},
        {"aaStopBuild", &TBuildController::StopBuild},
        {"aaRun", &TBuildController::Run},
        {"aaRunCMD", &TBuildController::RunWithParameters},
        {"aaOutPutCls", &TBuildController::ClearOutput},
        {"aaSaveOutPut", &TBuildController::SaveOutput},
        {"aaNewWiz", &TBuildController::NewWizard},
    };
    for (const auto &[name, handler] : handlers)
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
}

TBuildController::~TBuildController()
{
    // The capture goes with this object; an IDE build still waited for ends with it.
    if (m_compil32 && m_compil32->state() != QProcess::NotRunning) {
        m_compil32->kill();
        m_compil32->waitForFinished(5000);
    }
}

void TBuildController::FillState(TCommandState &state) const
{
    const TInnoSetupInstallation installation(m_form.Settings());
    state.BuildRunning = m_buildRunning;
    state.CompileCompile32 = installation.CompileCompile32();
    state.CompilerExists = installation.SelectedCompilerExists();
    // Without an active editor, SetupExeExists keeps the value the caller put in state.
    if (TEditor *editor = m_form.ActiveEditor())
        state.SetupExeExists = IsFile(SetupExeName(editor));
}

QListWidget *TBuildController::LogList() const { return m_form.OutputPanel()->LogList(); }

void TBuildController::Log(const QString &line) { m_form.OutputPanel()->AddLog(line); }

qint64 TBuildController::CompilerProcessId() const
{
    if (m_compil32 && m_compil32->state() != QProcess::NotRunning)
        return m_compil32->processId();
    // Otherwise the process id comes from the ISCC capture.
    return m_capture->ProcessId();
}

void TBuildController::SetSetupExeName(TEditor *editor, const QString &path)
{
    // Connected only on the first entry for an editor, so each editor gets one connection. Its
    // destruction removes the key before it can dangle.
    if (!m_setupExeNames.contains(editor))
        connect(editor, &QObject::destroyed, this, [this, editor] { m_setupExeNames.remove(editor); });
    m_setupExeNames.insert(editor, path);
}

QString TBuildController::ComputeSetupExe(TEditor &editor, const QString &script) const
{
    return FromNative(ComputeSetupExeName(editor.Lines(), Native(script)));
}

std::optional<QString> TBuildController::WriteTempScript()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return std::nullopt;
    // The active section page is committed before the copy is written.
    editor->CommitPage(editor->SectionKind());

    // Beside the script its relative paths stay valid for the compiler; the system's
    // temporary folder is the fallback.
    std::vector<std::string> folders;
    if (IsFile(editor->FileName()))
        folders.push_back(Native(QFileInfo(editor->FileName()).absolutePath()));
    folders.push_back(TempFolder());
    QString reason;
    // Each folder is tried in turn. reason keeps only the last failure, which is the one logged if
    // every folder fails.
    for (const std::string &folder : folders) {
        int error = 0;
        const std::optional<std::string> name = TempFileNameIn(folder, ".iss", &error);
        if (!name) {
            reason = QStringLiteral("%1: %2").arg(FromNative(folder), FileErrorText(error));
            continue;
        }
        const QString path = FromNative(*name);
        // A copy: the document keeps its name, time and modified state.
        const TEditorFileResult result = editor->SaveToFile(path, true);
        if (result) {
            // Recorded so DeleteTempScripts can remove it later.
            m_tempScripts.append(path);
            return path;
        }
        // A failed write removes the reserved name, so no empty or partial script is left behind.
        QFile::remove(path);
        reason = QStringLiteral("%1: %2").arg(path, result.Reason);
    }
    Log(QStringLiteral("一時ファイルを書き込めません（%1）。").arg(reason));
    return std::nullopt;
}

void TBuildController::Build()
{
    if (m_buildRunning)
        return;
    // With CmpSave set, Save runs before the active editor is read.
    if (m_form.Settings().CmpSave)
        m_form.FileCommands().Save();
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;

    // The setup name is cleared first, so Run cannot start the previous setup while this build
    // fails or runs.
    LogList()->clear();
    SetSetupExeName(editor, {});
    const TInnoSetupInstallation installation(m_form.Settings());
    if (const QString reason = MissingCompilerReason(installation); !reason.isEmpty()) {
        Log(reason);
        return;
    }
    QString script;
    // With NoTmpCmp the compiler reads the saved file itself, so an untitled or unsaved script
    // stops the build.
    if (m_form.Settings().NoTmpCmp) {
        script = editor->FileName();
        if (!IsFile(script)) {
            Log(QStringLiteral("ビルドできません: 一時ファイルでコンパイルしない設定のため、先にスクリプトを保存してください。"));
            return;
        }
    } else {
        const std::optional<QString> temporary = WriteTempScript();
        if (!temporary) {
            Log(QStringLiteral("ビルドできません。"));
            return;
        }
        script = *temporary;
    }
    if (installation.CompileCompile32())
        BuildWithCompil32(*editor, script);
    else
        BuildWithIscc(*editor, script);
    // Refreshes the actions so Build and Stop follow m_buildRunning.
    m_form.UpdateActions();
}

void TBuildController::BuildWithIscc(TEditor &editor, const QString &script)
{
    const TInnoSetupInstallation installation(m_form.Settings());
    // Computed before starting, so the name is set while the compiler runs.
    SetSetupExeName(&editor, ComputeSetupExe(editor, script));
    m_buildRunning = true;
    m_buildEditor = &editor;
    m_buildScript = script;
    // When the start fails, EndBuild undoes the running state set just above.
    if (!m_capture->Start(installation.IsccCompile(Native(script)))) {
        Log(QStringLiteral("ビルドできません: %1").arg(m_capture->ErrorText()));
        EndBuild();
    }
}

void TBuildController::IsccFinished(int exitCode, bool crashed)
{
    if (!crashed && exitCode == 0) {
        Log(QString::fromUtf8(BuildSuccessLine));
        if (m_buildEditor) {
            // Computed again: the output folder may only exist now that the compiler made it.
            SetSetupExeName(m_buildEditor, ComputeSetupExe(*m_buildEditor, m_buildScript));
            RunPostBuildActions(*m_buildEditor, m_buildScript);
        }
    } else {
        // Any nonzero exit or a crash counts as failure and runs no post-build steps.
        QApplication::beep();
        Log(QString::fromUtf8(BuildFailureLine));
    }
    EndBuild();
}

void TBuildController::BuildWithCompil32(TEditor &editor, const QString &script)
{
    const TInnoSetupInstallation installation(m_form.Settings());
    // Replaces any earlier process object. The running state is set only after a successful start.
    m_compil32 = std::make_unique<QProcess>();
    ApplyProgramCall(installation.Compil32Compile(Native(script)), *m_compil32);
    m_compil32->setStandardInputFile(QProcess::nullDevice());
    // Forwarded channels send the IDE's output to this program's own stdout and stderr, not to the
    // log.
    m_compil32->setProcessChannelMode(QProcess::ForwardedChannels);
    m_compil32->start();
    // -1 waits without a timeout.
    if (!m_compil32->waitForStarted(-1)) {
        // An IDE that did not start built nothing: no post-build step may copy a stale setup.
        Log(QStringLiteral("ビルドできません: %1 を起動できません（%2）。")
                .arg(FromNative(installation.Compile32()), m_compil32->errorString()));
        m_compil32.reset();
        return;
    }
    m_buildRunning = true;
    m_buildEditor = &editor;
    m_buildScript = script;
    // The IDE's exit code is not read: the post-build steps run whenever it finishes.
    connect(m_compil32.get(), &QProcess::finished, this, [this] {
        // The process emitting finished must not be deleted inside its own signal, so ownership is
        // released and deleteLater frees it afterwards.
        m_compil32.release()->deleteLater();
        if (m_buildEditor) {
            SetSetupExeName(m_buildEditor, ComputeSetupExe(*m_buildEditor, m_buildScript));
            RunPostBuildActions(*m_buildEditor, m_buildScript);
        }
        EndBuild();
    });
}

void TBuildController::RunPostBuildActions(TEditor &editor, const QString &script)
{
    const std::string setup = Native(SetupExeName(&editor));
    // The zip tool takes the document's own file as its script (its folder and name), the
    // temporary copy only for an untitled document.
    const std::string zipScript = Native(editor.FileName().isEmpty() ? script : editor.FileName());
    std::optional<TZipPackage> package;
    // The zip package is built on the first zip step and reused by any later ones.
    for (const TPostBuildStep &step : PostBuildSteps(editor.Lines(), Native(script))) {
        if (step.Kind == TPostBuildStep::TKind::Zip) {
            if (!package)
                package = TZipPackage::FromText(editor.Lines(), zipScript);
            PackUnattended(*package, step.Target);
            continue;
        }
        // Other steps deploy the setup file to their target and log the returned message.
        Log(QString::fromStdString(DeployFile(setup, step.Target).Message));
    }
}

void TBuildController::PackUnattended(const TZipPackage &package, const std::string &zip)
{
    // Packing a large tree takes a while: it runs on a thread of its own while the window
    // repaints (user input waits, as the build still counts as running).
    std::vector<std::string> lines;
    bool written = false;
    QEventLoop loop;
    // The worker uses the locals by reference. join below runs before they go out of scope, and
    // lines is read only after the join.
    std::thread worker([&] {
        TZipPackProgress progress;
        progress.Log = [&](const std::string &line) { lines.push_back(line); };
        written = package.Pack(zip, progress);
        // A queued quit waits in the loop's thread until exec runs, so it is not lost if the
        // worker ends before exec starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    for (const std::string &line : lines)
        Log(QString::fromStdString(line));
    // The beep marks a written archive.
    if (written)
        QApplication::beep();
}

void TBuildController::EndBuild()
{
    m_buildRunning = false;
    m_buildEditor = nullptr;
    m_buildScript.clear();
    m_form.UpdateActions();
}

void TBuildController::StopBuild()
{
    if (!m_buildRunning)
        return;
    // Stops whichever compiler is running, the ISCC capture or the IDE.
    if (m_capture->IsRunning())
        m_capture->Stop();
    if (m_compil32) {
        // Disconnecting first keeps the finished handler from running post-build steps for a
        // killed IDE.
        m_compil32->disconnect(this);
        m_compil32->kill();
        m_compil32->waitForFinished(5000);
        m_compil32.reset();
    }
    Log(QString::fromUtf8(BuildStoppedLine));
    EndBuild();
}

void TBuildController::StopForClose() { StopBuild(); }

void TBuildController::DeleteTempScripts()
{
    // Walks backwards so removeAt does not shift entries not yet visited. A file that is already
    // gone counts as removed, and a file that cannot be removed stays listed for a later call.
    for (qsizetype i = m_tempScripts.size() - 1; i >= 0; --i)
        if (QFile::remove(m_tempScripts[i]) || !QFileInfo::exists(m_tempScripts[i]))
            m_tempScripts.removeAt(i);
}

void TBuildController::Run()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor || !IsFile(SetupExeName(editor)))
        return;
    const TInnoSetupInstallation installation(m_form.Settings());
    if (!StartProgramCallDetached(installation.SetupProgram(Native(SetupExeName(editor)))))
        Log(QStringLiteral("%1 を起動できません。").arg(SetupExeName(editor)));
}

void TBuildController::RunWithParameters()
{
    // The dialog is asked first, and the editor and setup file are checked only after it is
    // accepted.
    TCMDRunForm dialog(&m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TEditor *editor = m_form.ActiveEditor();
    if (!editor || !IsFile(SetupExeName(editor)))
        return;
    const TInnoSetupInstallation installation(m_form.Settings());
    const TProgramCall call = installation.SetupProgram(Native(SetupExeName(editor)), dialog.CommandLine().toStdString());
    if (!StartProgramCallDetached(call))
        Log(QStringLiteral("%1 を起動できません。").arg(SetupExeName(editor)));
}

void TBuildController::OpenInInnoSetup()
{
    TEditor *editor = m_form.ActiveEditor();
    if (m_buildRunning || !editor)
        return;
    if (editor->IsModified()) {
        const auto answer = QMessageBox::warning(
            &m_form, QStringLiteral("Tessarin"),
            editor->windowTitle() + QStringLiteral("は編集されています。\n保存してからInno Setupで開きますか？\n"),
            QMessageBox::Yes | QMessageBox::No);
        // Answering No still opens the file as it is on disk.
        if (answer == QMessageBox::Yes)
            m_form.FileCommands().Save();
    }
    QString script = editor->FileName();
    // An untitled or missing file is opened as a temporary copy instead.
    if (!IsFile(script)) {
        const std::optional<QString> temporary = WriteTempScript();
        if (!temporary)
            return;
        script = *temporary;
    }
    const TInnoSetupInstallation installation(m_form.Settings());
    if (!installation.Compile32Exists()) {
        Log(QStringLiteral("Inno Setupで開けません: [InnoSetup] Compile32 が設定されていないか、見つかりません。"));
        return;
    }
    if (!StartProgramCallDetached(installation.Compil32Open(Native(script))))
        Log(QStringLiteral("%1 を起動できません。").arg(FromNative(installation.Compile32())));
}

void TBuildController::NewWizard()
{
    const QString path = AskSaveFileName(&m_form, QString());
    if (path.isEmpty())
        return;
    const TInnoSetupInstallation installation(m_form.Settings());
    if (!installation.Compile32Exists()) {
        QApplication::beep();
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                             QStringLiteral("アクティブコンパイラが設定がされていないか、不正です。\n"
                                            "ツール→設定からCompile32.exeのパスを指定してください。"));
        return;
    }
    // Runs in place: this method does not return until the wizard ends.
    QProcess process;
    ApplyProgramCall(installation.Compil32Wizard(Native(path)), process);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) {
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                             QStringLiteral("ウィザードを起動できませんでした。\n%1\n%2")
                                 .arg(FromNative(installation.Compile32()), process.errorString()));
        return;
    }
    // The wizard is the program's window while it runs.
    m_form.hide();
    QEventLoop loop;
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // If the wizard already ended, exec would wait for a finished signal that never comes.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    m_form.show();
    // Opens the chosen script only if the wizard actually wrote it.
    if (IsFile(path))
        m_form.OpenDocument(path);
}

void TBuildController::ClearOutput()
{
    // Only list tabs can be cleared; any other current tab is left as it is.
    if (auto *list = qobject_cast<QListWidget *>(m_form.OutputPanel()->Tabs()->currentWidget()))
        list->clear();
}

void TBuildController::SaveOutput()
{
    auto *list = qobject_cast<QListWidget *>(m_form.OutputPanel()->Tabs()->currentWidget());
    if (!list)
        return;
    const QString path = AskSaveTextFileName(&m_form);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // Each row is written as UTF-8 followed by CR LF.
    for (int row = 0; row < list->count(); ++row) {
        bytes += list->item(row)->text().toUtf8();
        bytes += "\r\n";
    }
    // Written atomically, so a failed write leaves any earlier file at that path unchanged.
    const TAtomicWriteResult result =
        WriteFileAtomically(Native(path), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!result)
        QMessageBox::warning(&m_form, QStringLiteral("Tessarin"),
                             QStringLiteral("アウトプットを保存できませんでした\n%1\n%2").arg(path, FileErrorText(result.Errno)));
}
