/*
 * Wires the Help menu's commands to their handlers and builds the external help submenu from the
 * user's help list, which is reloaded whenever the settings are applied and after the list is
 * edited. Each handler picks a file or an address and hands it to Open, which logs to the output
 * panel when it cannot open it. For the Inno Setup help and user helps, a keyword taken from the
 * section or the selection is shown in the status bar rather than passed to the viewer.
 */
#include "helpcontroller.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <Qsci/qsciscintilla.h>

#include "appsettings.h"
#include "commandregistry.h"
#include "commandstate.h"
#include "customhelpform.h"
#include "editor.h"
#include "innosetupinstallation.h"
#include "mainform.h"
#include "mainstatusbar.h"
#include "outputpanel.h"
#include "settingfolder.h"
#include "usermenu.h"

namespace {

// The help commands' table, handed out by HelpCommandList; a name does something only if the
// constructor has a handler for it.
const TCommandInfo HelpCommands[] = {
    {"aaISSHelp", "InnoSetupのヘルプを参照", "ヘルプ", "F1", false, "help-contents"},
    {"aaHelp", "Tessarinのヘルプを参照", "ヘルプ", "Ctrl+F1"},
    {"aaGaibu", "外部ヘルプの追加", "ヘルプ"},
    {"aaSakusya", "作者サイトへ", "ヘルプ"},
};

// The topics of the section pages 1 to 17, as the Inno Setup help's index names them.
const char *const PageKeywords[] = {
    "setup",     "Types",   "Components", "Tasks",          "Dirs",        "Files",    "Icons", "Ini",
    "Installdelete", "UnInstalldelete", "languages", "Messages", "CustomMessages", "LangOptions", "registry",
    "Run",       "UninstallRun",
};

// The section kind after the seventeen pages. For it InnoSetupHelpKeyword gives no keyword, and
// ShowInnoSetupHelp opens nothing.
constexpr int TessarinPageKind = 18;

QString SelectedText(const TMainForm &form)
{
    TEditor *editor = form.ActiveEditor();
    QsciScintilla *pane = editor ? editor->ActiveSynEdit() : nullptr;
    // Empty when no editor is active, or the editor has no active pane.
    return pane ? pane->selectedText() : QString();
}

} // namespace

const char *const ProjectPageUrl = "https://tessarin.example.org/";

std::span<const TCommandInfo> HelpCommandList() { return HelpCommands; }

std::optional<QString> InnoSetupHelpKeyword(int sectionKind, const QString &selection)
{
    // Kind 0 looks up the selection itself, and kinds 1 to 17 map to their page topic, so kind 6
    // gives Files. Any other kind must be the Tessarin kind.
    if (sectionKind == 0)
        return selection;
    if (sectionKind >= 1 && sectionKind <= static_cast<int>(std::size(PageKeywords)))
        return QString::fromLatin1(PageKeywords[sectionKind - 1]);
    Q_ASSERT(sectionKind == TessarinPageKind);
    return std::nullopt;
}

THelpController::THelpController(TMainForm &form, TCommandRegistry &commands) : QObject(&form), m_form(form)
{
    m_menu = new QMenu(QStringLiteral("外部ヘルプ"), &form);
    m_menu->setObjectName(QStringLiteral("UserHelpMenu"));
    form.RegisterSubmenu(QStringLiteral("#UserHelpMenu"), m_menu);

    const std::pair<const char *, void (THelpController::*)()> handlers[] = {
        {"aaISSHelp", &THelpController::ShowInnoSetupHelp},
        {"aaHelp", &THelpController::ShowProgramHelp},
        {"aaGaibu", &THelpController::EditHelps},
        {"aaSakusya", &THelpController::OpenProjectPage},
    };
    // A name with no action in the registry is skipped.
    for (const auto &[name, handler] : handlers)
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    // No helps are loaded here; the submenu is first filled on SettingsApplied.
    connect(&form, &TMainForm::SettingsApplied, this, &THelpController::LoadUserHelps);
}

void THelpController::FillState(TCommandState &state) const
{
    // Both flags depend only on whether the files exist, and are checked again on each call.
    state.InnoSetupHelpExists = !TInnoSetupInstallation(m_form.Settings()).HelpFile().empty();
    state.ProgramHelpExists = QFileInfo(ProgramHelpFile()).isFile();
}

QString THelpController::ProgramHelpFile()
{
    return QString::fromStdString(SettingFilePath(ProgramFolder(), "Tessarin.chm"));
}

void THelpController::LoadUserHelps()
{
    m_helps = ReadUserHelps(UserHelpFile(m_form.SettingFolder()));
    std::vector<TUserMenuEntry> entries;
    for (const TCustomHelp &help : m_helps)
        entries.push_back({QString::fromStdString(help.Name), QString::fromStdString(help.Path)});
    // Commands first, then the user tools, then the helps.
    QList<QKeySequence> taken;
    // Shortcuts already held by commands and by the user tool menu's items are gathered in taken
    // and passed to FillUserMenu along with the helps.
    for (const QAction *action : m_form.Commands().Actions())
        if (!action->shortcut().isEmpty())
            taken.append(action->shortcut());
    if (QMenu *tools = m_form.Submenu(QStringLiteral("#UserToolMenu")))
        for (const QAction *action : tools->actions())
            if (!action->shortcut().isEmpty())
                taken.append(action->shortcut());
    FillUserMenu(m_menu, &m_form, entries, UserHelpIcon(), QStringLiteral("(ユーザーヘルプ)"), m_form.Settings().HotKeys,
                 taken, [this](size_t index) {
                     // The index is checked against the current list, and the help is copied
                     // before it is shown.
                     if (index < m_helps.size())
                         ShowUserHelp(TCustomHelp(m_helps[index]));
                 });
}

void THelpController::ShowKeyword(const QString &keyword)
{
    if (!keyword.isEmpty())
        m_form.StatusPanels()->SetHint(QStringLiteral("ヘルプのキーワード: %1").arg(keyword));
}

void THelpController::Open(const QString &target)
{
    // A target containing :// is treated as an address, anything else as a local path.
    const QUrl url = target.contains(QStringLiteral("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    // An empty target is logged without any attempt to open it, and so is one for which m_openUrl
    // returns false.
    if (target.isEmpty() || !m_openUrl(url))
        m_form.OutputPanel()->AddLog(QStringLiteral("%1 を開けません。").arg(target));
}

void THelpController::ShowUserHelp(const TCustomHelp &help)
{
    // The keyword and index kinds would look the selection up; the viewer is told nothing,
    // so the user sees the word to look for.
    if (help.Kind != 2)
        ShowKeyword(SelectedText(m_form));
    Open(QString::fromStdString(help.Path));
}

void THelpController::ShowInnoSetupHelp()
{
    const std::string file = TInnoSetupInstallation(m_form.Settings()).HelpFile();
    if (file.empty())
        return;
    QString keyword;
    // With no active editor the help opens without a keyword; when the active editor's section is
    // the Tessarin kind, nothing opens at all.
    if (TEditor *editor = m_form.ActiveEditor()) {
        const std::optional<QString> pageKeyword = InnoSetupHelpKeyword(editor->SectionKind(), SelectedText(m_form));
        if (!pageKeyword)
            return;
        keyword = *pageKeyword;
    }
    ShowKeyword(keyword);
    Open(QString::fromStdString(file));
}

void THelpController::ShowProgramHelp()
{
    const QString file = ProgramHelpFile();
    // A missing help file does nothing, and nothing is logged.
    if (QFileInfo(file).isFile())
        Open(file);
}

void THelpController::EditHelps()
{
    TCustomHelpForm form(m_form.SettingFolder(), &m_form);
    // The menu is rebuilt only when the edit form is accepted.
    if (form.exec() == QDialog::Accepted)
        LoadUserHelps();
}

void THelpController::OpenProjectPage() { Open(QString::fromLatin1(ProjectPageUrl)); }
