/*
 * Connects the toolbar customisation command to the main window. Setup builds a fresh description
 * from the form on each call: the window, its menu bar, the excluded tab bar, a lookup of commands
 * by name, the context menu and a log into the output panel. Restore and Customize both use it.
 * Customize rebuilds the bars only after the dialog's OK, then refreshes the actions.
 */
#include "toolbarcommands.h"

#include "documenttabbar.h"
#include "mainform.h"
#include "outputpanel.h"
#include "toolbarrestore.h"
#include "zqcustomtbxtoolbarform.h"

#include <QAction>
#include <QMenuBar>

namespace {

const TCommandInfo ToolbarCommands[] = {
    {"aaToolCustom", "ツールバーのカスタマイズ", "ツール", "", false, "configure-toolbars"},
};

} // namespace

std::span<const TCommandInfo> ToolbarCommandList() { return ToolbarCommands; }

TToolbarCommands::TToolbarCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form), m_commands(commands)
{
    connect(commands.Action(QStringLiteral("aaToolCustom")), &QAction::triggered, this, &TToolbarCommands::Customize);
}

TToolbarSetup TToolbarCommands::Setup() const
{
    TToolbarSetup setup;
    setup.Window = &m_form;
    setup.MenuBar = m_form.menuBar();
    // The tab bar holds the document tabs, not commands.
    setup.Excluded = {m_form.TabBar()};
    // Both lambdas capture this, so a setup must not be used after this object is gone.
    setup.Commands = [this](const QString &name) { return m_commands.Action(name); };
    setup.ContextMenu = m_form.ToolBarMenu();
    setup.Log = [this](const QString &line) { m_form.OutputPanel()->AddLog(line); };
    return setup;
}

void TToolbarCommands::Restore() { RestoreToolbars(m_form.SettingFolder(), Setup()); }

void TToolbarCommands::Customize()
{
    const TToolbarSetup setup = Setup();
    TZQCustomTBXToolBarForm dialog(setup, m_form.SettingFolder(), &m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The bars built before are let go before they are built again from the same folder.
    ReleaseToolbarTags(setup);
    RestoreToolbars(m_form.SettingFolder(), setup);
    m_form.UpdateActions();
}
