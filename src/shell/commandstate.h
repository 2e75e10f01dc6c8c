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
};

// Sets the enabled and checked state of every registered command from state; the one
// place where commands are enabled. Commands that are not registered are skipped.
void ApplyCommandState(const TCommandRegistry &registry, const TCommandState &state);
