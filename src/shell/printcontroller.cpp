/*
 * Binds the three print actions to handlers that share one TScriptPrinter, owned by the
 * controller. Page setup works on that printer directly. Printing and preview first hand the
 * active editor's pane and colours to it, then open TPrintForm over it with the settings root.
 */
#include "printcontroller.h"

#include <QAction>
#include <QPageSetupDialog>
#include <Qsci/qsciscintilla.h>

#include "editor.h"
#include "highlightcolours.h"
#include "mainform.h"
#include "printform.h"
#include "scriptprinter.h"
#include "settingfolder.h"

namespace {

const TCommandInfo PrintCommands[] = {
    {"aaPrintSet", "プリンタの設定", "ファイル", "", false, "document-page-setup"},
    {"aaPrintPreview", "印刷プレビュー", "ファイル", "", false, "document-print-preview"},
    {"aaPrint", "印刷", "ファイル", "Ctrl+P", false, "document-print"},
};

// The settings root: the parent of the settings folder.
std::string RootOf(const std::string &settingFolder)
{
    // "a/b/conf" gives "a/b", and a path without a slash gives "."; a path whose only slash is its
    // first character gives an empty string.
    const auto slash = settingFolder.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : settingFolder.substr(0, slash);
}

} // namespace

std::span<const TCommandInfo> PrintCommandList()
{
    return PrintCommands;
}

TPrintController::TPrintController(TMainForm &form, TCommandRegistry &commands)
    : QObject(&form), m_form(form), m_printer(std::make_unique<TScriptPrinter>())
{
    // The member-function pointer lets one lambda bind all three handlers.
    const auto bind = [this, &commands](const char *name, void (TPrintController::*handler)()) {
        // A name the registry does not know is silently left unbound.
        if (QAction *action = commands.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    };
    bind("aaPrintSet", &TPrintController::PageSetup);
    bind("aaPrintPreview", &TPrintController::RunPreview);
    bind("aaPrint", &TPrintController::ShowPrintForm);
}

TPrintController::~TPrintController() = default;

void TPrintController::PageSetup()
{
    // The dialog works on the controller's own printer, so its settings carry over to later
    // previews and prints in the same run.
    QPageSetupDialog dialog(m_printer.get(), &m_form);
    dialog.exec();
}

bool TPrintController::HandDocument()
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor)
        return false;
    // The colour files as the document windows took them.
    static THighlightColours colours;
    // Load runs on every hand-over, so the one static instance is refreshed from the settings
    // folder each time.
    colours.Load(m_form.SettingFolder());
    m_printer->SetSource(TPrintSource::FromPane(*editor->SynEdit1(), colours.Script(), colours.Code()));
    return true;
}

void TPrintController::ShowPrintForm()
{
    // Without an active editor the dialog is not opened at all.
    if (!HandDocument())
        return;
    TPrintForm dialog(*m_printer, RootOf(m_form.SettingFolder()), &m_form);
    dialog.exec();
}

void TPrintController::RunPreview()
{
    if (!HandDocument())
        return;
    TPrintForm dialog(*m_printer, RootOf(m_form.SettingFolder()), &m_form);
    // Same setup as ShowPrintForm, but Preview is called instead of exec.
    dialog.Preview();
}
