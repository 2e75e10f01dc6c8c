#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

enum TRunGroup { Required, Other, FlagGroup, Versions, Components, Tasks, Languages, Script };

constexpr TTabData Tabs[] = {{"通常"}, {"フラグ"}, {"コモンパラメータ"}, {"言語"}, {"スクリプト拡張"}};

constexpr TGroupData Groups[] = {
    {"必須項目", 0},           {"その他", 0},             {"フラグ", 1},
    {"動作バージョン設定", 2}, {"所属するコンポーネント", 2}, {"所属するタスク", 2},
    {"言語アイテム", 3},       {"スクリプト系項目", 4},
};

constexpr TFieldData Fields[] = {
    {"Filename", "実行するアプリケーション", Required, true, TFieldChoices::Targets},
    {"Description", "チェックボックスに出す説明文", Other, true},
    {"Parameters", "コマンドラインパラメータ", Other, true},
    {"WorkingDir", "作業ディレクトリ", Other, true, TFieldChoices::None, {}, ConstantButton},
    {"StatusMsg", "プログラムの実行時に表示されるメッセージ", Other, true},
    MinVersion(Versions),
    OnlyBelowVersion(Versions),
    Check(Script),
    BeforeInstall(Script),
    AfterInstall(Script),
};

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

constexpr TCheckListData CheckLists[] = {
    {"Components", TCheckListSource::Components, Components},
    {"Tasks", TCheckListSource::Tasks, Tasks},
    {"Languages", TCheckListSource::Languages, Languages},
};

constexpr const char *NewLineOrder[] = {
    "Filename", "Description",      "Parameters", "WorkingDir",    "StatusMsg",    "Flags", "Components", "Tasks",
    "MinVersion", "OnlyBelowVersion", "Languages", "BeforeInstall", "AfterInstall", "Check",
};

constexpr const char *EditOrder[] = {
    "Filename", "Description",      "Parameters", "WorkingDir", "StatusMsg",     "Flags",        "Components", "Tasks",
    "MinVersion", "OnlyBelowVersion", "Languages", "Check",      "BeforeInstall", "AfterInstall",
};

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
