/*
 * Describes the [Run] item dialog as constant data returned by RunFormData. There are two own
 * tabs, with the flags on the second, and the common tabs, groups, fields and check lists are
 * joined after the own ones. The thirteen Flags values each get a check box in FlagGroup.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// Each value is its group's index in Groups; Versions to Script stand for the common groups.
enum TRunGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}, {"フラグ"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

constexpr TGroupData OwnGroups[] = {{"必須項目", 0}, {"その他", 0}, {"フラグ", 1}};
// The 2 matches the count of OwnTabs; 3 own groups plus the common ones must make the 8 enum
// values.
constexpr auto Groups = Joined(OwnGroups, CommonGroups(2));
static_assert(Groups.size() == Script + 1, "the group enum names every group, the common ones last");

// Filename's drop-down lists the installed paths of the [Files] entries (TargetChoices with
// Targets); WorkingDir offers ConstantButton instead of choices.
constexpr TFieldData OwnFields[] = {
    {"Filename", "実行するアプリケーション", Required, true, TFieldChoices::Targets},
    {"Description", "チェックボックスに出す説明文", Other, true},
    {"Parameters", "コマンドラインパラメータ", Other, true},
    {"WorkingDir", "作業ディレクトリ", Other, true, TFieldChoices::None, {}, ConstantButton},
    {"StatusMsg", "プログラムの実行時に表示されるメッセージ", Other, true},
};
constexpr auto Fields = Joined(OwnFields, CommonFields(Versions, Script));

constexpr TFlagData Flags[] = {
    {"Flags", "hidewizard", "hidewizard", FlagGroup},
    {"Flags", "nowait", "nowait", FlagGroup},
    {"Flags", "postinstall", "postinstall", FlagGroup},
    {"Flags", "runhidden", "runhidden", FlagGroup},
    {"Flags", "runmaximized", "runmaximized", FlagGroup},
    {"Flags", "runminimized", "runminimized", FlagGroup},
    {"Flags", "shellexec", "shellexec", FlagGroup},
    {"Flags", "skipifdoesntexist", "skipifdoesntexist", FlagGroup},
    {"Flags", "skipifnotsilent", "skipifnotsilent", FlagGroup},
    {"Flags", "skipifsilent", "skipifsilent", FlagGroup},
    {"Flags", "unchecked", "unchecked", FlagGroup},
    {"Flags", "waituntilidle", "waituntilidle", FlagGroup},
    {"Flags", "waituntilterminated", "waituntilterminated", FlagGroup},
};

constexpr auto CheckLists = CommonCheckLists(Components, Tasks, Languages);

// Parameter order of the own part of a line; NewLineTail or EditTail is joined after Flags.
constexpr const char *OwnOrder[] = {"Filename", "Description", "Parameters", "WorkingDir", "StatusMsg", "Flags"};
constexpr auto NewLineOrder = Joined(OwnOrder, NewLineTail);
constexpr auto EditOrder = Joined(OwnOrder, EditTail);

// Only Filename, the lone field of the Required group.
constexpr const char *RequiredToAdd[] = {"Filename"};

constexpr TItemDialogData Data{
    "RunForm", "Runセクション", "[Run]", "Run", Tabs, Groups, Fields, Flags, CheckLists,
    NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &RunFormData()
{
    return Data;
}
