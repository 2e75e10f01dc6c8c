/*
 * Describes the [Dirs] editor dialog: one own tab with four own groups ahead of the common ones, a
 * Name field with a constant button, a Permissions field, the Attribs and Flags check boxes and
 * the common check lists. All of it is collected into the TItemDialogData that DirsFormData
 * returns.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

enum TDirsGroup { Required, Attributes, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

constexpr TGroupData OwnGroups[] = {{"必須項目", 0}, {"ディレクトリ属性", 0}, {"その他", 0}, {"フラグ", 0}};
constexpr auto Groups = Joined(OwnGroups, CommonGroups(1));
static_assert(Groups.size() == Script + 1, "the group enum names every group, the common ones last");

constexpr TFieldData OwnFields[] = {
    {"Name", "作成するディレクトリ名", Required, true, TFieldChoices::None, {}, ConstantButton},
    {"Permissions", "アクセス権限", Other, false, TFieldChoices::None, {}, PermissionsButton},
};
constexpr auto Fields = Joined(OwnFields, CommonFields(Versions, Script));

// Each entry gives the parameter it writes, the word it adds, the check box caption and then its
// group. The three Attribs words go to the ディレクトリ属性 group, and the Flags words go to フラグ.
constexpr TFlagData Flags[] = {
    {"Attribs", "readonly", "読み取り専用", Attributes},
    {"Attribs", "hidden", "隠しディレクトリ", Attributes},
    {"Attribs", "system", "システムディレクトリ", Attributes},
    {"Flags", "deleteafterinstall", "deleteafterinstall", FlagGroup},
    {"Flags", "uninsalwaysuninstall", "uninsalwaysuninstall", FlagGroup},
    {"Flags", "uninsneveruninstall", "uninsneveruninstall", FlagGroup},
};

constexpr auto CheckLists = CommonCheckLists(Components, Tasks, Languages);

constexpr const char *OwnOrder[] = {"Name", "Attribs", "Permissions", "Flags"};
constexpr auto NewLineOrder = Joined(OwnOrder, NewLineTail);
constexpr auto EditOrder = Joined(OwnOrder, EditTail);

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
