#pragma once

#include <functional>
#include <string>

struct TAppSettings;
struct TSupportTables;
class TSynAttributes;
class TEditor;
struct TLineHighlightRules;
class TSecondAWKStr;
class TZQCMigemo;

// What every document window takes from the program. The main window creates it once and
// keeps it alive for as long as any document window exists.
struct TEditorContext
{
    // The loaded options (required).
    const TAppSettings *Settings = nullptr;
    // When set, the [Editor] options are read anew from this folder's Setting.ini each time
    // a window is created; otherwise they are taken from Settings.
    std::string SettingFolder;
    // Colours of the script and [Code] highlighters (InnoSyn.syn, InnoPasSyn.syn); nullptr
    // gives the highlighters' built-in colours.
    const TSynAttributes *ScriptAttributes = nullptr;
    const TSynAttributes *CodeAttributes = nullptr;
    // Saves the document as the main window's Save does (asking for a name when it has
    // none); true when it was saved. Used by the close question's "Yes".
    std::function<bool(TEditor &)> Save;
    // The main window's shared expression object, on which incremental search sets its
    // pattern; nullptr: incremental search finds nothing.
    TSecondAWKStr *SharedRegExp = nullptr;
    // The romaji engine of incremental search, asked for at each search; nullptr (or an
    // engine that is not ready): the typed text is the pattern itself.
    std::function<const TZQCMigemo *()> Migemo;
    // The [Code] run-time routines and classes that completion offers, loaded once by the
    // main window; nullptr: the built-in tables.
    const TSupportTables *SupportTables = nullptr;
    // The line-highlight rules, compiled once by the main window; nullptr: no rules.
    const TLineHighlightRules *LineRules = nullptr;
};
