/*
 * Describes the [Ini] entry dialog as constant tables. Its own tab, groups, fields, flag boxes and
 * parameter orders are joined with the shared ListFormParts tables, and IniFormData hands out the
 * finished TItemDialogData.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// The values index Groups: the three own groups come first, then the common ones, so Versions
// through Script must follow the order CommonGroups produces.
enum TIniGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

constexpr TGroupData OwnGroups[] = {{"必須項目", 0}, {"その他", 0}, {"フラグ", 0}};
constexpr auto Groups = Joined(OwnGroups, CommonGroups(1));
static_assert(Groups.size() == Script + 1, "the group enum names every group, the common ones last");

constexpr TFieldData OwnFields[] = {
    {"Filename", "編集するIniファイルのパス", Required, true, TFieldChoices::IniTargets, {}, ConstantButton},
    {"Section", "作成するセクション", Required, true},
    {"Key", "編集、作成するキー", Other, true},
    {"String", "書き込む値", Other, true},
};
constexpr auto Fields = Joined(OwnFields, CommonFields(Versions, Script));

// All four boxes write words into the one Flags parameter and share FlagGroup. With four boxes,
// the item dialog lays them out as four columns in a single row.
constexpr TFlagData Flags[] = {
    {"Flags", "createkeyifdoesntexist", "createkeyifdoesntexist", FlagGroup},
    {"Flags", "uninsdeleteentry", "uninsdeleteentry", FlagGroup},
    {"Flags", "uninsdeletesection", "uninsdeletesection", FlagGroup},
    {"Flags", "uninsdeletesectionifempty", "uninsdeletesectionifempty", FlagGroup},
};

constexpr auto CheckLists = CommonCheckLists(Components, Tasks, Languages);

// Parameter order when a new line is written or an entry is edited; the common tail follows the
// Ini parameters.
constexpr const char *OwnOrder[] = {"Filename", "Section", "Key", "String", "Flags"};
constexpr auto NewLineOrder = Joined(OwnOrder, NewLineTail);
constexpr auto EditOrder = Joined(OwnOrder, EditTail);

// Parameters the add rule is checked against before a new [Ini] line may be added.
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
