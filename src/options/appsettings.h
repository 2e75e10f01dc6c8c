#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commandkeymap.h"
#include "fontgroup.h"
#include "inivalue.h"
#include "linehighrules.h"
#include "synonyms.h"

// The loaded options. Each field is named as its key of Setting.ini; the sections, the key
// strings, the types and the defaults are declared once, in the key table (settingkeys.cpp).
// Created by the composition root and handed to whoever reads options.
struct TAppSettings
{
    // Every field takes the default of its key.
    TAppSettings();

    // [InnoSetup]
    std::string ISCC;
    std::string Compile32;
    bool CompileCompile32{};
    std::string ISCCCMD;
    std::string Wine; // program that starts Windows compilers on other systems

    // [Tessarin]
    bool NoTmpCmp{};
    bool CmpSave{};
    bool NoSecList{};
    bool SecTab{};
    bool NoPascal{};
    bool ExtPascalDB{};
    bool NoEditCheck{};
    std::string MigemoDir;

    // [ScriptEdit]
    std::int32_t Bool{};
    bool NewSecCode{};
    bool ReturnNew{};
    bool DropDownList{};
    bool ItemDirAddDir{};
    bool hokanclasshojyuumode{};

    // [Editor]
    bool eWrap{};
    bool eAlt{};
    bool eInden{};
    bool eAutoSizeMs{};
    bool eDSA{};
    bool eDDEdit{};
    bool eEnhanHome{};
    bool eGundo{};
    bool ehalfP{};
    bool eHideSc{};
    bool eCaretX{};
    bool eNoCaret{};
    bool eRightMouse{};
    bool eSclollLess{};
    bool eScrollHintF{};
    bool eEof{};
    bool eEol{};
    bool eScrollHint{};
    bool eTokusyu{};
    bool eSmTD{};
    bool eSMT{};
    bool eTabIndent{};
    bool eTabToSpace{};
    bool eTrimSp{};
    std::int32_t eScrollSize{};
    std::int32_t eUndoBuf{};
    std::int32_t eCa{};
    std::int32_t eOverCa{};
    TColor eScrollHintC{};
    std::int32_t eTab{};
    TFontGroupValues EditorFont; // unset keys: the text control's own font
    TColor Color{};
    bool GutterView{};
    bool GuterAutoSize{};
    bool GutterNum{};
    bool GutterNumu0{};
    bool GutterNum0sp{};
    TColor GColor{};
    std::int32_t eIndent{};
    bool GutterBook0{};
    TColor BColorF{};
    TColor BColorB{};

    // [TreeColor]; unset: each control's own font and colour
    TFontGroupValues TreeFont;
    std::optional<TColor> TreeColor;

    // [BackUp]
    bool eEndBackup{};
    bool eOVerBackup{};
    bool eOpenbackup{};
    bool eTimeBackup{};
    std::int32_t eInverval{};
    bool BKTypeExtBack{};
    bool BKTypeTime{};
    bool BKTypeRand{};
    bool BKPointFileDir{};
    bool BKPointroDir{};
    bool BKPointGomibako{};

    // [Filer]
    TColor cExe{};
    TColor cEditor{};
    TColor cSelLine{};
    TColor cDirectory{};
    TColor cReadOnly{};
    TColor cHidde{};
    TColor cSys{};
    bool endofFolder{};

    // [Folder]
    std::string Folder;

    // [ToolBars]
    bool eToolStop{};
    bool eSmozeDrag{};
    bool eSmozeDock{};
    bool eEndSavePos{};
    std::optional<std::string> TBXThemes; // unset: the theme in use
    std::string ImgMenu;
    TColor MenuTouka{};
    std::string ImgTabs;
    TColor tabsTouka{};

    // [Ges]
    bool eGes{};
    std::int32_t eGesNinsiki{};
    std::int32_t eTeisi{};

    // Per-command keys as stored: shortcut texts of [HotKey], gesture strings of [Ges].
    // A command without a stored value keeps its built-in shortcut and has no gesture.
    TCommandKeyMap HotKeys;
    TCommandKeyMap Gestures;

    // Words written for boolean [Setup] directives, from Bool.
    std::string BoolTrueWord;
    std::string BoolFalseWord;

    // LineHigh.ini, Masks.ini and Douitu.ini. Synonyms is empty when Douitu.ini does not exist,
    // so that the search engine keeps its table.
    std::vector<TLineHigiItem> LineHighRules;
    std::vector<std::string> Masks;
    std::optional<TSynonymGroups> Synonyms;

    // Sets BoolTrueWord and BoolFalseWord from Bool.
    void UpdateBoolWords();
};
