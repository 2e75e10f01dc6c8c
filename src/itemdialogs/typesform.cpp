/*
 * Describes the [Types] item dialog as constant data returned by TypesFormData, its groups, fields
 * and check lists written out in full with a single flag and a Languages list only.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// No Other group: the values index Groups directly, so FlagGroup is 1 and Script 4.
enum TTypesGroup { Required, FlagGroup, Versions, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

constexpr TGroupData Groups[] = {
    {"必須項目", 0}, {"フラグ", 0}, {"動作バージョン設定", 1}, {"言語アイテム", 2}, {"スクリプト系項目", 3},
};

constexpr TFieldData Fields[] = {
    {"Name", "名前(2バイト文字利用不可)", Required, true},
    {"Description", "説明", Required, true},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
};

// iscustom is the only flag, and the one entry in these forms whose third string differs from the
// flag name.
constexpr TFlagData Flags[] = {
    {"Flags", "iscustom", "カスタム指定", FlagGroup},
};

constexpr TCheckListData CheckLists[] = {
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Name", "Description", "Flags", "MinVersion", "OnlyBelowVersion", "Languages", "Check",
};

// Identical to NewLineOrder, so edits and new lines write the same order.
constexpr const char *EditOrder[] = {
    "Name", "Description", "Flags", "MinVersion", "OnlyBelowVersion", "Languages", "Check",
};

// Name and Description, the two Required fields.
constexpr const char *RequiredToAdd[] = {"Name", "Description"};

constexpr TItemDialogData Data{
    "TypesForm", "Typesセクションエディタ", "[Types]", "Types", Tabs, Groups, Fields, Flags, CheckLists,
    NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &TypesFormData()
{
    return Data;
}
