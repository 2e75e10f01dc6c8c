#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

enum TIniGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData Tabs[] = {{"通常"}, {"コモンパラメータ"}, {"言語"}, {"スクリプト拡張"}};

constexpr TGroupData Groups[] = {
    {"必須項目", 0},           {"その他", 0},             {"フラグ", 0},
    {"動作バージョン設定", 1}, {"所属するコンポーネント", 1}, {"所属するタスク", 1},
    {"言語アイテム", 2},       {"スクリプト系項目", 3},
};

constexpr TFieldData Fields[] = {
    {"Filename", "編集するIniファイルのパス", Required, true, TFieldChoices::IniTargets, {}, ConstantButton},
    {"Section", "作成するセクション", Required, true},
    {"Key", "編集、作成するキー", Other, true},
    {"String", "書き込む値", Other, true},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
    BeforeInstall(Script),
    AfterInstall(Script),
};

constexpr TFlagData Flags[] = {
    {"Flags", "createkeyifdoesntexist", "createkeyifdoesntexist", FlagGroup},
    {"Flags", "uninsdeleteentry", "uninsdeleteentry", FlagGroup},
    {"Flags", "uninsdeletesection", "uninsdeletesection", FlagGroup},
    {"Flags", "uninsdeletesectionifempty", "uninsdeletesectionifempty", FlagGroup},
};

constexpr TCheckListData CheckLists[] = {
    {"Components", TCheckListSource::Components, Components},
    {"Tasks", TCheckListSource::Tasks, Tasks},
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Filename",         "Section",   "Key",           "String",       "Flags", "Components", "Tasks", "MinVersion",
    "OnlyBelowVersion", "Languages", "BeforeInstall", "AfterInstall", "Check",
};

constexpr const char *EditOrder[] = {
    "Filename",         "Section",   "Key",   "String",        "Flags",        "Components", "Tasks", "MinVersion",
    "OnlyBelowVersion", "Languages", "Check", "BeforeInstall", "AfterInstall",
};

constexpr const char *RequiredToAdd[] = {"Filename", "Section"};

// The header keeps the spelling a new section has always had.
constexpr TItemDialogData Data{
    "IniForm", "INIセクションエディタ", "[Ini]", "INI", Tabs, Groups, Fields, Flags, CheckLists,
    NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &IniFormData()
{
    return Data;
}
