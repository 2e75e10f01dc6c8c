#pragma once

#include <span>

// An item dialog as data: what the shared base (TItemDialog) builds, loads and writes. A
// dialog of an entry section is one such table; none carries code of its own.

// A helper button beside a field, and what its result does to the field.
enum class TFieldButton {
    OpenFile,    // a file, made relative for the script, replaces the field
    OpenFolder,  // a folder followed by "\*" replaces the field
    Constant,    // the chosen constant is appended
    Permissions, // the chosen permission replaces the field
    Version,     // the edited version replaces the field
    QuickSetting, // a menu at the mouse; the chosen entry replaces the field
    HotKey,       // the captured hot key replaces the field
    IconIndex,    // the icon viewer on the IconFilename field's file; the chosen index replaces the field
    OpenLanguageFile, // a language, licence or readme file, made relative for the script, replaces the field
};

// Where an editable drop-down takes its entries from.
enum class TFieldChoices {
    None,       // a plain text field
    Fixed,      // the field's own Items
    Check,      // "Name()" of the Boolean functions of [Code]
    Procedures, // "Name()" of the procedures of [Code]
    // The installed paths of the [Files] entries, made afresh each time the list opens:
    Targets,                // all of them
    TargetsAndUninstaller,  // all of them, then "{uninstallexe}"
    IconTargets,            // those of programs, icons and libraries (.exe .ico .dll .ocx)
    IniTargets,             // those of .ini files
};

// The check lists an item dialog can show, each filled from the script.
enum class TCheckListSource { Languages, Components, Tasks, Types };

struct TTabData
{
    const char *Caption;
};

struct TGroupData
{
    const char *Caption;
    int Tab;
};

// One parameter shown as a text field or an editable drop-down.
struct TFieldData
{
    const char *Param;
    const char *Caption;
    int Group;
    bool Quoted; // written in double quotes (inner quotes doubled)
    TFieldChoices Choices = TFieldChoices::None;
    std::span<const char *const> Items = {};
    std::span<const TFieldButton> Buttons = {};
};

// One word of a word-list parameter (Flags, Attribs) shown as a check box.
struct TFlagData
{
    const char *Param;
    const char *Word; // as the edit mode writes it; words compare without regard to case
    const char *Caption;
    int Group;
};

// A word-list parameter whose words come from a check list (Components, Tasks, ...).
struct TCheckListData
{
    const char *Param;
    TCheckListSource Source;
    int Group;
};

// The order of the words of one flag parameter in a new line, in the form written there.
struct TNewLineWords
{
    const char *Param;
    std::span<const char *const> Words;
};

struct TItemDialogData
{
    const char *ObjectName; // "FilesForm"
    const char *Caption;
    const char *Header;      // "[Files]"
    const char *HelpKeyword; // "Files"
    std::span<const TTabData> Tabs;
    std::span<const TGroupData> Groups;
    std::span<const TFieldData> Fields;
    std::span<const TFlagData> Flags; // in control order
    std::span<const TCheckListData> CheckLists;
    // Parameter names in the order pieces of a new line are written.
    std::span<const char *const> NewLineOrder;
    // Flag parameters whose new-line words differ from the boxes' order or spelling.
    std::span<const TNewLineWords> NewLineWords;
    // Parameter names in the order the edit mode applies them.
    std::span<const char *const> EditOrder;
    // In add mode OK needs these fields filled; in edit mode it is always enabled.
    std::span<const char *const> RequiredToAdd;
};
