/*
 * Supplies the constant description of the [Components] editor dialog: one tab of its own ahead of
 * the common tabs, seven groups, the fields, the Flags check boxes, the Types and Languages check
 * lists and the parameter orders. All of it is gathered into one TItemDialogData, which
 * ComponentsFormData hands out.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// The order follows Groups: each field, flag and check list names its group by this value, so
// Required picks "必須項目" at position 0. A group added here must be added to Groups at the same
// position, and no static_assert in this file checks that.
enum TComponentsGroup { Required, Other, Types, FlagGroup, Versions, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

constexpr TGroupData Groups[] = {
    {"必須項目", 0},           {"その他", 0},       {"このコンポーネントを関連付けるType", 0},
    {"フラグ", 0},             {"動作バージョン設定", 1}, {"言語アイテム", 2},
    {"スクリプト系項目", 3},
};

constexpr TFieldData Fields[] = {
    {"Name", "名前(2バイト文字利用不可)", Required, true},
    {"Description", "説明", Required, true},
    {"ExtraDiskSpaceRequired", "このコンポーネントのインストールに必要な容量に追加するbyte数", Other, false},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
};

constexpr TFlagData Flags[] = {
    {"Flags", "checkablealone", "checkablealone", FlagGroup},
    {"Flags", "dontinheritcheck", "dontinheritcheck", FlagGroup},
    {"Flags", "exclusive", "exclusive", FlagGroup},
    {"Flags", "restart", "restart", FlagGroup},
    {"Flags", "disablenouninstallwarning", "disablenouninstallwarning", FlagGroup},
    {"Flags", "fixed", "fixed", FlagGroup},
};

constexpr TCheckListData CheckLists[] = {
    {"Types", TCheckListSource::Types, Types},
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Name",       "Description",      "Types",     "ExtraDiskSpaceRequired", "Flags",
    "MinVersion", "OnlyBelowVersion", "Languages", "Check",
};

// Identical to NewLineOrder, so a new line and an edited one list their parameters alike.
constexpr const char *EditOrder[] = {
    "Name",       "Description",      "Types",     "ExtraDiskSpaceRequired", "Flags",
    "MinVersion", "OnlyBelowVersion", "Languages", "Check",
};

constexpr const char *RequiredToAdd[] = {"Name", "Description"};

constexpr TItemDialogData Data{
    "ComponentsForm", "Componentsセクションエディタ", "[Components]", "Components", Tabs, Groups, Fields, Flags,
    CheckLists, NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &ComponentsFormData()
{
    return Data;
}
