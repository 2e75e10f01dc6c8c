#include "itemformdata.h"
#include "listformparts.h"

// [InstallDelete] and [UninstallDelete] share one layout; only caption, header and help differ.
namespace {

using namespace ListFormParts;

enum TDeleteGroup { Required, Versions, Components, Tasks, Languages, Script };

constexpr TTabData Tabs[] = {{"通常"}, {"コモンパラメータ"}, {"言語"}, {"スクリプト拡張"}};

constexpr TGroupData Groups[] = {
    {"必須項目", 0},       {"動作バージョン設定", 1}, {"所属するコンポーネント", 1},
    {"所属するタスク", 1}, {"言語アイテム", 2},       {"スクリプト系項目", 3},
};

constexpr const char *DeleteTypes[] = {"files", "filesandordirs", "dirifempty"};

constexpr TFieldData Fields[] = {
    {"Type", "削除タイプ", Required, false, TFieldChoices::Fixed, DeleteTypes},
    {"Name", "削除するアイテム", Required, true, TFieldChoices::Targets, {}, ConstantButton},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
    BeforeInstall(Script),
    AfterInstall(Script),
};

constexpr TCheckListData CheckLists[] = {
    {"Components", TCheckListSource::Components, Components},
    {"Tasks", TCheckListSource::Tasks, Tasks},
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Type",      "Name",          "Components",   "Tasks", "MinVersion", "OnlyBelowVersion",
    "Languages", "BeforeInstall", "AfterInstall", "Check",
};

constexpr const char *EditOrder[] = {
    "Type",      "Name",  "Components",    "Tasks",        "MinVersion", "OnlyBelowVersion",
    "Languages", "Check", "BeforeInstall", "AfterInstall",
};

constexpr const char *RequiredToAdd[] = {"Type", "Name"};

constexpr TItemDialogData InstallDelete{
    "InstallDeleteForm", "InstallDeleteセクションエディタ", "[InstallDelete]", "InstallDelete", Tabs, Groups,
    Fields, {}, CheckLists, NewLineOrder, {}, EditOrder, RequiredToAdd,
};

// The header keeps the spelling a new section has always had.
constexpr TItemDialogData UninstallDelete{
    "UninstallDeleteForm", "UninstallDeleteセクションエディタ", "[UnInstallDelete]", "UninstallDelete", Tabs, Groups,
    Fields, {}, CheckLists, NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &InstallDeleteFormData()
{
    return InstallDelete;
}

const TItemDialogData &UninstallDeleteFormData()
{
    return UninstallDelete;
}
