/*
 * Declares every key of Setting.ini once, in a constant table of rows. Each row pairs a section
 * and key with its default and a pointer to the TAppSettings field that holds the value.
 * Defaulting, reading, formatting and writing are all driven from that one table. Each of these
 * visits the row's field pointer, so the handling follows the field's C++ type. The [HotKey] and
 * [Ges] sections also carry free-form per-command keys. These go into command-key maps rather than
 * fields, and the [Ges] keys that the table declares are kept out of them.
 */
#include "settingkeys.h"

#include <array>
#include <cstdlib>
#include <unordered_set>

#include "inifile.h"

namespace {

using T = TAppSettings;

// Each builder fixes the alternative of both variants for the row. ApplySettingDefaults and
// ReadSettingKeys call std::get on Default for the matching field type, so a row whose default
// type does not match its field would throw std::bad_variant_access there.
constexpr TSettingKey Bool(std::string_view section, std::string_view key, bool T::*field, bool value)
{
    return {section, key, TSettingType::Bool, value, field};
}

constexpr TSettingKey Int(std::string_view section, std::string_view key, std::int32_t T::*field, std::int32_t value)
{
    return {section, key, TSettingType::Int, value, field};
}

constexpr TSettingKey Colour(std::string_view section, std::string_view key, TColor T::*field, TColor value)
{
    return {section, key, TSettingType::Colour, value, field};
}

// A monostate default marks a value decided at run time. The visitors never read Default for
// optional fields, so nothing is fetched from it.
constexpr TSettingKey RuntimeColour(std::string_view section, std::string_view key, std::optional<TColor> T::*field)
{
    return {section, key, TSettingType::Colour, std::monostate(), field};
}

// Without a given value the default is an empty string.
constexpr TSettingKey String(std::string_view section, std::string_view key, std::string T::*field,
                             std::string_view value = {})
{
    return {section, key, TSettingType::String, value, field};
}

constexpr TSettingKey RuntimeString(std::string_view section, std::string_view key,
                                    std::optional<std::string> T::*field)
{
    return {section, key, TSettingType::String, std::monostate(), field};
}

// A font row has an empty key because its keys come from ReadFontGroupValues and FontGroupEntries
// for the whole section.
constexpr TSettingKey Font(std::string_view section, TFontGroupValues T::*field)
{
    return {section, {}, TSettingType::Font, std::monostate(), field};
}

constexpr std::string_view InnoSetup = "InnoSetup";
constexpr std::string_view Tessarin = "Tessarin";
constexpr std::string_view ScriptEdit = "ScriptEdit";
constexpr std::string_view Editor = "Editor";
constexpr std::string_view TreeColor = "TreeColor";
constexpr std::string_view BackUp = "BackUp";
constexpr std::string_view Filer = "Filer";
constexpr std::string_view Folder = "Folder";
constexpr std::string_view ToolBars = "ToolBars";
constexpr std::string_view HotKey = "HotKey";
constexpr std::string_view Ges = "Ges";

// Row order is the order SettingKeys returns and the order WriteSettingKeys writes. The [HotKey]
// section has no rows, so every entry in it is treated as a command key. [Ges] declares eGes,
// eGesNinsiki and eTeisi.
const std::array Keys{
    String(InnoSetup, "ISCC", &T::ISCC),
    String(InnoSetup, "Compile32", &T::Compile32),
    Bool(InnoSetup, "CompileCompile32", &T::CompileCompile32, false),
    String(InnoSetup, "ISCCCMD", &T::ISCCCMD),
    String(InnoSetup, "Wine", &T::Wine, "wine"),

    Bool(Tessarin, "NoTmpCmp", &T::NoTmpCmp, false),
    Bool(Tessarin, "CmpSave", &T::CmpSave, false),
    Bool(Tessarin, "NoSecList", &T::NoSecList, true),
    Bool(Tessarin, "SecTab", &T::SecTab, true),
    Bool(Tessarin, "NoPascal", &T::NoPascal, false),
    Bool(Tessarin, "ExtPascalDB", &T::ExtPascalDB, false),
    Bool(Tessarin, "NoEditCheck", &T::NoEditCheck, false),
    String(Tessarin, "MigemoDir", &T::MigemoDir),

    Int(ScriptEdit, "Bool", &T::Bool, 0),
    Bool(ScriptEdit, "NewSecCode", &T::NewSecCode, false),
    Bool(ScriptEdit, "ReturnNew", &T::ReturnNew, false),
    Bool(ScriptEdit, "DropDownList", &T::DropDownList, false),
    Bool(ScriptEdit, "ItemDirAddDir", &T::ItemDirAddDir, false),
    Bool(ScriptEdit, "hokanclasshojyuumode", &T::hokanclasshojyuumode, true),

    Bool(Editor, "eWrap", &T::eWrap, true),
    Bool(Editor, "eAlt", &T::eAlt, true),
    Bool(Editor, "eInden", &T::eInden, true),
    Bool(Editor, "eAutoSizeMs", &T::eAutoSizeMs, false),
    Bool(Editor, "eDSA", &T::eDSA, false),
    Bool(Editor, "eDDEdit", &T::eDDEdit, true),
    Bool(Editor, "eEnhanHome", &T::eEnhanHome, false),
    Bool(Editor, "eGundo", &T::eGundo, true),
    Bool(Editor, "ehalfP", &T::ehalfP, false),
    Bool(Editor, "eHideSc", &T::eHideSc, false),
    Bool(Editor, "eCaretX", &T::eCaretX, false),
    Bool(Editor, "eNoCaret", &T::eNoCaret, false),
    Bool(Editor, "eRightMouse", &T::eRightMouse, false),
    Bool(Editor, "eSclollLess", &T::eSclollLess, false),
    Bool(Editor, "eScrollHintF", &T::eScrollHintF, false),
    Bool(Editor, "eEof", &T::eEof, false),
    Bool(Editor, "eEol", &T::eEol, false),
    Bool(Editor, "eScrollHint", &T::eScrollHint, true),
    Bool(Editor, "eTokusyu", &T::eTokusyu, false),
    Bool(Editor, "eSmTD", &T::eSmTD, true),
    Bool(Editor, "eSMT", &T::eSMT, false),
    Bool(Editor, "eTabIndent", &T::eTabIndent, false),
    Bool(Editor, "eTabToSpace", &T::eTabToSpace, false),
    Bool(Editor, "eTrimSp", &T::eTrimSp, true),
    Int(Editor, "eScrollSize", &T::eScrollSize, 1024),
    Int(Editor, "eUndoBuf", &T::eUndoBuf, 32767),
    Int(Editor, "eCa", &T::eCa, 0),
    Int(Editor, "eOverCa", &T::eOverCa, 3),
    Colour(Editor, "eScrollHintC", &T::eScrollHintC, clInfoBk),
    Int(Editor, "eTab", &T::eTab, 2),
    Font(Editor, &T::EditorFont),
    Colour(Editor, "Color", &T::Color, clWindow),
    Bool(Editor, "GutterView", &T::GutterView, true),
    Bool(Editor, "GuterAutoSize", &T::GuterAutoSize, false),
    Bool(Editor, "GutterNum", &T::GutterNum, true),
    Bool(Editor, "GutterNumu0", &T::GutterNumu0, false),
    Bool(Editor, "GutterNum0sp", &T::GutterNum0sp, false),
    Colour(Editor, "GColor", &T::GColor, clBtnFace),
    Int(Editor, "eIndent", &T::eIndent, 2),
    Bool(Editor, "GutterBook0", &T::GutterBook0, false),
    Colour(Editor, "BColorF", &T::BColorF, clBlack),
    Colour(Editor, "BColorB", &T::BColorB, clRed),

    Font(TreeColor, &T::TreeFont),
    RuntimeColour(TreeColor, "Color", &T::TreeColor),

    Bool(BackUp, "eEndBackup", &T::eEndBackup, false),
    Bool(BackUp, "eOVerBackup", &T::eOVerBackup, false),
    Bool(BackUp, "eOpenbackup", &T::eOpenbackup, false),
    Bool(BackUp, "eTimeBackup", &T::eTimeBackup, false),
    Int(BackUp, "eInverval", &T::eInverval, 1000),
    Bool(BackUp, "BKTypeExtBack", &T::BKTypeExtBack, false),
    Bool(BackUp, "BKTypeTime", &T::BKTypeTime, true),
    Bool(BackUp, "BKTypeRand", &T::BKTypeRand, false),
    Bool(BackUp, "BKPointFileDir", &T::BKPointFileDir, false),
    Bool(BackUp, "BKPointroDir", &T::BKPointroDir, false),
    Bool(BackUp, "BKPointGomibako", &T::BKPointGomibako, true),

    Colour(Filer, "cExe", &T::cExe, clOrange),
    Colour(Filer, "cEditor", &T::cEditor, clBlue),
    Colour(Filer, "cSelLine", &T::cSelLine, clSilver),
    Colour(Filer, "cDirectory", &T::cDirectory, clGreen),
    Colour(Filer, "cReadOnly", &T::cReadOnly, clPurple),
    Colour(Filer, "cHidde", &T::cHidde, clBtnFace),
    Colour(Filer, "cSys", &T::cSys, clRed),
    Bool(Filer, "endofFolder", &T::endofFolder, false),

    String(Folder, "Folder", &T::Folder),

    Bool(ToolBars, "eToolStop", &T::eToolStop, false),
    Bool(ToolBars, "eSmozeDrag", &T::eSmozeDrag, false),
    Bool(ToolBars, "eSmozeDock", &T::eSmozeDock, false),
    Bool(ToolBars, "eEndSavePos", &T::eEndSavePos, true),
    RuntimeString(ToolBars, "TBXThemes", &T::TBXThemes),
    String(ToolBars, "ImgMenu", &T::ImgMenu),
    Colour(ToolBars, "MenuTouka", &T::MenuTouka, clFuchsia),
    String(ToolBars, "ImgTabs", &T::ImgTabs),
    Colour(ToolBars, "tabsTouka", &T::tabsTouka, clFuchsia),

    Bool(Ges, "eGes", &T::eGes, true),
    Int(Ges, "eGesNinsiki", &T::eGesNinsiki, 40),
    Int(Ges, "eTeisi", &T::eTeisi, 800),
};

// This is the usual overload-set helper: one callable that inherits every lambda's call operator.
// std::visit then picks the lambda whose parameter matches the field pointer type held by the row.
template <class... F>
struct Overloaded : F...
{
    using F::operator()...;
};
// The deduction guide lets Overloaded{...} deduce its base types from the lambdas given.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

void ReadCommandKeys(const TIniFile &ini, std::string_view section, TCommandKeyMap &map)
{
    // The map is cleared first, so commands that are absent from the file do not survive from an
    // earlier read. A missing section leaves the map empty.
    map.Clear();
    const TIniSection *stored = ini.FindSection(section);
    if (!stored)
        return;
    // [Ges] also holds declared keys; they are not commands.
    std::unordered_set<std::string> declared;
    // This collects, folded with FoldIniName, the keys the table declares in this section. For
    // [HotKey] the set stays empty. For [Ges] it holds the three gesture settings, which must not
    // be taken as commands.
    for (const auto &row : Keys) {
        if (FoldIniName(row.Section) == FoldIniName(section))
            declared.insert(FoldIniName(row.Key));
    }
    for (const auto &entry : stored->Entries) {
        // Entries without a separator are ignored. When a key repeats, the first entry wins
        // because later ones find it already in the map. Declared keys are compared after folding,
        // so a differently cased "EGES" is still excluded.
        if (entry.HasSeparator && !map.Find(entry.Key) && !declared.contains(FoldIniName(entry.Key)))
            map.Set(entry.Key, entry.Value);
    }
}

} // namespace

std::span<const TSettingKey> SettingKeys()
{
    return Keys;
}

// This is a linear search comparing variant equality, so the field pointer and its type must both
// match a row.
const TSettingKey &SettingKeyOf(TSettingField field)
{
    for (const auto &row : Keys) {
        if (row.Field == field)
            return row;
    }
    // Every field of TAppSettings that holds a key has a row; reaching here is a coding error.
    std::abort();
}

std::string_view HotKeySection()
{
    return HotKey;
}

std::string_view GestureSection()
{
    return Ges;
}

// Default values are copied from the rows. Runtime-default fields become nullopt and font groups
// are value-initialised, leaving their resolution to whoever reads them later.
void ApplySettingDefaults(TAppSettings &settings)
{
    for (const auto &row : Keys) {
        std::visit(Overloaded{
                       [&](bool T::*field) { settings.*field = std::get<bool>(row.Default); },
                       [&](std::int32_t T::*field) { settings.*field = std::get<std::int32_t>(row.Default); },
                       [&](std::string T::*field) { settings.*field = std::get<std::string_view>(row.Default); },
                       [&](std::optional<std::int32_t> T::*field) { settings.*field = std::nullopt; },
                       [&](std::optional<std::string> T::*field) { settings.*field = std::nullopt; },
                       [&](TFontGroupValues T::*field) { settings.*field = {}; },
                   },
                   row.Field);
    }
}

void ReadSettingKeys(const TIniFile &ini, TAppSettings &settings)
{
    for (const auto &row : Keys) {
        const auto section = row.Section;
        const auto key = row.Key;
        // A missing key or a value that fails to parse falls back to the row's default. That
        // behaviour comes from the TIniFile readers that receive it.
        std::visit(Overloaded{
                       [&](bool T::*field) {
                           settings.*field = ini.ReadBool(section, key, std::get<bool>(row.Default));
                       },
                       [&](std::int32_t T::*field) {
                           settings.*field = ini.ReadInteger(section, key, std::get<std::int32_t>(row.Default));
                       },
                       [&](std::string T::*field) {
                           settings.*field = ini.ReadString(section, key, std::get<std::string_view>(row.Default));
                       },
                       [&](std::optional<std::int32_t> T::*field) {
                           const auto value = ini.ReadValue(section, key);
                           // Only a present value goes through ParseIniInteger. A missing key
                           // leaves the field unset, so its run-time default still applies.
                           settings.*field = value ? ParseIniInteger(*value) : std::nullopt;
                       },
                       [&](std::optional<std::string> T::*field) { settings.*field = ini.ReadValue(section, key); },
                       [&](TFontGroupValues T::*field) { settings.*field = ReadFontGroupValues(ini, section); },
                   },
                   row.Field);
    }
    // Command keys are read after the declared keys. UpdateBoolWords runs last, so it sees every
    // value just read.
    ReadCommandKeys(ini, HotKey, settings.HotKeys);
    ReadCommandKeys(ini, Ges, settings.Gestures);
    settings.UpdateBoolWords();
}

std::vector<std::pair<std::string_view, std::optional<std::string>>> SettingValues(const TSettingKey &row,
                                                                                   const TAppSettings &settings)
{
    using Result = std::vector<std::pair<std::string_view, std::optional<std::string>>>;
    // Most rows give one pair under the row's own key. A font row gives the several pairs of its
    // group.
    return std::visit(Overloaded{
                          [&](bool T::*field) -> Result { return {{row.Key, FormatIniBool(settings.*field)}}; },
                          [&](std::int32_t T::*field) -> Result {
                              return {{row.Key, FormatIniInteger(settings.*field)}};
                          },
                          [&](std::string T::*field) -> Result { return {{row.Key, settings.*field}}; },
                          [&](std::optional<std::int32_t> T::*field) -> Result {
                              const auto &value = settings.*field;
                              // An unset optional gives a pair with no value, which
                              // WriteSettingKey skips instead of writing an empty string.
                              return {{row.Key, value ? std::optional(FormatIniInteger(*value)) : std::nullopt}};
                          },
                          [&](std::optional<std::string> T::*field) -> Result { return {{row.Key, settings.*field}}; },
                          [&](TFontGroupValues T::*field) -> Result { return FontGroupEntries(settings.*field); },
                      },
                      row.Field);
}

void WriteSettingKey(const TSettingKey &row, const TAppSettings &settings, TIniFile &ini)
{
    // Each produced key is written under the row's section. Unset runtime values leave whatever
    // the file already holds for that key.
    for (const auto &[key, value] : SettingValues(row, settings)) {
        if (value)
            ini.WriteString(row.Section, key, *value);
    }
}

void WriteSettingKeys(const TAppSettings &settings, TIniFile &ini)
{
    for (const auto &row : Keys) {
        // The file panel's folder is written only when the program ends.
        if (row.Field != TSettingField(&T::Folder))
            WriteSettingKey(row, settings, ini);
    }
    // Command keys are written after all declared keys, in the order the maps' Entries return
    // them.
    for (const auto &[key, value] : settings.HotKeys.Entries())
        ini.WriteString(HotKey, key, value);
    for (const auto &[key, value] : settings.Gestures.Entries())
        ini.WriteString(Ges, key, value);
}
