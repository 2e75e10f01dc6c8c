/*
 * Maps each section kind that has a table or tree page to the fixed, ordered captions of its
 * columns, and finds the cell text of a parsed entry by caption. The caption lists are constexpr
 * arrays of string views. The spans returned point at static storage and stay valid for the whole
 * run.
 */
#include "itemcolumns.h"

#include <array>

#include "scriptstrings.h"

namespace {

using namespace std::string_view_literals;

// The language set (Languages, MinVersion, OnlyBelowVersion) and the common set
// (Components, Tasks, Languages, MinVersion, OnlyBelowVersion, Check, BeforeInstall,
// AfterInstall) are written out in each list.
constexpr std::array Types{"Name"sv, "Description"sv, "Flags"sv, "Languages"sv, "MinVersion"sv,
                           "OnlyBelowVersion"sv, "Check"sv};
// The number of captions differs per list, so each array has its own length and the spans carry
// it.
constexpr std::array Components{"Name"sv,      "Description"sv, "Types"sv,           "ExtraDiskSpaceRequired"sv,
                                "Flags"sv,     "Languages"sv,   "MinVersion"sv,      "OnlyBelowVersion"sv,
                                "Check"sv};
constexpr std::array Tasks{"Name"sv,      "Description"sv, "GroupDescription"sv, "Components"sv, "Flags"sv,
                           "Languages"sv, "MinVersion"sv,  "OnlyBelowVersion"sv, "Check"sv};
constexpr std::array Dirs{"Name"sv,      "Attribs"sv,    "Permissions"sv,      "Flags"sv,
                          "Components"sv, "Tasks"sv,     "Languages"sv,        "MinVersion"sv,
                          "OnlyBelowVersion"sv, "Check"sv, "BeforeInstall"sv, "AfterInstall"sv};
constexpr std::array Files{"Source"sv,      "DestDir"sv,     "DestName"sv,      "Excludes"sv,
                           "CopyMode"sv,    "Attribs"sv,     "Permissions"sv,   "FontInstall"sv,
                           "Flags"sv,       "Components"sv,  "Tasks"sv,         "Languages"sv,
                           "MinVersion"sv,  "OnlyBelowVersion"sv, "Check"sv,    "BeforeInstall"sv,
                           "AfterInstall"sv};
constexpr std::array Icons{"Name"sv,         "Filename"sv,   "Parameters"sv,      "WorkingDir"sv,
                           "HotKey"sv,       "Comment"sv,    "IconFilename"sv,    "IconIndex"sv,
                           "Flags"sv,        "Components"sv, "Tasks"sv,           "Languages"sv,
                           "MinVersion"sv,   "OnlyBelowVersion"sv, "Check"sv,     "BeforeInstall"sv,
                           "AfterInstall"sv};
constexpr std::array Ini{"Filename"sv,   "Section"sv,   "Key"sv,       "String"sv,
                         "Flags"sv,      "Components"sv, "Tasks"sv,    "Languages"sv,
                         "MinVersion"sv, "OnlyBelowVersion"sv, "Check"sv, "BeforeInstall"sv,
                         "AfterInstall"sv};
constexpr std::array Delete{"Type"sv,  "Name"sv,       "Components"sv, "Tasks"sv,         "Languages"sv,
                            "MinVersion"sv, "OnlyBelowVersion"sv, "Check"sv, "BeforeInstall"sv,
                            "AfterInstall"sv};
constexpr std::array Languages{"Name"sv, "MessagesFile"sv, "LicenseFile"sv, "InfoBeforeFile"sv,
                               "InfoAfterFile"sv};
constexpr std::array Registry{"Root"sv,      "Subkey"sv,     "ValueType"sv,  "ValueName"sv,
                              "ValueData"sv, "Permissions"sv, "Flags"sv,     "Components"sv,
                              "Tasks"sv,     "Languages"sv,  "MinVersion"sv, "OnlyBelowVersion"sv,
                              "Check"sv,     "BeforeInstall"sv, "AfterInstall"sv};
constexpr std::array Run{"Filename"sv,   "Description"sv, "Parameters"sv, "WorkingDir"sv,
                         "StatusMsg"sv,  "Flags"sv,       "Components"sv, "Tasks"sv,
                         "Languages"sv,  "MinVersion"sv,  "OnlyBelowVersion"sv, "Check"sv,
                         "BeforeInstall"sv, "AfterInstall"sv};
constexpr std::array UninstallRun{"Filename"sv,   "Parameters"sv, "WorkingDir"sv, "RunOnceId"sv,
                                  "Flags"sv,      "Components"sv, "Tasks"sv,      "Languages"sv,
                                  "MinVersion"sv, "OnlyBelowVersion"sv, "Check"sv, "BeforeInstall"sv,
                                  "AfterInstall"sv};
constexpr std::array Messages{"Section"sv, "Value"sv};

} // namespace

// Kind numbers not listed here, including those below 2 and 12 to 14, fall to the default and get
// an empty span.
std::span<const std::string_view> ItemColumns(int kind)
{
    switch (kind) {
    case 2: return Types;
    case 3: return Components;
    case 4: return Tasks;
    case 5: return Dirs;
    case 6: return Files;
    case 7: return Icons;
    case 8: return Ini;
    // Kinds 9 and 10 share one caption list.
    case 9:
    case 10: return Delete;
    case 11: return Languages;
    case 15: return Registry;
    case 16: return Run;
    case 17: return UninstallRun;
    // The empty span is what a caller gets for a kind that has no list page; it then sets up no
    // columns.
    default: return {};
    }
}

std::span<const std::string_view> MessageColumns()
{
    // The same two captions serve every kind that uses the key/value page.
    return Messages;
}

// The tokens are scanned in order and the first name match wins. Example: an entry with Flags
// written twice shows the first value. A caption with no matching token gives an empty view, so
// the cell is blank.
std::string_view CellText(const TInnoSetupItem &item, std::string_view caption)
{
    // Names are compared through SameName, so "flags" in the text matches the "Flags" caption.
    for (const auto &token : item.Tokens)
        if (SameName(token.Name, caption))
            return token.Value;
    return {};
}
