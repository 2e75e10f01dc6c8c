#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

enum TDirsGroup { Required, Attributes, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData Tabs[] = {{"通常"}, {"コモンパラメータ"}, {"言語"}, {"スクリプト拡張"}};

constexpr TGroupData Groups[] = {
    {"必須項目", 0},           {"ディレクトリ属性", 0},       {"その他", 0},
    {"フラグ", 0},             {"動作バージョン設定", 1},     {"所属するコンポーネント", 1},
    {"所属するタスク", 1},     {"言語アイテム", 2},           {"スクリプト系項目", 3},
};

constexpr TFieldData Fields[] = {
    {"Name", "作成するディレクトリ名", Required, true, TFieldChoices::None, {}, ConstantButton},
    {"Permissions", "アクセス権限", Other, false, TFieldChoices::None, {}, PermissionsButton},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
    BeforeInstall(Script),
    AfterInstall(Script),
};

constexpr TFlagData Flags[] = {
    {"Attribs", "readonly", "読み取り専用", Attributes},
    {"Attribs", "hidden", "隠しディレクトリ", Attributes},
    {"Attribs", "system", "システムディレクトリ", Attributes},
    {"Flags", "deleteafterinstall", "deleteafterinstall", FlagGroup},
    {"Flags", "uninsalwaysuninstall", "uninsalwaysuninstall", FlagGroup},
    {"Flags", "uninsneveruninstall", "uninsneveruninstall", FlagGroup},
};

constexpr TCheckListData CheckLists[] = {
    {"Components", TCheckListSource::Components, Components},
    {"Tasks", TCheckListSource::Tasks, Tasks},
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Name",      "Attribs",       "Permissions",  "Flags", "Components", "Tasks", "MinVersion", "OnlyBelowVersion",
    "Languages", "BeforeInstall", "AfterInstall", "Check",
};

constexpr const char *EditOrder[] = {
    "Name",      "Attribs", "Permissions",   "Flags",        "Components", "Tasks", "MinVersion", "OnlyBelowVersion",
    "Languages", "Check",   "BeforeInstall", "AfterInstall",
};

constexpr const char *RequiredToAdd[] = {"Name"};

constexpr TItemDialogData Data{
    "DirsForm", "Dirsセクションエディタ", "[Dirs]", "Dirs", Tabs, Groups, Fields, Flags, CheckLists,
    NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &DirsFormData()
{
    return Data;
}
