#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class QListWidget;
class QProcess;
class TCommandRegistry;
class TEditor;
class TMainForm;
class TOutputCapture;
struct TCommandState;
struct TZipPackage;

// The Build menu and the wizard of the File menu: builds the active document with the
// command-line compiler (its output captured into ログ) or with the IDE, runs the built
// setup program, opens the script in the IDE, and clears or saves the output lists. Keeps
// the build state: BuildRunning, RedirectRunning (for the user tools), the temporary
// scripts written for builds and each document's expected setup program.
class TBuildController : public QObject
{
    Q_OBJECT
public:
    TBuildController(TMainForm &form, TCommandRegistry &commands);
    ~TBuildController() override;

    void FillState(TCommandState &state) const;

    void Build();
    void OpenInInnoSetup();
    void StopBuild();
    void Run();
    void RunWithParameters();
    void NewWizard();
    void ClearOutput();
    void SaveOutput();

    // Writes the active document's text (its page committed first) to a new temporary
    // script beside its file, else in the system's temporary folder, in the document's
    // encoding and line end, and records it in TempScripts. Nothing when neither can be
    // written (why is told in ログ).
    std::optional<QString> WriteTempScript();

    // The main window's close query: ends a running build (with the stop line), and
    // deletes the temporary scripts, last to first; those that remain stay listed.
    void StopForClose();
    void DeleteTempScripts();

    bool BuildRunning() const { return m_buildRunning; }
    bool RedirectRunning() const { return m_redirectRunning; }
    void SetRedirectRunning(bool running) { m_redirectRunning = running; }
    const QStringList &TempScripts() const { return m_tempScripts; }
    // The setup program the last build of editor produces; empty before one.
    QString SetupExeName(const TEditor *editor) const { return m_setupExeNames.value(editor); }
    // The compiler of the running build (0: none), so that tests can see it end.
    qint64 CompilerProcessId() const;

private:
    void Log(const QString &line);
    QListWidget *LogList() const;
    void SetSetupExeName(TEditor *editor, const QString &path);
    QString ComputeSetupExe(TEditor &editor, const QString &script) const;
    void BuildWithCompil32(TEditor &editor, const QString &script);
    void BuildWithIscc(TEditor &editor, const QString &script);
    void IsccFinished(int exitCode, bool crashed);
    void RunPostBuildActions(TEditor &editor, const QString &script);
    // One RovIdurEdeDeploy target: packs off the user-interface thread and waits for it.
    void PackUnattended(const TZipPackage &package, const std::string &zip);
    void EndBuild();

    TMainForm &m_form;
    TOutputCapture *m_capture = nullptr;
    std::unique_ptr<QProcess> m_compil32; // an IDE build waited for
    bool m_buildRunning = false;
    bool m_redirectRunning = false;
    QStringList m_tempScripts;
    QHash<const TEditor *, QString> m_setupExeNames;
    // The document and script of the running build.
    QPointer<TEditor> m_buildEditor;
    QString m_buildScript;
};
