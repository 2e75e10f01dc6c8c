/*
 * Describes the [Registry] item dialog as constant data handed out by RegistryFormData: its tabs,
 * groups, fields, flag check boxes, check lists, parameter orders and required fields. Fields and
 * flags name their group by a TRegistryGroup value, which is that group's index in Groups, so the
 * enum and the group table must stay in step.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// Required, Other and FlagGroup are this form's own groups; the values from Versions on stand for
// the groups CommonGroups appends.
enum TRegistryGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}, {"フラグ"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

constexpr TGroupData OwnGroups[] = {{"必須項目", 0}, {"その他", 0}, {"フラグ", 1}};
// The 2 matches the count of OwnTabs; the assert holds only if the 3 own groups plus the common
// ones make 8, which is Script + 1.
constexpr auto Groups = Joined(OwnGroups, CommonGroups(2));
static_assert(Groups.size() == Script + 1, "the group enum names every group, the common ones last");

// Besides the five classic roots: the root that follows the install mode (HKA, the one most
// scripts use) and the roots of a fixed registry view.
constexpr const char *Roots[] = {"HKCR", "HKCU", "HKLM", "HKU", "HKCC", "HKA",
                                 "HKLM32", "HKLM64", "HKCU32", "HKCU64", "HKCR32", "HKCR64"};
// Fixed choices for ValueType; ValueData likewise offers its two brace constants as fixed choices.
constexpr const char *ValueTypes[] = {"none", "string", "expandsz", "multisz", "dword", "qword", "binary"};
constexpr const char *ValueData[] = {"{olddata}", "{break}"};

constexpr TFieldData OwnFields[] = {
    {"Root", "編集、追加するルートキー", Required, false, TFieldChoices::Fixed, Roots},
    {"Subkey", "編集、追加するサブキー", Required, true},
    {"ValueType", "編集する値のタイプ", Other, false, TFieldChoices::Fixed, ValueTypes},
    {"ValueName", "編集、追加する値の名前", Other, true},
    {"ValueData", "書き込む値", Other, true, TFieldChoices::Fixed, ValueData},
    {"Permissions", "アクセス権限", Other, true, TFieldChoices::None, {}, PermissionsButton},
};
// The common fields get Versions and Script, so they land in those groups.
constexpr auto Fields = Joined(OwnFields, CommonFields(Versions, Script));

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

constexpr auto CheckLists = CommonCheckLists(Components, Tasks, Languages);

constexpr const char *OwnOrder[] = {"Root", "Subkey", "ValueType", "ValueName", "ValueData", "Permissions", "Flags"};
constexpr auto NewLineOrder = Joined(OwnOrder, NewLineTail);
constexpr auto EditOrder = Joined(OwnOrder, EditTail);

// Root and Subkey, the two fields of the Required group.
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
