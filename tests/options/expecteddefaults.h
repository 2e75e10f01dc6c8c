#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace expected {

// Gives the "1"/"0" form that FormatIniBool writes.
inline std::string B(bool value)
{
    return value ? "1" : "0";
}

// Takes 64 bits so hex literals above 0x7FFFFFFF can be written as documented, then narrows to 32
// bits so they print as a signed read gives them. I(0x80000005) yields "-2147483643", the same
// value ParseIniInteger returns for "$80000005".
inline std::string I(std::int64_t value)
{
    return std::to_string(static_cast<std::int32_t>(value));
}

// The default of every key of Setting.ini, typed from the documented tables rather than
// taken from the key table (colours in hex as documented). Nothing: decided at run time.
inline const std::map<std::string, std::optional<std::string>> &Defaults()
{
    // std::map sorts keys as strings, so comparing whole maps checks keys and values but not file
    // order; the CLI test checks order on its first line.
    static const std::map<std::string, std::optional<std::string>> defaults{
        {"[InnoSetup] ISCC", ""},
        {"[InnoSetup] Compile32", ""},
        {"[InnoSetup] CompileCompile32", B(false)},
        {"[InnoSetup] ISCCCMD", ""},
        {"[InnoSetup] Wine", "wine"},
        {"[Tessarin] NoTmpCmp", B(false)},
        {"[Tessarin] CmpSave", B(false)},
        {"[Tessarin] NoSecList", B(true)},
        {"[Tessarin] SecTab", B(true)},
        {"[Tessarin] NoPascal", B(false)},
        {"[Tessarin] ExtPascalDB", B(false)},
        {"[Tessarin] NoEditCheck", B(false)},
        {"[Tessarin] MigemoDir", ""},
        {"[ScriptEdit] Bool", I(0)},
        {"[ScriptEdit] NewSecCode", B(false)},
        {"[ScriptEdit] ReturnNew", B(false)},
        {"[ScriptEdit] DropDownList", B(false)},
        {"[ScriptEdit] ItemDirAddDir", B(false)},
        {"[ScriptEdit] hokanclasshojyuumode", B(true)},
        {"[Editor] eWrap", B(true)},
        {"[Editor] eAlt", B(true)},
        {"[Editor] eInden", B(true)},
        {"[Editor] eAutoSizeMs", B(false)},
        {"[Editor] eDSA", B(false)},
        {"[Editor] eDDEdit", B(true)},
        {"[Editor] eEnhanHome", B(false)},
        {"[Editor] eGundo", B(true)},
        {"[Editor] ehalfP", B(false)},
        {"[Editor] eHideSc", B(false)},
        {"[Editor] eCaretX", B(false)},
        {"[Editor] eNoCaret", B(false)},
        {"[Editor] eRightMouse", B(false)},
        {"[Editor] eSclollLess", B(false)},
        {"[Editor] eScrollHintF", B(false)},
        {"[Editor] eEof", B(false)},
        {"[Editor] eEol", B(false)},
        {"[Editor] eScrollHint", B(true)},
        {"[Editor] eTokusyu", B(false)},
        {"[Editor] eSmTD", B(true)},
        {"[Editor] eSMT", B(false)},
        {"[Editor] eTabIndent", B(false)},
        {"[Editor] eTabToSpace", B(false)},
        {"[Editor] eTrimSp", B(true)},
        {"[Editor] eScrollSize", I(1024)},
        {"[Editor] eUndoBuf", I(32767)},
        {"[Editor] eCa", I(0)},
        {"[Editor] eOverCa", I(3)},
        {"[Editor] eScrollHintC", I(0x80000018)},
        {"[Editor] eTab", I(2)},
        {"[Editor] FName", std::nullopt},
        {"[Editor] FColor", std::nullopt},
        {"[Editor] FCharset", std::nullopt},
        {"[Editor] FSize", std::nullopt},
        {"[Editor] FStyle", std::nullopt},
        {"[Editor] Color", I(0x80000005)},
        {"[Editor] GutterView", B(true)},
        {"[Editor] GuterAutoSize", B(false)},
        {"[Editor] GutterNum", B(true)},
        {"[Editor] GutterNumu0", B(false)},
        {"[Editor] GutterNum0sp", B(false)},
        {"[Editor] GColor", I(0x8000000F)},
        {"[Editor] eIndent", I(2)},
        {"[Editor] GutterBook0", B(false)},
        {"[Editor] BColorF", I(0)},
        {"[Editor] BColorB", I(0x0000FF)},
        {"[TreeColor] FName", std::nullopt},
        {"[TreeColor] FColor", std::nullopt},
        {"[TreeColor] FCharset", std::nullopt},
        {"[TreeColor] FSize", std::nullopt},
        {"[TreeColor] FStyle", std::nullopt},
        {"[TreeColor] Color", std::nullopt},
        {"[BackUp] eEndBackup", B(false)},
        {"[BackUp] eOVerBackup", B(false)},
        {"[BackUp] eOpenbackup", B(false)},
        {"[BackUp] eTimeBackup", B(false)},
        {"[BackUp] eInverval", I(1000)},
        {"[BackUp] BKTypeExtBack", B(false)},
        {"[BackUp] BKTypeTime", B(true)},
        {"[BackUp] BKTypeRand", B(false)},
        {"[BackUp] BKPointFileDir", B(false)},
        {"[BackUp] BKPointroDir", B(false)},
        {"[BackUp] BKPointGomibako", B(true)},
        {"[Filer] cExe", I(0x0080FF)},
        {"[Filer] cEditor", I(0xFF0000)},
        {"[Filer] cSelLine", I(0xC0C0C0)},
        {"[Filer] cDirectory", I(0x008000)},
        {"[Filer] cReadOnly", I(0x800080)},
        {"[Filer] cHidde", I(0x8000000F)},
        {"[Filer] cSys", I(0x0000FF)},
        {"[Filer] endofFolder", B(false)},
        {"[Folder] Folder", ""},
        {"[ToolBars] eToolStop", B(false)},
        {"[ToolBars] eSmozeDrag", B(false)},
        {"[ToolBars] eSmozeDock", B(false)},
        {"[ToolBars] eEndSavePos", B(true)},
        {"[ToolBars] TBXThemes", std::nullopt},
        {"[ToolBars] ImgMenu", ""},
        {"[ToolBars] MenuTouka", I(0xFF00FF)},
        {"[ToolBars] ImgTabs", ""},
        {"[ToolBars] tabsTouka", I(0xFF00FF)},
        {"[Ges] eGes", B(true)},
        {"[Ges] eGesNinsiki", I(40)},
        {"[Ges] eTeisi", I(800)},
    };
    return defaults;
}

} // namespace expected
