#pragma once

#include <QObject>

#include <span>
#include <vector>

#include "commandregistry.h"
#include "programcall.h"
#include "toolmacros.h"
#include "urlopener.h"
#include "usertools.h"

class QMenu;
class TMainForm;
class TOutputCapture;

// The Tools menu's own commands ("ツール"): the system's program list, a terminal, the user
// tool list dialog and the submenu of user tools, which it starts.
std::span<const TCommandInfo> ToolCommandList();

class TToolController : public QObject
{
    Q_OBJECT
public:
    TToolController(TMainForm &form, TCommandRegistry &commands);
    ~TToolController() override;

    // "ユーザーツールの実行", registered with the main window as #UserToolMenu.
    QMenu *Menu() const { return m_menu; }
    // Reads UserTool.ini into the submenu, with the shortcuts stored for the tools.
    void LoadUserTools();
    const std::vector<TToolObject> &Tools() const { return m_tools; }

    // Saves first if the tool asks (a save not done starts nothing), then starts the tool
    // as its fields say; a tool that cannot start is told in ログ.
    void RunUserTool(const TToolObject &tool);
    // The macro values of this moment.
    TToolMacroContext MacroContext() const;

    void AddRemovePrograms();
    void CommandPrompt();
    void EditTools();

    // The main window's close query: ends a captured tool.
    void StopForClose();
    // The captured tool that runs (0: none), so that tests can see it end.
    qint64 RedirectProcessId() const;

    void SetUrlOpener(TUrlOpener opener) { m_openUrl = std::move(opener); }

private:
    void Log(const QString &line);
    void StartCaptured(const TToolObject &tool, TProgramCall call);
    void CaptureFinished();

    TMainForm &m_form;
    QMenu *m_menu = nullptr;
    TOutputCapture *m_capture = nullptr;
    std::vector<TToolObject> m_tools;
    TUrlOpener m_openUrl = DesktopUrlOpener();
};
