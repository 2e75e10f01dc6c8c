/*
 * Describes the [InstallDelete] and [UninstallDelete] editor dialogs from one set of tables: a
 * single own tab and group before the common ones, a fixed Type choice with a Name field, the
 * common check lists and the parameter orders. The two accessors below each hand out one of two
 * descriptions built from these tables.
 */
#include "itemformdata.h"
#include "listformparts.h"

// [InstallDelete] and [UninstallDelete] share one layout; only caption, header and help differ.
namespace {

using namespace ListFormParts;

// The enum must list the groups in Groups order, with the own group first; the static_assert below
// checks the count, so an added own group needs an enum entry before Versions.
enum TDeleteGroup { Required, Versions, Components, Tasks, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

constexpr TGroupData OwnGroups[] = {{"必須項目", 0}};
constexpr auto Groups = Joined(OwnGroups, CommonGroups(1));
static_assert(Groups.size() == Script + 1, "the group enum names every group, the common ones last");

constexpr const char *DeleteTypes[] = {"files", "filesandordirs", "dirifempty"};

// Type offers only the three DeleteTypes words; Name takes a ConstantButton beside it.
constexpr TFieldData OwnFields[] = {
    {"Type", "削除タイプ", Required, false, TFieldChoices::Fixed, DeleteTypes},
    {"Name", "削除するアイテム", Required, true, TFieldChoices::Targets, {}, ConstantButton},
};
constexpr auto Fields = Joined(OwnFields, CommonFields(Versions, Script));

constexpr auto CheckLists = CommonCheckLists(Components, Tasks, Languages);

constexpr const char *OwnOrder[] = {"Type", "Name"};
constexpr auto NewLineOrder = Joined(OwnOrder, NewLineTail);
constexpr auto EditOrder = Joined(OwnOrder, EditTail);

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
