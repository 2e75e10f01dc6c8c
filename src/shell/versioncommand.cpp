/*
 * Registers the version command and, when its action exists, opens the version dialog modally each
 * time the action is triggered.
 */
#include "versioncommand.h"

#include <QAction>

#include "helpcontroller.h"
#include "mainform.h"
#include "navigationcommands.h"
#include "varinfoform.h"
#include "zqmigemo.h"

namespace {

const TCommandInfo VersionCommands[] = {
    {"aaVar", "バージョン情報", "ヘルプ", "", false, "help-about"},
};

} // namespace

std::span<const TCommandInfo> VersionCommandList() { return VersionCommands; }

TVersionCommand::TVersionCommand(TMainForm &form, TCommandRegistry &commands) : QObject(&form), m_form(form)
{
    if (QAction *action = commands.Action(QStringLiteral("aaVar")))
        connect(action, &QAction::triggered, this, &TVersionCommand::ShowVersion);
}

void TVersionCommand::ShowVersion()
{
    // Migemo may be absent; the dialog is told it is loaded only when the object exists and its
    // library loaded.
    const TZQCMigemo *migemo = m_form.NavigationCommands().Migemo();
    TVarInfoForm form(QString::fromLatin1(ProjectPageUrl), migemo && migemo->LibraryLoaded(), &m_form);
    form.exec();
}
