/*
 * Runs each wizard's change inside one undo group on the editor's Scintilla widget, after showing
 * the script page and refusing read-only text.
 */
#include "wizardedit.h"

#include <Qsci/qsciscintilla.h>

#include "editor.h"
#include "scintillalines.h"

bool ApplyWizardEdit(TEditor &editor, const std::function<bool(TLineList &)> &edit)
{
    editor.ShowScriptPage();
    if (editor.SynEdit1()->isReadOnly())
        return false;
    bool changed = false;
    {
        // The inner scope ends the undo group before SetModified runs.
        const TUndoGroup group(*editor.SynEdit1());
        changed = edit(editor.Lines());
    }
    if (changed)
        editor.SetModified(true);
    return changed;
}
