#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <span>
#include <vector>

#include "commandregistry.h"
#include "customhelps.h"
#include "urlopener.h"

class QMenu;
class TMainForm;
struct TCommandState;

// The Help menu's commands ("ヘルプ"): the Inno Setup help, the program's help, the external
// help list dialog with its submenu, and the project's page. Help files open in the
// desktop's viewer, which takes no keyword: the keyword a page would look up is shown in the
// status bar, for the user to type into the viewer.
std::span<const TCommandInfo> HelpCommandList();

// The keyword the Inno Setup help looks up on page sectionKind: the selection on the text
// page, the section's topic on the section pages, nothing on the [Tessarin] page (no help
// is shown there).
std::optional<QString> InnoSetupHelpKeyword(int sectionKind, const QString &selection);

// The project's web page ("作者サイトへ").
extern const char *const ProjectPageUrl;

class THelpController : public QObject
{
    Q_OBJECT
public:
    THelpController(TMainForm &form, TCommandRegistry &commands);

    void FillState(TCommandState &state) const;

    // "外部ヘルプ", registered with the main window as #UserHelpMenu.
    QMenu *Menu() const { return m_menu; }
    // Reads UserHelp.ini into the submenu, with the shortcuts stored for the helps.
    void LoadUserHelps();
    const std::vector<TCustomHelp> &Helps() const { return m_helps; }

    void ShowUserHelp(const TCustomHelp &help);
    void ShowInnoSetupHelp();
    void ShowProgramHelp();
    void EditHelps();
    void OpenProjectPage();

    // Tessarin.chm beside the program.
    static QString ProgramHelpFile();

    void SetUrlOpener(TUrlOpener opener) { m_openUrl = std::move(opener); }

private:
    void ShowKeyword(const QString &keyword);
    void Open(const QString &target);

    TMainForm &m_form;
    QMenu *m_menu = nullptr;
    std::vector<TCustomHelp> m_helps;
    TUrlOpener m_openUrl = DesktopUrlOpener();
};
