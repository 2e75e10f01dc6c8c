#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

enum TRegistryGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData Tabs[] = {{"通常"}, {"フラグ"}, {"コモンパラメータ"}, {"言語"}, {"スクリプト拡張"}};

constexpr TGroupData Groups[] = {
    {"必須項目", 0},           {"その他", 0},             {"フラグ", 1},
    {"動作バージョン設定", 2}, {"所属するコンポーネント", 2}, {"所属するタスク", 2},
    {"言語アイテム", 3},       {"スクリプト系項目", 4},
};

// Besides the five classic roots: the root that follows the install mode (HKA, the one most
// scripts use) and the roots of a fixed registry view.
constexpr const char *Roots[] = {"HKCR", "HKCU", "HKLM", "HKU", "HKCC", "HKA",
                                 "HKLM32", "HKLM64", "HKCU32", "HKCU64", "HKCR32", "HKCR64"};
constexpr const char *ValueTypes[] = {"none", "string", "expandsz", "multisz", "dword", "qword", "binary"};
constexpr const char *ValueData[] = {"{olddata}", "{break}"};

constexpr TFieldData Fields[] = {
    {"Root", "編集、追加するルートキー", Required, false, TFieldChoices::Fixed, Roots},
    {"Subkey", "編集、追加するサブキー", Required, true},
    {"ValueType", "編集する値のタイプ", Other, false, TFieldChoices::Fixed, ValueTypes},
    {"ValueName", "編集、追加する値の名前", Other, true},
    {"ValueData", "書き込む値", Other, true, TFieldChoices::Fixed, ValueData},
    {"Permissions", "アクセス権限", Other, true, TFieldChoices::None, {}, PermissionsButton},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
    BeforeInstall(Script),
    AfterInstall(Script),
};

constexpr TFlagData Flags[] = {
    {"Flags", "createvalueifdoesntexist", "createvalueifdoesntexist", FlagGroup},
    {"Flags", "deletekey", "deletekey", FlagGroup},
    {"Flags", "deletevalue", "deletevalue", FlagGroup},
    {"Flags", "dontcreatekey", "dontcreatekey", FlagGroup},
    {"Flags", "noerror", "noerror", FlagGroup},
    {"Flags", "preservestringtype", "preservestringtype", FlagGroup},
    {"Flags", "uninsclearvalue", "uninsclearvalue", FlagGroup},
    {"Flags", "uninsdeletekey", "uninsdeletekey", FlagGroup},
    {"Flags", "uninsdeletekeyifempty", "uninsdeletekeyifempty", FlagGroup},
    {"Flags", "uninsdeletevalue", "uninsdeletevalue", FlagGroup},
};

constexpr TCheckListData CheckLists[] = {
    {"Components", TCheckListSource::Components, Components},
    {"Tasks", TCheckListSource::Tasks, Tasks},
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Root",  "Subkey",     "ValueType", "ValueName",  "ValueData",        "Permissions",
    "Flags", "Components", "Tasks",     "MinVersion", "OnlyBelowVersion", "Languages",
    "BeforeInstall", "AfterInstall", "Check",
};

constexpr const char *EditOrder[] = {
    "Root",  "Subkey",     "ValueType", "ValueName",  "ValueData",        "Permissions",
    "Flags", "Components", "Tasks",     "MinVersion", "OnlyBelowVersion", "Languages",
    "Check", "BeforeInstall", "AfterInstall",
};

constexpr const char *RequiredToAdd[] = {"Root", "Subkey"};

constexpr TItemDialogData Data{
    "RegistryForm", "Registryセクション", "[Registry]", "Registry", Tabs, Groups, Fields, Flags, CheckLists,
    NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &RegistryFormData()
{
    return Data;
}
