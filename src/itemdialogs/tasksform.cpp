/*
 * Describes the [Tasks] item dialog as constant data returned by TasksFormData. Unlike the forms
 * joined from CommonGroups and CommonFields, it writes its groups, fields and check lists out in
 * full: Components is an own group and parameter here, and there is no Tasks list.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// Components precedes FlagGroup because it sits with the own groups; with no static assert, the
// order must match Groups by hand: Components is index 2, FlagGroup 3, Script 6.
enum TTasksGroup { Required, Other, Components, FlagGroup, Versions, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

// Seven entries, one per enum value; the version, language and script groups carry 1, 2 and 3
// where the own ones carry 0.
constexpr TGroupData Groups[] = {
    {"必須項目", 0},           {"その他", 0},       {"このタスクを関連付けるComponent", 0},
    {"フラグ", 0},             {"動作バージョン設定", 1}, {"言語アイテム", 2},
    {"スクリプト系項目", 3},
};

constexpr TFieldData Fields[] = {
    {"Name", "名前(2バイト文字利用不可)", Required, true},
    {"Description", "説明", Required, true},
    {"GroupDescription", "このタスクの属するグループの説明", Other, true},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
};

constexpr TFlagData Flags[] = {
    {"Flags", "checkablealone", "checkablealone", FlagGroup},
    {"Flags", "checkedonce", "checkedonce", FlagGroup},
    {"Flags", "dontinheritcheck", "dontinheritcheck", FlagGroup},
    {"Flags", "exclusive", "exclusive", FlagGroup},
    {"Flags", "restart", "restart", FlagGroup},
    {"Flags", "unchecked", "unchecked", FlagGroup},
};

// Components and Languages only; a task offers no Tasks list.
constexpr TCheckListData CheckLists[] = {
    {"Components", TCheckListSource::Components, Components},
    {"Languages", TCheckListSource::Languages, Languages},
};

// Components, an own parameter here, comes before Flags.
constexpr const char *NewLineOrder[] = {
    "Name",       "Description",      "GroupDescription", "Components", "Flags",
    "MinVersion", "OnlyBelowVersion", "Languages",        "Check",
};

// The same as NewLineOrder, so an edited line gets its parameters in the order a new line does.
constexpr const char *EditOrder[] = {
    "Name",       "Description",      "GroupDescription", "Components", "Flags",
    "MinVersion", "OnlyBelowVersion", "Languages",        "Check",
};

// Name and Description, both fields of the Required group.
constexpr const char *RequiredToAdd[] = {"Name", "Description"};

constexpr TItemDialogData Data{
    "TasksForm", "Tasksセクションエディタ", "[Tasks]", "Tasks", Tabs, Groups, Fields, Flags, CheckLists,
    NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &TasksFormData()
{
    return Data;
}
