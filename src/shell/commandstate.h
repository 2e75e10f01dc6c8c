#pragma once

#include <QHash>
#include <QString>

class TCommandRegistry;

// What the enabling of the commands depends on, gathered by the main window.
struct TCommandState
{
    bool HasDocument = false;
    bool DocumentFileExists = false; // the active document's FileName names a file
    bool SectionListShown = false;   // of the active document
    // Shown bars and panels, by the name of the View command that toggles them.
    QHash<QString, bool> Shown;

    // What the Edit menu works on in the active document.
    enum class TEditTarget {
        None,  // no document, or a directive form (its fields keep their own keys)
        Text,  // the text page: its active pane
        Items, // a table, tree or key/value page
    };
    TEditTarget EditTarget = TEditTarget::None;
    bool TextReadOnly = false;
    bool CanUndo = false;
    bool CanRedo = false;
    bool CanPaste = false;     // the text pane can paste what the clipboard holds
    bool HasSelection = false; // selected text, or a selected row of the list
    bool ClipboardHasItems = false; // the clipboard holds copied entries
    bool CanAddItem = false;  // the list page shown has an item dialog
    bool CanEditItem = false; // ... and a current or selected row
    bool FindTextPresent = false; // the find form exists and its search box is not empty
    bool ItemSearchDone = false;  // an item search ran, for find next on the list pages

    // The Build menu.
    bool BuildRunning = false;
    bool CompileCompile32 = false; // builds use the IDE, which cannot be stopped
    bool CompilerExists = false;   // the compiler builds use names a file
    bool SetupExeExists = false;   // the active document's last build left its setup program

    // The file panel's list.
    bool FilerHasCurrent = false;
    bool FilerListEmpty = true;
    bool FilerCurrentIsParent = false; // the current entry is ".."
    int FilerSelected = 0;             // entries selected

    // The snippet panel.
    int SnippetCategories = 0;         // categories in the drop-down
    bool SnippetCategoryExists = false; // the drop-down's text names a category folder
    int SnippetsSelected = 0;          // snippets selected in the list

    // The Help menu.
    bool InnoSetupHelpExists = false; // the compiler's folder holds its help file
    bool ProgramHelpExists = false;   // Tessarin.chm lies beside the program
};

// Sets the enabled and checked state of every registered command from state; the one
// place where commands are enabled. Commands that are not registered are skipped.
void ApplyCommandState(const TCommandRegistry &registry, const TCommandState &state);
