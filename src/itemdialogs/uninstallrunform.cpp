/*
 * Describes the [UninstallRun] item dialog as constant data returned by UninstallRunFormData. A
 * single own tab holds the flags too, with the common tabs, groups, fields and check lists joined
 * after it. Its nine flags are those of [Run] without postinstall, skipifnotsilent, skipifsilent
 * and unchecked.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// Each value is its group's index in Groups; Versions to Script stand for the common groups.
enum TUninstallRunGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

constexpr TGroupData OwnGroups[] = {{"必須項目", 0}, {"その他", 0}, {"フラグ", 0}};
// All three own groups carry tab 0, and the 1 matches the count of OwnTabs; 3 own groups plus the
// common ones must make 8.
constexpr auto Groups = Joined(OwnGroups, CommonGroups(1));
static_assert(Groups.size() == Script + 1, "the group enum names every group, the common ones last");

// RunOnceId is the one field [Run] lacks; Filename draws its choices from the [Files] targets.
constexpr TFieldData OwnFields[] = {
    {"Filename", "実行するアプリケーション", Required, true, TFieldChoices::Targets},
    {"Parameters", "コマンドラインパラメータ", Other, true},
    {"WorkingDir", "作業ディレクトリ", Other, true, TFieldChoices::None, {}, ConstantButton},
    {"RunOnceId", "UninstallRunが重複動作しないようにするための文字列", Other, true},
};
constexpr auto Fields = Joined(OwnFields, CommonFields(Versions, Script));

constexpr TFlagData Flags[] = {
    {"Flags", "hidewizard", "hidewizard", FlagGroup},
    {"Flags", "nowait", "nowait", FlagGroup},
    {"Flags", "runhidden", "runhidden", FlagGroup},
    {"Flags", "runmaximized", "runmaximized", FlagGroup},
    {"Flags", "runminimized", "runminimized", FlagGroup},
    {"Flags", "shellexec", "shellexec", FlagGroup},
    {"Flags", "skipifdoesntexist", "skipifdoesntexist", FlagGroup},
    {"Flags", "waituntilidle", "waituntilidle", FlagGroup},
    {"Flags", "waituntilterminated", "waituntilterminated", FlagGroup},
};

constexpr auto CheckLists = CommonCheckLists(Components, Tasks, Languages);

constexpr const char *OwnOrder[] = {"Filename", "Parameters", "WorkingDir", "RunOnceId", "Flags"};
constexpr auto NewLineOrder = Joined(OwnOrder, NewLineTail);
constexpr auto EditOrder = Joined(OwnOrder, EditTail);

// Only Filename, the lone field of the Required group.
constexpr const char *RequiredToAdd[] = {"Filename"};

constexpr TItemDialogData Data{
    "UninstallRunForm", "UninstallRunセクションエディタ", "[UninstallRun]", "UninstallRun", Tabs, Groups, Fields,
    Flags, CheckLists, NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &UninstallRunFormData()
{
    return Data;
}
