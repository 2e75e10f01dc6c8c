/*
 * Describes the [Icons] editor dialog for IconsFormData. It has a normal tab and a flag tab before
 * the common ones, shortcut fields whose buttons and choices come from the tables here and from
 * iconschoices.h, the Flags check boxes, the common check lists and the parameter orders.
 */
#include "iconschoices.h"
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

enum TIconsGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}, {"フラグ"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

// There are two own tabs, so the フラグ group sits on tab 1 and CommonGroups is passed 2.
constexpr TGroupData OwnGroups[] = {{"必須項目", 0}, {"その他", 0}, {"フラグ", 1}};
constexpr auto Groups = Joined(OwnGroups, CommonGroups(2));
static_assert(Groups.size() == Script + 1, "the group enum names every group, the common ones last");

// A field's buttons are always given as an array, so the single buttons below get one-entry
// arrays.
constexpr TFieldButton NameButtons[] = {TFieldButton::Constant, TFieldButton::QuickSetting};
constexpr TFieldButton HotKeyButton[] = {TFieldButton::HotKey};
constexpr TFieldButton IconIndexButton[] = {TFieldButton::IconIndex};

// HotKey draws its drop-down from the 204 IconsHotKeys entries and adds a capture button. Filename
// and IconFilename take their choices from target lists rather than fixed words.
constexpr TFieldData OwnFields[] = {
    {"Name", "ショートカットの作成先", Required, true, TFieldChoices::None, {}, NameButtons},
    {"Filename", "ショートカットのリンク先", Required, true, TFieldChoices::TargetsAndUninstaller},
    {"Parameters", "コマンドラインパラメータ", Other, true, TFieldChoices::None, {}, ConstantButton},
    {"WorkingDir", "作業ディレクトリ", Other, true, TFieldChoices::None, {}, ConstantButton},
    {"HotKey", "ホットキー", Other, true, TFieldChoices::Fixed, IconsHotKeys, HotKeyButton},
    {"Comment", "コメント", Other, true},
    {"IconFilename", "ショートカットのアイコン", Other, true, TFieldChoices::IconTargets},
    {"IconIndex", "ショートカットのアイコンインデックス", Other, false, TFieldChoices::None, {}, IconIndexButton},
};
constexpr auto Fields = Joined(OwnFields, CommonFields(Versions, Script));

constexpr TFlagData Flags[] = {
    {"Flags", "closeonexit", "closeonexit", FlagGroup},
    {"Flags", "createonlyiffileexists", "createonlyiffileexists", FlagGroup},
    {"Flags", "dontcloseonexit", "dontcloseonexit", FlagGroup},
    {"Flags", "foldershortcut", "foldershortcut", FlagGroup},
    {"Flags", "runmaximized", "runmaximized", FlagGroup},
    {"Flags", "runminimized", "runminimized", FlagGroup},
    {"Flags", "uninsneveruninstall", "uninsneveruninstall", FlagGroup},
    {"Flags", "useapppaths", "useapppaths", FlagGroup},
};

// The Components, Tasks and Languages groups feed the common check lists, as in the other forms.
constexpr auto CheckLists = CommonCheckLists(Components, Tasks, Languages);

constexpr const char *OwnOrder[] = {
    "Name", "Filename", "Parameters", "WorkingDir", "HotKey", "Comment", "IconFilename", "IconIndex", "Flags",
};
constexpr auto NewLineOrder = Joined(OwnOrder, NewLineTail);
constexpr auto EditOrder = Joined(OwnOrder, EditTail);

constexpr const char *RequiredToAdd[] = {"Name", "Filename"};

constexpr TItemDialogData Data{
    "IconsForm", "Iconsセクションエディタ", "[Icons]", "Icons", Tabs, Groups, Fields, Flags, CheckLists,
    NewLineOrder, {}, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &IconsFormData()
{
    return Data;
}
