#pragma once

#include <span>
#include <string_view>

// The fields of the three directive forms ([Setup], [LangOptions] and the program's own
// "[Tessarin]" section) as data: one row per directive, in the order they are written.

enum class TFieldKind
{
    Text,        // the value as it stands; removed when empty
    YesNo,       // check box with a default; removed at the default
    Choice,      // editable drop-down list with a default; removed at the default
    VersionPair, // two drop-down lists joined by a comma
    Colour,      // colour picker
};

// Where the drop-down of a text field takes its entries from when it is opened.
enum class TFieldList
{
    None,
    FilesExeOrIco, // installed [Files] paths ending in ".exe" or ".ico"
    FilesAll,      // every installed [Files] path
    FilesExe,      // installed [Files] paths ending in ".exe"
    FontNames,     // the installed font names
    UpDown,        // no list: a number with an up-down control
};

struct TFieldDef
{
    std::string_view Name = {}; // directive key
    TFieldKind Kind = TFieldKind::Text;
    std::string_view Tab = {};   // tab of the page; the group on the private page
    std::string_view Group = {}; // group box inside the tab, when there is one
    std::string_view Caption = {}; // label, where the form shows one other than the key
    bool DefaultChecked = false;   // YesNo
    std::string_view DefaultText = {};  // Choice
    std::span<const std::string_view> Entries = {};  // Choice; first list of a VersionPair
    std::span<const std::string_view> Entries2 = {}; // second list of a VersionPair
    bool RemoveWhenNone = false; // Colour: "none" removes the line instead of leaving it
    bool FixedList = false;      // Choice: a pick-only list when the DropDownList option is on
    TFieldList List = TFieldList::None;
};

inline constexpr std::string_view SetupHeader = "[Setup]";
inline constexpr std::string_view LangOptionsHeader = "[LangOptions]";
inline constexpr std::string_view PrivateHeader = "[Tessarin]";

std::span<const TFieldDef> SetupFields();
std::span<const TFieldDef> LangOptionsFields();
std::span<const TFieldDef> PrivateFields();

// Index of the field whose key equals name case-insensitively, or -1.
int FindFieldIndex(std::span<const TFieldDef> fields, std::string_view name);

// Whether text is a value the field offers: empty (the default), one of its entries
// (case-insensitive), or a time or date matching an "HH:MM", "HH:MM:SS" or "YYYY-MM-DD"
// entry. A choice without entries takes any text.
bool AcceptsChoiceText(const TFieldDef &field, std::string_view text);
