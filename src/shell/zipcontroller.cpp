/*
 * Connects the zip package command to RunZipTool. RunZipTool builds a TZipPackage from the active
 * document's committed lines and its script path, then shows TRovIdurEdeForm modally and forwards
 * the form's LogLine signal to the output panel's AddLog.
 */
#include "zipcontroller.h"

#include <QAction>
#include <QFile>

#include "editor.h"
#include "mainform.h"
#include "outputpanel.h"
#include "rovideredeform.h"

namespace {

const TCommandInfo ZipCommands[] = {
    {"aaWizZip", "ZIP版パッケージ出力ウィザード", "ビルド", "Ctrl+Shift+F9", false, "package-x-generic"},
};

} // namespace

std::span<const TCommandInfo> ZipCommandList()
{
    return ZipCommands;
}

TZipController::TZipController(TMainForm &form, TCommandRegistry &commands) : QObject(&form), m_form(form)
{
    if (QAction *action = commands.Action(QStringLiteral("aaWizZip")))
        connect(action, &QAction::triggered, this, &TZipController::RunZipTool);
}

void TZipController::RunZipTool()
{
    TEditor *editor = m_form.ActiveEditor();
    // An unsaved document has no path to give FromText, so no form opens.
    if (!editor || editor->FileName().isEmpty())
        return;
    // The entries of the text as it stands, a structured page's edits included.
    editor->CommitPage(editor->SectionKind());
    // encodeName gives the name in the local file-system encoding rather than in the QString's own
    // form.
    const std::string script = QFile::encodeName(editor->FileName()).toStdString();
    TRovIdurEdeForm form(TZipPackage::FromText(editor->Lines(), script), &m_form);
    // The connection ends with the form, which is destroyed when exec returns and the method
    // leaves.
    connect(&form, &TRovIdurEdeForm::LogLine, m_form.OutputPanel(), &TOutputPanel::AddLog);
    form.exec();
}
