/*
 * Opens the add or edit dialog for the list page shown and commits its result to the document.
 * EditItem chooses a message dialog or an item dialog by the section's header, fills a context
 * with the rows, lines, lists and settings, and runs the dialog inside a TUndoGroup. After an
 * accepted change the page is committed, reread when an entry was added, and the editor is marked
 * modified. TItemCommands wires the add and edit actions and each editor's row activation to
 * EditItem, and FillState reports when they apply.
 */
#include "itemcommands.h"

#include <QAction>
#include <QFile>
#include <Qsci/qsciscintilla.h>

#include "appsettings.h"
#include "commandregistry.h"
#include "commandstate.h"
#include "editor.h"
#include "innosetuphelp.h"
#include "innosetupinstallation.h"
#include "itemdialog.h"
#include "itemdialogtable.h"
#include "messageforms.h"
#include "itempages.h"
#include "linelist.h"
#include "mainform.h"
#include "scintillalines.h"
#include "sectionkinds.h"

bool HasItemDialog(const TEditor &editor)
{
    // Only item pages qualify; their header must have an entry in the item table or the message
    // table.
    if (!editor.IsItemPage())
        return false;
    const std::string_view header = SectionKindInfo(editor.SectionKind()).Header;
    return ItemDialogFor(header) != nullptr || MessageDialogFor(header) != nullptr;
}

namespace {

// Shows a message dialog that is filled; on OK writes the page back and reads it again.
bool EditMessages(TEditor &editor, bool addNew, const TAppSettings &settings, const TMessageDialogData &data,
                  std::vector<int> rows)
{
    const int kind = editor.SectionKind();
    TItemPages &pages = editor.ItemPages();
    TMessageDialogContext context;
    context.Rows = std::move(rows);
    context.Lines = &editor.Lines();
    context.Messages = &pages.MessageList();
    context.NewSecCode = settings.NewSecCode;
    // The dialog's default messages come from the installation named in the settings.
    context.Defaults = InstalledDefaultMessages(TInnoSetupInstallation(settings));
    context.OpenHelp = [&settings](const QString &) { OpenInnoSetupHelp(TInnoSetupInstallation(settings)); };

    TMessageDialog dialog(data, std::move(context), &editor);
    // The selected rows are loaded before add mode is set, and ApplyIdentifier runs last.
    if (!addNew)
        dialog.LoadSelected();
    dialog.SetAddMode(addNew);
    dialog.ApplyIdentifier();
    {
        // Any return inside this block ends the group as well, so a cancelled dialog leaves no
        // extra undo step.
        const TUndoGroup group(*editor.SynEdit1());
        if (dialog.exec() != QDialog::Accepted || !dialog.Changed())
            return false;
        editor.CommitPage(kind);
    }
    // A new message is not yet on the page, so the page is built again to show it.
    if (addNew)
        pages.RefreshMessagePage();
    editor.SetModified(true);
    return true;
}

} // namespace

bool EditItem(TEditor &editor, bool addNew, const TAppSettings &settings,
              const std::vector<TINOCodeItem> &supportFunctions)
{
    if (!HasItemDialog(editor))
        return false;
    const int kind = editor.SectionKind();
    const std::string_view header = SectionKindInfo(kind).Header;
    TItemPages &pages = editor.ItemPages();

    std::vector<int> rows;
    if (!addNew) {
        // With no selection the current row is edited; with neither, the call returns false
        // without showing a dialog.
        rows = pages.SelectedRows();
        if (rows.empty() && pages.CurrentRow() >= 0)
            rows.push_back(pages.CurrentRow());
        if (rows.empty())
            return false;
    }
    // The message table is checked before the item table.
    if (const TMessageDialogData *messages = MessageDialogFor(header))
        return EditMessages(editor, addNew, settings, *messages, std::move(rows));

    TItemDialogContext context;
    context.Rows = std::move(rows);
    context.Lines = &editor.Lines();
    context.Items = &pages.ItemList();
    context.NewSecCode = settings.NewSecCode;
    context.DocumentFile = QFile::encodeName(editor.FileName()).toStdString();
    // The dialog's choice lists come from the whole document text plus the given support
    // functions.
    FillItemChoices(editor.Lines().Text(), context.Choices, supportFunctions);
    context.OpenHelp = [&settings](const QString &) {
        // The desktop's viewer takes no keyword: the file opens at its start.
        OpenInnoSetupHelp(TInnoSetupInstallation(settings));
    };

    TItemDialog dialog(*ItemDialogFor(header), std::move(context), &editor);
    if (!addNew)
        dialog.LoadSelected();
    dialog.SetAddMode(addNew);
    {
        // What the dialog writes and the commit after it undo as one step.
        const TUndoGroup group(*editor.SynEdit1());
        if (dialog.exec() != QDialog::Accepted || !dialog.Changed())
            return false;
        editor.CommitPage(kind);
    }
    // A new line is no changed entry: the page reads its section again to show it. (After
    // an edit the commit already read it.)
    if (addNew)
        pages.RefreshListPage(header);
    editor.SetModified(true);
    return true;
}

TItemCommands::TItemCommands(TMainForm &form, TCommandRegistry &commands) : m_form(form)
{
    if (QAction *action = commands.Action(QStringLiteral("aaAddItem")))
        connect(action, &QAction::triggered, this, &TItemCommands::AddItem);
    if (QAction *action = commands.Action(QStringLiteral("aaEditItem")))
        connect(action, &QAction::triggered, this, &TItemCommands::EditItem);
}

void TItemCommands::Attach(TEditor *editor)
{
    connect(editor, &TEditor::ItemActivated, this, [this, editor] {
        // Activation in an editor that is not the active one is ignored.
        if (editor == m_form.ActiveEditor())
            EditItem();
    });
}

void TItemCommands::FillState(TCommandState &state) const
{
    TEditor *editor = m_form.ActiveEditor();
    if (!editor || !HasItemDialog(*editor))
        return;
    state.CanAddItem = true;
    // Edit is allowed with a current row or any selection; adding only needs a page with a dialog.
    state.CanEditItem = editor->ItemPages().CurrentRow() >= 0 || editor->ItemPages().HasSelection();
}

void TItemCommands::AddItem()
{
    if (TEditor *editor = m_form.ActiveEditor())
        ::EditItem(*editor, true, m_form.Settings(), m_form.SupportTables().Functions);
    m_form.UpdateActions();
}

void TItemCommands::EditItem()
{
    if (TEditor *editor = m_form.ActiveEditor())
        ::EditItem(*editor, false, m_form.Settings(), m_form.SupportTables().Functions);
    m_form.UpdateActions();
}
