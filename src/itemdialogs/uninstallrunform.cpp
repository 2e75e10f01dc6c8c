#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

enum TUninstallRunGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData Tabs[] = {{"通常"}, {"コモンパラメータ"}, {"言語"}, {"スクリプト拡張"}};

constexpr TGroupData Groups[] = {
    {"必須項目", 0},           {"その他", 0},             {"フラグ", 0},
    {"動作バージョン設定", 1}, {"所属するコンポーネント", 1}, {"所属するタスク", 1},
    {"言語アイテム", 2},       {"スクリプト系項目", 3},
};

constexpr TFieldData Fields[] = {
    {"Filename", "実行するアプリケーション", Required, true, TFieldChoices::Targets},
    {"Parameters", "コマンドラインパラメータ", Other, true},
    {"WorkingDir", "作業ディレクトリ", Other, true, TFieldChoices::None, {}, ConstantButton},
    {"RunOnceId", "UninstallRunが重複動作しないようにするための文字列", Other, true},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
    BeforeInstall(Script),
    AfterInstall(Script),
};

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

constexpr TCheckListData CheckLists[] = {
    {"Components", TCheckListSource::Components, Components},
    {"Tasks", TCheckListSource::Tasks, Tasks},
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Filename", "Parameters", "WorkingDir", "RunOnceId",     "Flags",        "Components", "Tasks",
    "MinVersion", "OnlyBelowVersion", "Languages", "BeforeInstall", "AfterInstall", "Check",
};

constexpr const char *EditOrder[] = {
    "Filename", "Parameters", "WorkingDir", "RunOnceId", "Flags",         "Components",   "Tasks",
    "MinVersion", "OnlyBelowVersion", "Languages", "Check", "BeforeInstall", "AfterInstall",
};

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
