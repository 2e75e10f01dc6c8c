/*
 * Turns one TCommandState snapshot into the enabled and checked flags of the registry's actions.
 * Each call sets every named command's flags anew from the state alone, so nothing from an earlier
 * call carries over. A name the registry does not know is passed over by Enable and Check. The
 * commands go in groups: documents, editing by edit target, search, build and run, help, the
 * filer, snippets, and finally the Shown check marks.
 */
#include "commandstate.h"

#include "commandregistry.h"
#include "shellcommands.h"

#include <QAction>

namespace {

// The action is looked up by name, and a missing action leaves nothing to change.
void Enable(const TCommandRegistry &registry, const char *name, bool enabled)
{
    if (QAction *action = registry.Action(QString::fromLatin1(name)))
        action->setEnabled(enabled);
}

void Check(const TCommandRegistry &registry, const QString &name, bool checked)
{
    if (QAction *action = registry.Action(name))
        action->setChecked(checked);
}

} // namespace

void ApplyCommandState(const TCommandRegistry &registry, const TCommandState &state)
{
    const bool document = state.HasDocument;
    for (const char *name : {"aaSave", "aaSaveAs", "aaAllSave", "aaClose", "aaAllClose", "aaWndTate2", "aaWndYoko2",
                             "aaBunKaijyo", "aaSectionList"})
        Enable(registry, name, document);
    for (const char *name : PageCommandNames())
        Enable(registry, name, document);
    Enable(registry, "aaReload", document && state.DocumentFileExists);
    Enable(registry, "aaISSI", document);
    for (const char *name : {"aaVB", "aaVC", "aaBDE", "aaOCX", "aaScriptWiz"})
        Enable(registry, name, document);
    for (const char *name : {"aaPrint", "aaPrintPreview"})
        Enable(registry, name, document);
    Check(registry, QStringLiteral("aaSectionList"), document && state.SectionListShown);

    using TEditTarget = TCommandState::TEditTarget;
    // Both flags are false without a document, so the edit commands are disabled even if the state
    // still carries selection or clipboard flags.
    const bool text = document && state.EditTarget == TEditTarget::Text;
    const bool items = document && state.EditTarget == TEditTarget::Items;
    // A read-only text page blocks undo, redo, cut, delete and text paste. The item pages ignore
    // TextReadOnly.
    const bool writable = text && !state.TextReadOnly;
    Enable(registry, "aaUndo", writable && state.CanUndo);
    Enable(registry, "aaRedo", writable && state.CanRedo);
    // Copy needs only a selection, so it also works on a read-only text page.
    Enable(registry, "aaCopy", (text || items) && state.HasSelection);
    for (const char *name : {"aaCut", "aaDelete"})
        Enable(registry, name, (writable || items) && state.HasSelection);
    // Each page has its own paste rule: the text page needs a writable pane that can paste, and an
    // item page needs items on the clipboard.
    Enable(registry, "aaPaste", (writable && state.CanPaste) || (items && state.ClipboardHasItems));
    Enable(registry, "aaAllSelete", text || items);
    // Reversing the selection only exists for item lists.
    Enable(registry, "aaSelectRev", items);
    Enable(registry, "aaAddItem", items && state.CanAddItem);
    Enable(registry, "aaEditItem", items && state.CanEditItem);
    // The text commands work on the text page alone, a read-only pane included (the pane
    // then refuses the change itself); the imports and the [Code] command show that page.
    for (const auto commands : {TextEditCommandList(), BookmarkCommandList()})
        for (const TCommandInfo &info : commands)
            Enable(registry, info.Name, text);
    for (const TCommandInfo &info : ImportCommandList())
        Enable(registry, info.Name, document);
    // Find opens the item search on the list pages.
    Enable(registry, "aaFind", text || items);
    // On a list page find next repeats the last item search, or opens one with none.
    Enable(registry, "aaFindNext",
           (text && state.FindTextPresent) || (items && (state.FindTextPresent || state.ItemSearchDone)));
    // Replace, incremental search and jump work on the text page only.
    Enable(registry, "aaReplace", text);
    Enable(registry, "aaIncliserch", text);
    Enable(registry, "aaJump", text);

    // A second build while one runs would do nothing.
    const bool buildable = document && state.CompilerExists && !state.BuildRunning;
    // Both build commands share one rule: a document, a compiler that exists, and no build already
    // running.
    Enable(registry, "aaBuild", buildable);
    Enable(registry, "aaISSBuild", buildable);
    Enable(registry, "aaStopBuild", !state.CompileCompile32);
    // Running needs the setup program the last build produced to exist. The same rule holds with a
    // command line.
    Enable(registry, "aaRun", document && state.SetupExeExists);
    Enable(registry, "aaRunCMD", document && state.SetupExeExists);
    // The zip tool packs the entries against the script's folder: it needs the file.
    Enable(registry, "aaWizZip", document && state.DocumentFileExists);

    // The help commands depend only on whether their help files exist, not on a document.
    Enable(registry, "aaISSHelp", state.InnoSetupHelpExists);
    Enable(registry, "aaHelp", state.ProgramHelpExists);

    const bool filerCurrent = state.FilerHasCurrent;
    // These filer commands act on the current entry, so a current entry is enough.
    for (const char *name : {"aaFilerOpen", "aaFilerRun", "aaFilerPathCopy", "aaFilerSouPathCopy", "aaFilerShellMenu"})
        Enable(registry, name, filerCurrent);
    // Deleting, trashing and aaFilerFuku need a real entry: a list that is not empty and a current
    // entry that is not the parent entry.
    const bool filerEntry = filerCurrent && !state.FilerListEmpty && !state.FilerCurrentIsParent;
    for (const char *name : {"aaFilerDel", "aaFilerGomi", "aaFilerFuku"})
        Enable(registry, name, filerEntry);
    // Renaming needs exactly one selected entry. With two selected, it stays disabled.
    Enable(registry, "aaFilerRename", filerEntry && state.FilerSelected == 1);

    // Each menu command shares its rule with its counterpart. Deleting a category needs at least
    // one category.
    for (const char *name : {"aaSnipetDelSec", "aaSniMenuActionDel"})
        Enable(registry, name, state.SnippetCategories > 0);
    for (const char *name : {"aaSniAdd", "aaSniMenuActionNItem"})
        Enable(registry, name, state.SnippetCategoryExists);
    // Editing a snippet needs exactly one selected, and deleting needs at least one. Inserting
    // also needs a document to insert into.
    for (const char *name : {"aaSniEdi", "aaSniMenuActionEItem"})
        Enable(registry, name, state.SnippetsSelected == 1);
    for (const char *name : {"aaSniDel", "aaSniMenuActionDItem"})
        Enable(registry, name, state.SnippetsSelected > 0);
    for (const char *name : {"aaSniInsert", "aaSniMenuActionInsert"})
        Enable(registry, name, document && state.SnippetsSelected > 0);

    // Shown maps command names to check marks. It is applied last, so for a name it contains it
    // overrides the check set above, as for aaSectionList.
    for (auto it = state.Shown.constBegin(); it != state.Shown.constEnd(); ++it)
        Check(registry, it.key(), it.value());
}
