/*
 * Provides the options dialog command. The constructor hooks its registry action, and ShowSettings
 * fills a context with the setting folder, rows for key assignment, the program path and the
 * current style. Settings are applied to the main form only after OK.
 */
#include "settingcommands.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QStyle>

#include "mainform.h"
#include "settingform.h"
#include "windowsettings.h"

namespace {

const TCommandInfo SettingCommands[] = {
    {"aaSetting", "設定", "ツール", "", false, "preferences-system"},
};

} // namespace

std::span<const TCommandInfo> SettingCommandList()
{
    return SettingCommands;
}

TSettingCommands::TSettingCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form), m_commands(commands)
{
    if (QAction *action = commands.Action(QStringLiteral("aaSetting")))
        connect(action, &QAction::triggered, this, [this] { ShowSettings(); });
}

std::vector<TSettingCommandRow> TSettingCommands::CommandRows() const
{
    std::vector<TSettingCommandRow> rows;
    // Actions that have no registry info are skipped.
    for (QAction *action : m_commands.Actions()) {
        const TCommandInfo *info = m_commands.Info(action->objectName());
        if (!info)
            continue;
        // The snippet and file panel commands keep their stored keys untouched.
        const QString category = QString::fromUtf8(info->Category);
        if (category.compare(QStringLiteral("スニペット"), Qt::CaseInsensitive) == 0 ||
            category.compare(QStringLiteral("ファイラー"), Qt::CaseInsensitive) == 0)
            continue;
        // Registry commands are marked true and user menu entries false. Shortcuts are given in
        // portable text form, such as "Ctrl+F".
        rows.push_back({TCommandRegistry::SettingKey(*info), action->icon(),
                        action->shortcut().toString(QKeySequence::PortableText), true});
    }
    // User menu entries use their caption plus the menu's suffix as their key. Separators and
    // entries that open submenus are skipped.
    for (const TUserMenuKeys &menu : UserMenuKeys(m_form)) {
        for (QAction *action : menu.Menu->actions()) {
            if (!action->isSeparator() && !action->menu())
                rows.push_back({UserMenuCaption(*action) + menu.Suffix, QIcon(),
                                action->shortcut().toString(QKeySequence::PortableText), false});
        }
    }
    return rows;
}

bool TSettingCommands::ShowSettings()
{
    TSettingFormContext context;
    context.SettingFolder = m_form.SettingFolder();
    context.Rows = CommandRows();
    context.ProgramPath = QCoreApplication::applicationFilePath().toStdString();
    context.ThemeInUse = QApplication::style()->name();
    // The dialog calls this to change the application-wide style by name.
    context.ApplyTheme = [](const QString &name) { QApplication::setStyle(name); };
    TSettingForm dialog(std::move(context), &m_form);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only on OK, so a cancelled dialog leaves the running program unchanged.
    m_form.ApplySettings();
    return true;
}
