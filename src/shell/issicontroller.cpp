/*
 * Gives the command registry a one-entry table for the ISSI wizard and connects that action to
 * RunIssiWizard. The wizard form reads the active document's lines, a path converter and the
 * document's folder. On OK, ApplyWizardEdit runs the wizard over the lines, honouring the
 * NewSecCode setting.
 */
#include "issicontroller.h"

#include <QAction>
#include <QFileInfo>

#include "appsettings.h"
#include "editor.h"
#include "issiform.h"
#include "issiwizard.h"
#include "mainform.h"
#include "wizardedit.h"

namespace {

const TCommandInfo IssiCommands[] = {
    {"aaISSI", "Inno Setup Script Includes利用支援ウィザード", "ツール", "", false, "tessarin-issi"},
};

} // namespace

std::span<const TCommandInfo> IssiCommandList()
{
    return IssiCommands;
}

TIssiController::TIssiController(TMainForm &form, TCommandRegistry &commands) : QObject(&form), m_form(form)
{
    if (QAction *action = commands.Action(QStringLiteral("aaISSI")))
        connect(action, &QAction::triggered, this, &TIssiController::RunIssiWizard);
}

void TIssiController::RunIssiWizard()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    const QString file = editor->FileName();
    // Paths map through the form's PathForScript; an unsaved document gives an empty base folder.
    TIssiPaths paths{[this](const QString &native) { return m_form.PathForScript(native); },
                     file.isEmpty() ? QString() : QFileInfo(file).absolutePath()};
    TISSIForm form(editor->Lines(), std::move(paths), &m_form);
    if (form.exec() != QDialog::Accepted)
        return;
    const TIssiInput input = form.Input();
    const bool newSecCode = m_form.Settings().NewSecCode;
    ApplyWizardEdit(*editor, [&](TLineList &lines) {
        ::RunIssiWizard(lines, input, newSecCode);
        // The edit always reports true once the wizard has run.
        return true;
    });
}
