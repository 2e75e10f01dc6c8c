/*
 * Connects the wizard commands of the "ツール" menu to handlers that each take the active editor, run
 * a modal dialog and, only when it is accepted, pass the dialog's result to the matching free
 * wizard function (the :: calls) through ApplyWizardEdit, so the lines change as one undo step.
 * The VB, VC, BDE and OCX dialogs start in the folder of the document's file. TargetOf pairs the
 * NewSecCode setting with the document's absolute path for the wizards that take a target. After
 * each edit UpdateActions refreshes the form's commands. With no active editor every handler
 * returns at once.
 */
#include "wizardcontroller.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

#include "appsettings.h"
#include "bdeform.h"
#include "bdewizard.h"
#include "editor.h"
#include "linelist.h"
#include "mainform.h"
#include "ocxwizard.h"
#include "quietfiledialog.h"
#include "runtimeform.h"
#include "runtimewizard.h"
#include "scriptwizard.h"
#include "scriptwizform.h"
#include "wizardedit.h"

namespace {

// Each name here also needs an entry in the constructor's handler list, or its action gets no
// slot.
const TCommandInfo WizardCommands[] = {
    {"aaVB", "VBランタイム配布ウィザード", "ツール", "", false, ""},
    {"aaVC", "VCランタイム配布ウィザード", "ツール", "", false, ""},
    {"aaBDE", "BDE配布ウィザード", "ツール", "", false, ""},
    {"aaOCX", "OCXの登録", "ツール", "", false, ""},
    {"aaScriptWiz", "スクリプトウィザード", "ツール", "", false, "tessarin-scriptwiz"},
};

// The folder relative paths of the dialogs' fields are taken from: the script's.
QString ScriptFolder(const TEditor &editor)
{
    const QString file = editor.FileName();
    // An unsaved document has no file name and so gives an empty folder.
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

TWizardTarget TargetOf(const TMainForm &form, const TEditor &editor)
{
    const QString file = editor.FileName();
    // The path is empty for an unsaved document and absolute otherwise. NewSecCode is read on
    // every call, so a changed setting applies to the next wizard run.
    return {form.Settings().NewSecCode, file.isEmpty() ? std::string() : QFileInfo(file).absoluteFilePath().toStdString()};
}

} // namespace

std::span<const TCommandInfo> WizardCommandList()
{
    // The span views a namespace-scope array, so it stays valid for the whole run of the program.
    return WizardCommands;
}

// The form is the parent, so Qt deletes the controller with the form and m_form never outlives its
// object.
TWizardController::TWizardController(TMainForm &form, TCommandRegistry &commands) : QObject(&form), m_form(form)
{
    const std::pair<const char *, void (TWizardController::*)()> handlers[] = {
        {"aaVB", &TWizardController::RunVBWizard},     {"aaVC", &TWizardController::RunVCWizard},
        {"aaBDE", &TWizardController::RunBDEWizard},   {"aaOCX", &TWizardController::RunOCXWizard},
        {"aaScriptWiz", &TWizardController::RunScriptWizard},
    };
    // A name the registry has no action for is skipped silently. Passing this as the context ends
    // each connection when the controller is destroyed.
    for (const auto &[name, handler] : handlers)
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
}

void TWizardController::RunVBWizard()
{
    // The flag chooses the VB dialog; RunVCWizard passes false for the VC one.
    RunRuntimeWizard(true);
}

void TWizardController::RunVCWizard()
{
    RunRuntimeWizard(false);
}

void TWizardController::RunRuntimeWizard(bool vb)
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    // Both dialogs share TRuntimeWizardForm, so Folder and Kind are read the same way whichever
    // one ran.
    std::unique_ptr<TRuntimeWizardForm> dialog;
    if (vb)
        dialog = std::make_unique<TVBForm>(ScriptFolder(*editor), &m_form);
    else
        dialog = std::make_unique<TVCForm>(ScriptFolder(*editor), &m_form);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const std::string folder = dialog->Folder();
    const TRuntimeKind kind = dialog->Kind();
    // Folder and Kind were copied before reset destroys the dialog; the lambda below uses only
    // those copies.
    dialog.reset();
    const TWizardTarget target = TargetOf(m_form, *editor);
    // The runtime wizard's own result decides whether the document is marked modified. The other
    // wizards always return true.
    ApplyWizardEdit(*editor, [&](TLineList &lines) { return ::RunRuntimeWizard(lines, kind, folder, target); });
    m_form.UpdateActions();
}

void TWizardController::RunBDEWizard()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    // The callback lets the dialog map a chosen path through the form's PathForScript.
    TBDEForm dialog([this](const QString &path) { return m_form.PathForScript(path); }, ScriptFolder(*editor), &m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TBDEWizardInput input = dialog.Input();
    const bool newSecCode = m_form.Settings().NewSecCode;
    ApplyWizardEdit(*editor, [&](TLineList &lines) {
        ::RunBDEWizard(lines, input, newSecCode);
        return true;
    });
    m_form.UpdateActions();
}

void TWizardController::RunOCXWizard()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    // Qt's own dialog, as the other file dialogs of the program.
    QFileDialog dialog(&m_form, QStringLiteral("OCXの登録"), ScriptFolder(*editor),
                       QStringLiteral("OCX(*.ocx);;全てのファイル(*)"));
    dialog.setObjectName(QStringLiteral("ocxDialog"));
    PrepareFileDialog(dialog);
    // ExistingFiles allows several files to be picked, and each one must exist.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::vector<std::string> files;
    for (const QString &file : dialog.selectedFiles())
        files.push_back(file.toStdString());
    // An accepted dialog with nothing selected leaves the document untouched.
    if (files.empty())
        return;
    const TWizardTarget target = TargetOf(m_form, *editor);
    ApplyWizardEdit(*editor, [&](TLineList &lines) {
        ::RunOCXWizard(lines, files, target);
        return true;
    });
    m_form.UpdateActions();
}

void TWizardController::RunScriptWizard()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return;
    // The link lists read [Files] as the text holds it, also while its page is shown and edited.
    TScriptWiz dialog(
        [editor] {
            // The page shown is committed before the lines are read, so the text returned includes
            // edits not yet written back.
            editor->CommitPage(editor->SectionKind());
            return editor->Lines().Text();
        },
        &m_form);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TScriptWizInput input = dialog.Input();
    // An input whose Page is below 1 returns without an edit, even though the dialog was accepted.
    if (input.Page < 1)
        return;
    const bool newSecCode = m_form.Settings().NewSecCode;
    ApplyWizardEdit(*editor, [&](TLineList &lines) {
        ::RunScriptWizard(lines, input, newSecCode);
        return true;
    });
    m_form.UpdateActions();
}
