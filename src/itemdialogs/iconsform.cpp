#include "iconschoices.h"
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

enum TIconsGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData Tabs[] = {{"通常"}, {"フラグ"}, {"コモンパラメータ"}, {"言語"}, {"スクリプト拡張"}};

constexpr TGroupData Groups[] = {
    {"必須項目", 0},           {"その他", 0},             {"フラグ", 1},
    {"動作バージョン設定", 2}, {"所属するコンポーネント", 2}, {"所属するタスク", 2},
    {"言語アイテム", 3},       {"スクリプト系項目", 4},
};

constexpr TFieldButton NameButtons[] = {TFieldButton::Constant, TFieldButton::QuickSetting};
constexpr TFieldButton HotKeyButton[] = {TFieldButton::HotKey};
constexpr TFieldButton IconIndexButton[] = {TFieldButton::IconIndex};

constexpr TFieldData Fields[] = {
    {"Name", "ショートカットの作成先", Required, true, TFieldChoices::None, {}, NameButtons},
    {"Filename", "ショートカットのリンク先", Required, true, TFieldChoices::TargetsAndUninstaller},
    {"Parameters", "コマンドラインパラメータ", Other, true, TFieldChoices::None, {}, ConstantButton},
    {"WorkingDir", "作業ディレクトリ", Other, true, TFieldChoices::None, {}, ConstantButton},
    {"HotKey", "ホットキー", Other, true, TFieldChoices::Fixed, IconsHotKeys, HotKeyButton},
    {"Comment", "コメント", Other, true},
    {"IconFilename", "ショートカットのアイコン", Other, true, TFieldChoices::IconTargets},
    {"IconIndex", "ショートカットのアイコンインデックス", Other, false, TFieldChoices::None, {}, IconIndexButton},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
    BeforeInstall(Script),
    AfterInstall(Script),
};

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

constexpr TCheckListData CheckLists[] = {
    {"Components", TCheckListSource::Components, Components},
    {"Tasks", TCheckListSource::Tasks, Tasks},
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Name",  "Filename",   "Parameters", "WorkingDir", "HotKey",           "Comment",   "IconFilename",
    "IconIndex", "Flags",  "Components", "Tasks",      "MinVersion",       "OnlyBelowVersion",
    "Languages", "BeforeInstall", "AfterInstall", "Check",
};

constexpr const char *EditOrder[] = {
    "Name",  "Filename",   "Parameters", "WorkingDir", "HotKey",           "Comment",   "IconFilename",
    "IconIndex", "Flags",  "Components", "Tasks",      "MinVersion",       "OnlyBelowVersion",
    "Languages", "Check",  "BeforeInstall", "AfterInstall",
};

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
