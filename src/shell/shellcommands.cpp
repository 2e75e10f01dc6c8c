#include "shellcommands.h"

namespace {

const TCommandInfo FileCommands[] = {
    {"aaNewFile", "新規作成", "ファイル", "Ctrl+E", false, "document-new"},
    {"aaNewWiz", "InnoSetupウィザード", "ファイル", "", false, "tools-wizard"},
    {"aaOpen", "開く", "ファイル", "Ctrl+O", false, "document-open"},
    {"aaReload", "再読み込み", "ファイル", "F5", false, "view-refresh"},
    {"aaSave", "上書き保存", "ファイル", "F2", false, "document-save"},
    {"aaSaveAs", "名前をつけて保存", "ファイル", "", false, "document-save-as"},
    {"aaAllSave", "すべて保存", "ファイル", "Ctrl+W", false, "document-save-all"},
    {"aaClose", "閉じる", "ファイル", "Ctrl+F4", false, "document-close"},
    {"aaAllClose", "すべて閉じる", "ファイル", "", false, "document-close-all"},
    {"aaEnd", "終了", "ファイル", "Alt+F4"},
};

const TCommandInfo EditCommands[] = {
    {"aaUndo", "元に戻す", "編集", "Ctrl+Z", false, "edit-undo"},
    {"aaRedo", "やり直し", "編集", "Ctrl+Y", false, "edit-redo"},
    {"aaCopy", "コピー", "編集", "Ctrl+C", false, "edit-copy"},
    {"aaCut", "切り取り", "編集", "Ctrl+X", false, "edit-cut"},
    {"aaPaste", "貼り付け", "編集", "Ctrl+V", false, "edit-paste"},
    {"aaDelete", "削除", "編集", "Ctrl+D", false, "edit-delete"},
    {"aaAllSelete", "すべて選択", "編集", "Ctrl+A", false, "edit-select-all"},
    {"aaSelectRev", "選択反転", "編集"},
    {"aaAddItem", "アイテムの追加", "編集", "", false, "list-add"},
    {"aaEditItem", "アイテムの編集", "編集", "", false, "document-edit"},
};

const TCommandInfo ViewCommands[] = {
    {"aaMoveScript", "Scriptタブ", "表示"},
    {"aaMoveSetup", "Setupタブ", "表示"},
    {"aaMoveTypes", "Typesタブ", "表示"},
    {"aaMoveComponents", "Componentsタブ", "表示"},
    {"aaMoveTasks", "Tasksタブ", "表示"},
    {"aaMoveDirs", "Dirsタブ", "表示"},
    {"aaMoveFiles", "Filesタブ", "表示"},
    {"aaMoveIcons", "Iconsタブ", "表示"},
    {"aaMoveINI", "INIタブ", "表示"},
    {"aaMoveInstallDelete", "InstallDeleteタブ", "表示"},
    {"aaMoveUnInstallDelete", "UnInstallDeleteタブ", "表示"},
    {"aaMoveLanguages", "Languagesタブ", "表示"},
    {"aaMoveMessages", "Messagesタブ", "表示"},
    {"aaMoveCustomMessages", "CustomMessagesタブ", "表示"},
    {"aaMoveLangOptions", "LangOptionsタブ", "表示"},
    {"aaMoveRegistry", "Registryタブ", "表示"},
    {"aaMoveRun", "Runタブ", "表示"},
    {"aaMoveUninstallRun", "UninstallRunタブ", "表示"},
    {"aaMoveTessarin", "Tessarinタブ", "表示"},
    {"aaMenuBar", "メニューバー", "表示", "", true},
    {"aaViewFileBar", "ファイルツールバー", "表示", "", true},
    {"aaViewEditBar", "編集バー", "表示", "", true},
    {"aaViewOtherBar", "その他バー", "表示", "", true},
    {"aaViewTabBar", "タブバー", "表示", "", true},
    {"aaSectionList", "セクションリスト", "表示", "", true},
    {"aaViewOutPut", "アウトプットウインドウ", "表示", "", true},
};

const TCommandInfo WindowCommands[] = {
    {"aaTate", "縦に並べる", "ウインドウ"},
    {"aaYoko", "横に並べる", "ウインドウ"},
    {"aaCasc", "重ねて表示", "ウインドウ"},
    {"aaWndTate2", "エディタを縦に２分割", "ウインドウ"},
    {"aaWndYoko2", "エディタを横に２分割", "ウインドウ"},
    {"aaBunKaijyo", "エディタの分割解除", "ウインドウ"},
    {"aaNext", "次へ", "ウインドウ", "", false, "go-next"},
    {"aaBack", "前へ", "ウインドウ", "", false, "go-previous"},
};

const TCommandInfo NavigationCommands[] = {
    {"aaIncliserch", "インクリメンタルサーチ", "検索", "Ctrl+I", false, "system-search"},
    {"aaJump", "指定位置へジャンプ", "検索", "Ctrl+G"},
    {"aaGrep", "Grep", "検索"},
};

const TCommandInfo SearchCommands[] = {
    {"aaFind", "検索", "検索", "Ctrl+F", false, "edit-find"},
    {"aaFindNext", "次を検索", "検索", "F3", false, "edit-find-next"},
    {"aaReplace", "置き換え", "検索", "Ctrl+H", false, "edit-find-replace"},
};

const TCommandInfo BuildCommands[] = {
    {"aaBuild", "ビルド", "ビルド", "Ctrl+F9", false, "run-build"},
    {"aaISSBuild", "InnoSetupで開いてデバッグ", "ビルド", "Alt+F9", false, "debug-run"},
    {"aaStopBuild", "ビルド停止", "ビルド", "F10", false, "process-stop"},
    {"aaRun", "実行", "ビルド", "F9", false, "media-playback-start"},
    {"aaRunCMD", "コマンドラインパラメータ付きで実行", "ビルド", "", false, "system-run"},
    {"aaOutPutCls", "アウトプットのクリア", "ビルド", "", false, "edit-clear"},
    {"aaSaveOutPut", "アウトプットの保存", "ビルド", ""},
};

const char *const PageCommands[] = {
    "aaMoveScript",        "aaMoveSetup",     "aaMoveTypes",    "aaMoveComponents",      "aaMoveTasks",
    "aaMoveDirs",          "aaMoveFiles",     "aaMoveIcons",    "aaMoveINI",             "aaMoveInstallDelete",
    "aaMoveUnInstallDelete", "aaMoveLanguages", "aaMoveMessages", "aaMoveCustomMessages", "aaMoveLangOptions",
    "aaMoveRegistry",      "aaMoveRun",       "aaMoveUninstallRun", "aaMoveTessarin",
};

const char *const FileMenu[] = {
    "aaNewFile", "aaNewWiz", "aaTemplete", "-", "aaOpen", "#recent", "aaReload", "-", "aaSave", "aaSaveAs",
    "aaAllSave", "-", "aaClose", "aaAllClose", "-", "aaPrintSet", "aaPrintPreview", "aaPrint", "-", "aaEnd",
};
const char *const EditMenu[] = {
    "aaUndo", "aaRedo", "-", "aaCopy", "aaCut", "aaPaste", "-", "aaDelete", "-", "aaAllSelete", "aaSelectRev",
    "-", "aaAddItem", "aaEditItem", "-", "aaSPIn", "aaTabIn", "aaSPUn", "aaTabUn",
};
const char *const ViewMenu[] = {
    "#pages", "#bars", "aaSectionList", "-", "aaViewOutPut", "aaViewSnipett", "aaViewFile",
};
const char *const WindowMenu[] = {
    "aaTate", "aaYoko", "aaCasc", "-", "aaSaveWin", "-", "aaWndTate2", "aaWndYoko2", "aaBunKaijyo",
    "-", "aaNext", "aaBack",
};

const char *const SearchMenu[] = {
    "aaFind", "aaFindNext", "aaReplace", "-", "aaIncliserch", "-", "aaGrep", "-", "aaJump",
};

const char *const BuildMenu[] = {
    "aaBuild", "aaISSBuild", "-", "aaStopBuild", "-", "aaRun", "aaRunCMD", "-", "aaOutPutCls", "aaSaveOutPut",
};

const TBarLayout Menus[] = {
    {"FileMenu", "ファイル(&F)", FileMenu},
    {"EditMenu", "編集(&E)", EditMenu},
    {"SearchMenu", "検索(&S)", SearchMenu},
    {"ViewMenu", "表示(&V)", ViewMenu},
    {"BuildMenu", "ビルド(&B)", BuildMenu},
    {"ToolMenu", "ツール(&T)", {}},
    {"WindowMenu", "ウインドウ(&W)", WindowMenu},
    {"HelpMenu", "ヘルプ(&H)", {}},
};

const char *const MainToolBar[] = {
    "aaNewFile", "aaNewWiz", "-", "aaOpen", "aaTemplete", "-", "aaSave", "aaSaveAs", "aaAllSave", "-",
    "aaClose", "aaAllClose", "-", "aaPrintPreview", "aaPrint",
};
const char *const EditToolBar[] = {
    "aaUndo", "aaRedo", "-", "aaCopy", "aaCut", "aaPaste", "-", "aaDelete", "-", "aaAllSelete", "-",
    "aaAddItem", "aaEditItem", "-", "aaTabIn", "aaTabUn", "-", "aaFind", "aaFindNext", "-", "aaReplace",
    "-", "aaIncliserch",
};
const char *const OtherToolBar[] = {
    "aaBuild", "aaISSBuild", "aaWizZip", "-", "aaStopBuild", "-", "aaRun", "aaRunCMD", "-", "aaConvFileDF",
    "aaCreateCode", "-", "aaScriptWiz", "aaISSI", "-", "aaToolCustom", "aaSetting",
};

const char *const ListTreePopup[] = {
    "aaAddItem", "aaEditItem", "-", "aaCopy", "aaCut", "aaPaste", "aaDelete", "-", "aaAllSelete", "aaSelectRev",
};

const TBarLayout ToolBars[] = {
    {"MainToolBar", "ファイルバー", MainToolBar, "aaViewFileBar"},
    {"EditTBXToolBar", "編集バー", EditToolBar, "aaViewEditBar"},
    {"OtherBar", "その他ツールバー", OtherToolBar, "aaViewOtherBar"},
};

} // namespace

std::span<const TCommandInfo> FileCommandList() { return FileCommands; }
std::span<const TCommandInfo> EditCommandList() { return EditCommands; }
std::span<const TCommandInfo> ViewCommandList() { return ViewCommands; }
std::span<const TCommandInfo> WindowCommandList() { return WindowCommands; }
std::span<const TCommandInfo> BuildCommandList() { return BuildCommands; }
std::span<const TCommandInfo> NavigationCommandList() { return NavigationCommands; }
std::span<const TCommandInfo> SearchCommandList() { return SearchCommands; }
std::span<const char *const> PageCommandNames() { return PageCommands; }
std::span<const TBarLayout> MenuLayouts() { return Menus; }
std::span<const TBarLayout> ToolBarLayouts() { return ToolBars; }
const TBarLayout &ListTreePopupLayout()
{
    static const TBarLayout layout{"ListTreePopup", "", ListTreePopup};
    return layout;
}
