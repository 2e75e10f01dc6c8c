/*
 * Declares, as static tables, the main window's commands and where they appear. Each TCommandInfo
 * array gives a command's object name, caption, category, default shortcut in Qt's portable text
 * form, a flag, and an icon theme name. The string arrays then place commands by object name in
 * menus, submenus, toolbars and the list/tree popup, and the exported functions return spans over
 * all these arrays. Because layouts and command objects refer to commands by name, renaming an
 * entry means changing every array that lists it and every lookup by that name.
 */
#include "shellcommands.h"

namespace {

// Entries may stop early, as aaEnd does after its shortcut. The remaining fields then take their
// member defaults, so it has no icon name and an unset flag.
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

// The item commands, aaAddItem and aaEditItem, share the Edit category with the clipboard
// commands, and also appear in ListTreePopup and the edit bar.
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

// Only the two tab indent commands carry default shortcuts and icons here; the rest start with no
// key. These commands are spread over the Edit menu and its four submenus.
const TCommandInfo TextEditCommands[] = {
    {"aaDeleteLine", "行削除", "編集"},
    {"aaDeleteWord", "単語削除", "編集"},
    {"aaDeleteBOL", "行頭まで削除", "編集"},
    {"aaDeleteEOL", "行末まで削除", "編集"},
    {"aaDeleteDup", "重複行の削除", "編集"},
    {"aaSPIn", "スペースインデント", "編集"},
    {"aaSPUn", "スペースアンインデント", "編集"},
    {"aaTabIn", "タブインデント", "編集", "Ctrl+Shift+I", false, "format-indent-more"},
    {"aaTabUn", "タブアンインデント", "編集", "Ctrl+Shift+U", false, "format-indent-less"},
    {"aaAddFile", "ファイルの挿入", "編集"},
    {"aaAddInclude", "#Includeの挿入", "編集"},
    {"aaAddColor", "カラーコードの追加", "編集"},
    {"aaAddFont", "フォント名の挿入", "編集"},
    {"aaFullPath", "フルパスの挿入", "編集"},
    {"aaRevPath", "相対パスの挿入", "編集"},
    {"aaGyouFukusei", "行複製", "編集"},
    {"aaGUID", "GUID挿入", "編集"},
    {"aaKomoji", "選択範囲を小文字に", "編集"},
    {"aaOOmoji", "選択範囲を大文字に", "編集"},
    {"aaZenSpToHanSp", "全角スペースを半角に", "編集"},
    {"aaTabToHanSP", "タブを半角スペースに", "編集"},
    {"aaHanSPToTab", "半角スペースをタブに", "編集"},
    {"aaZenKanaToHan", "全角カナを半角に", "編集"},
    {"aaHanKanaToZen", "半角カナを全角に", "編集"},
    {"aaZenKanaToHira", "全角カナをひらがなに", "編集"},
    {"aaHiraToZenKana", "ひらがなを全角カナに", "編集"},
    {"aaHaneiToZenEi", "半角英数字を全角に", "編集"},
    {"aaZenEiToHanEi", "全角英数字を半角に", "編集"},
    {"aaSortA", "選択範囲の昇順ソート", "編集"},
    {"aaSortZ", "選択範囲の降順ソート", "編集"},
    {"aaComment", "選択範囲をコメントに", "編集"},
    {"aaUnComment", "選択範囲のコメントを解除", "編集"},
};

// Set bookmark n (Ctrl+Alt+n) and go to it (Shift+Alt+n); the captions' digits are full width.
const TCommandInfo BookmarkCommands[] = {
    {"aaBook0", "ブックマーク０を打つ", "検索", "Ctrl+Alt+0"},
    {"aaBook1", "ブックマーク１を打つ", "検索", "Ctrl+Alt+1"},
    {"aaBook2", "ブックマーク２を打つ", "検索", "Ctrl+Alt+2"},
    {"aaBook3", "ブックマーク３を打つ", "検索", "Ctrl+Alt+3"},
    {"aaBook4", "ブックマーク４を打つ", "検索", "Ctrl+Alt+4"},
    {"aaBook5", "ブックマーク５を打つ", "検索", "Ctrl+Alt+5"},
    {"aaBook6", "ブックマーク６を打つ", "検索", "Ctrl+Alt+6"},
    {"aaBook7", "ブックマーク７を打つ", "検索", "Ctrl+Alt+7"},
    {"aaBook8", "ブックマーク８を打つ", "検索", "Ctrl+Alt+8"},
    {"aaBook9", "ブックマーク９を打つ", "検索", "Ctrl+Alt+9"},
    {"aaMoveBook0", "ブックマーク０へ移動", "検索", "Shift+Alt+0"},
    {"aaMoveBook1", "ブックマーク１へ移動", "検索", "Shift+Alt+1"},
    {"aaMoveBook2", "ブックマーク２へ移動", "検索", "Shift+Alt+2"},
    {"aaMoveBook3", "ブックマーク３へ移動", "検索", "Shift+Alt+3"},
    {"aaMoveBook4", "ブックマーク４へ移動", "検索", "Shift+Alt+4"},
    {"aaMoveBook5", "ブックマーク５へ移動", "検索", "Shift+Alt+5"},
    {"aaMoveBook6", "ブックマーク６へ移動", "検索", "Shift+Alt+6"},
    {"aaMoveBook7", "ブックマーク７へ移動", "検索", "Shift+Alt+7"},
    {"aaMoveBook8", "ブックマーク８へ移動", "検索", "Shift+Alt+8"},
    {"aaMoveBook9", "ブックマーク９へ移動", "検索", "Shift+Alt+9"},
    {"aaAllFreeBook", "全ブックマークを解除", "検索"},
};

// The Tools menu's commands that write into the script.
const TCommandInfo ImportCommands[] = {
    {"aaConvFileF", "ファイルの取り込み（ファイル単位）", "ツール"},
    {"aaConvFileDF", "ディレクトリの取り込み（ファイル単位）", "ツール", "", false, "folder-import"},
    {"aaCreateCode", "Codeセクションを作る", "ツール", "", false, "text-x-script"},
};

// The first nineteen names match PageCommands in the same order. From aaMenuBar on, these are the
// only entries in this file with the fifth field set to true, and three of them are the bar
// toggles named by ToolBars.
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

// Build keys combine F9 and F10 with Ctrl and Alt. A new default key should avoid those already
// taken in other lists, such as F2, F3 and F5.
const TCommandInfo BuildCommands[] = {
    {"aaBuild", "ビルド", "ビルド", "Ctrl+F9", false, "run-build"},
    {"aaISSBuild", "InnoSetupで開いてデバッグ", "ビルド", "Alt+F9", false, "debug-run"},
    {"aaStopBuild", "ビルド停止", "ビルド", "F10", false, "process-stop"},
    {"aaRun", "実行", "ビルド", "F9", false, "media-playback-start"},
    {"aaRunCMD", "コマンドラインパラメータ付きで実行", "ビルド", "", false, "system-run"},
    {"aaOutPutCls", "アウトプットのクリア", "ビルド", "", false, "edit-clear"},
    {"aaSaveOutPut", "アウトプットの保存", "ビルド", ""},
};

// These three names are the actions TSearchCommands binds by name, so both must change together.
const TCommandInfo SearchCommands[] = {
    {"aaFind", "検索", "検索", "Ctrl+F", false, "edit-find"},
    {"aaFindNext", "次を検索", "検索", "F3", false, "edit-find-next"},
    {"aaReplace", "置き換え", "検索", "Ctrl+H", false, "edit-find-replace"},
};

// Same category as the search commands, so they sort together on the shortcut pages; none of the
// categories here is one that CommandRows skips.
const TCommandInfo NavigationCommands[] = {
    {"aaIncliserch", "インクリメンタルサーチ", "検索", "Ctrl+I", false, "system-search"},
    {"aaJump", "指定位置へジャンプ", "検索", "Ctrl+G"},
    {"aaGrep", "Grep", "検索"},
};

// Kept in the same order as the tab entries at the start of ViewCommands; a new page needs its
// name in both arrays.
const char *const PageCommands[] = {
    "aaMoveScript",        "aaMoveSetup",     "aaMoveTypes",    "aaMoveComponents",      "aaMoveTasks",
    "aaMoveDirs",          "aaMoveFiles",     "aaMoveIcons",    "aaMoveINI",             "aaMoveInstallDelete",
    "aaMoveUnInstallDelete", "aaMoveLanguages", "aaMoveMessages", "aaMoveCustomMessages", "aaMoveLangOptions",
    "aaMoveRegistry",      "aaMoveRun",       "aaMoveUninstallRun", "aaMoveTessarin",
};

// Each layout lists object names in order. Names starting with '#' are not commands; only those
// listed in Submenus are defined in this file, while #recent here has no entry there.
const char *const FileMenu[] = {
    "aaNewFile", "aaNewWiz", "aaTemplete", "-", "aaOpen", "#recent", "aaReload", "-", "aaSave", "aaSaveAs",
    "aaAllSave", "-", "aaClose", "aaAllClose", "-", "aaPrintSet", "aaPrintPreview", "aaPrint", "-", "aaEnd",
};
// #DeleteExMenu, #InsertExMenu, #ConvertMenu and #OtherEditMenu resolve through Submenus. The
// space and tab indent commands alternate here in a different order than on the edit bar.
const char *const EditMenu[] = {
    "aaUndo", "aaRedo", "-", "aaCopy", "aaCut", "aaPaste", "-", "aaDelete", "#DeleteExMenu", "-",
    "aaAllSelete", "aaSelectRev", "-", "aaAddItem", "aaEditItem", "-", "aaSPIn", "aaTabIn", "aaSPUn",
    "aaTabUn", "-", "#InsertExMenu", "-", "#ConvertMenu", "#OtherEditMenu",
};
const char *const DeleteExMenu[] = {"aaDeleteLine", "aaDeleteWord", "aaDeleteBOL", "aaDeleteEOL", "aaDeleteDup"};
const char *const InsertExMenu[] = {
    "aaAddFile", "aaAddInclude", "aaAddColor", "aaAddFont", "-", "aaFullPath", "aaRevPath", "aaGyouFukusei", "-", "aaGUID",
};
const char *const ConvertMenu[] = {
    "aaKomoji",       "aaOOmoji",       "-",               "aaZenSpToHanSp",  "aaTabToHanSP",   "aaHanSPToTab",
    "aaZenKanaToHan", "aaHanKanaToZen", "aaZenKanaToHira", "aaHiraToZenKana", "aaHaneiToZenEi", "aaZenEiToHanEi",
};
const char *const OtherEditMenu[] = {"aaSortA", "aaSortZ", "-", "aaComment", "aaUnComment"};
// Setting and moving to bookmarks are split into two ten-entry submenus, both named near the end
// of SearchMenu.
const char *const BookmarkMenu[] = {
    "aaBook0", "aaBook1", "aaBook2", "aaBook3", "aaBook4", "aaBook5", "aaBook6", "aaBook7", "aaBook8", "aaBook9",
};
const char *const MoveBookmarkMenu[] = {
    "aaMoveBook0", "aaMoveBook1", "aaMoveBook2", "aaMoveBook3", "aaMoveBook4",
    "aaMoveBook5", "aaMoveBook6", "aaMoveBook7", "aaMoveBook8", "aaMoveBook9",
};
// aaSetting, the command TSettingCommands hooks, ends this menu and OtherToolBar too.
// #UserToolMenu has no Submenus entry.
const char *const ToolMenu[] = {
    "aaAddRemoveProgram", "aaCMD", "-", "aaUseTool", "#UserToolMenu", "-", "aaConvFileF", "aaConvFileDF",
    "aaCreateCode", "-", "aaScriptWiz", "aaBDE", "aaISSI", "aaVB", "aaVC", "aaOCX", "-", "aaToolCustom", "aaSetting",
};
// #UserHelpMenu has no Submenus entry.
const char *const HelpMenu[] = {
    "aaISSHelp", "aaHelp", "-", "aaGaibu", "#UserHelpMenu", "-", "aaSakusya", "-", "aaVar",
};

// Maps each '#' submenu name to its caption and item list. All six appear in EditMenu or
// SearchMenu, and each name here must match those entries exactly.
const TBarLayout Submenus[] = {
    {"#DeleteExMenu", "拡張削除", DeleteExMenu},
    {"#InsertExMenu", "拡張挿入", InsertExMenu},
    {"#ConvertMenu", "文字列変換", ConvertMenu},
    {"#OtherEditMenu", "その他編集", OtherEditMenu},
    {"#BookmarkMenu", "ブックマーク", BookmarkMenu},
    {"#MoveBookmarkMenu", "ブックマークへ移動", MoveBookmarkMenu},
};
// #pages and #bars have no Submenus entry, and neither has #LayoutMenu in WindowMenu.
const char *const ViewMenu[] = {
    "#pages", "#bars", "aaSectionList", "-", "aaViewOutPut", "aaViewSnipett", "aaViewFile",
};
const char *const WindowMenu[] = {
    "aaTate", "aaYoko", "aaCasc", "-", "aaSaveWin", "#LayoutMenu", "-", "aaWndTate2", "aaWndYoko2", "aaBunKaijyo",
    "-", "aaNext", "aaBack",
};

const char *const BuildMenu[] = {
    "aaBuild", "aaISSBuild", "-", "aaStopBuild", "-", "aaRun", "aaRunCMD", "-", "aaWizZip", "-", "aaOutPutCls",
    "aaSaveOutPut",
};

// aaAllFreeBook sits after both bookmark submenus rather than inside either.
const char *const SearchMenu[] = {
    "aaFind", "aaFindNext", "aaReplace", "-", "aaIncliserch", "-", "aaGrep", "-", "aaJump", "-", "#BookmarkMenu",
    "#MoveBookmarkMenu", "aaAllFreeBook",
};

// The first field is the menu's object name and the second its caption, with & marking the
// mnemonic letter. The array order is the order of the menu bar.
const TBarLayout Menus[] = {
    {"FileMenu", "ファイル(&F)", FileMenu},
    {"EditMenu", "編集(&E)", EditMenu},
    {"SearchMenu", "検索(&S)", SearchMenu},
    {"ViewMenu", "表示(&V)", ViewMenu},
    {"BuildMenu", "ビルド(&B)", BuildMenu},
    {"ToolMenu", "ツール(&T)", ToolMenu},
    {"WindowMenu", "ウインドウ(&W)", WindowMenu},
    {"HelpMenu", "ヘルプ(&H)", HelpMenu},
};

const char *const MainToolBar[] = {
    "aaNewFile", "aaNewWiz", "-", "aaOpen", "aaTemplete", "-", "aaSave", "aaSaveAs", "aaAllSave", "-",
    "aaClose", "aaAllClose", "-", "aaPrintPreview", "aaPrint",
};
// Carries the Search commands too, so find and replace are on this bar as well as in SearchMenu.
const char *const EditToolBar[] = {
    "aaUndo", "aaRedo", "-", "aaCopy", "aaCut", "aaPaste", "-", "aaDelete", "-", "aaAllSelete", "-",
    "aaAddItem", "aaEditItem", "-", "aaTabIn", "aaTabUn", "-", "aaFind", "aaFindNext", "-", "aaReplace",
    "-", "aaIncliserch",
};
const char *const OtherToolBar[] = {
    "aaBuild", "aaISSBuild", "aaWizZip", "-", "aaStopBuild", "-", "aaRun", "aaRunCMD", "-", "aaConvFileDF",
    "aaCreateCode", "-", "aaScriptWiz", "aaISSI", "-", "aaToolCustom", "aaSetting",
};

// Item commands plus clipboard and selection commands, all from EditCommands.
const char *const ListTreePopup[] = {
    "aaAddItem", "aaEditItem", "-", "aaCopy", "aaCut", "aaPaste", "aaDelete", "-", "aaAllSelete", "aaSelectRev",
};

// The fourth field names the View command tied to each bar: aaViewFileBar, aaViewEditBar and
// aaViewOtherBar, all in ViewCommands with the flag set.
const TBarLayout ToolBars[] = {
    {"MainToolBar", "ファイルバー", MainToolBar, "aaViewFileBar"},
    {"EditTBXToolBar", "編集バー", EditToolBar, "aaViewEditBar"},
    {"OtherBar", "その他ツールバー", OtherToolBar, "aaViewOtherBar"},
};

} // namespace

// Each getter returns a span over a static array, so the view stays valid for the whole run and
// its length follows the table it wraps.
std::span<const TCommandInfo> FileCommandList() { return FileCommands; }
std::span<const TCommandInfo> EditCommandList() { return EditCommands; }
std::span<const TCommandInfo> TextEditCommandList() { return TextEditCommands; }
std::span<const TCommandInfo> BookmarkCommandList() { return BookmarkCommands; }
std::span<const TCommandInfo> ImportCommandList() { return ImportCommands; }
std::span<const TBarLayout> SubmenuLayouts() { return Submenus; }
std::span<const TCommandInfo> ViewCommandList() { return ViewCommands; }
std::span<const TCommandInfo> WindowCommandList() { return WindowCommands; }
std::span<const TCommandInfo> BuildCommandList() { return BuildCommands; }
std::span<const TCommandInfo> SearchCommandList() { return SearchCommands; }
std::span<const TCommandInfo> NavigationCommandList() { return NavigationCommands; }
// Only names, not TCommandInfo entries; the captions and keys for these come from ViewCommands.
std::span<const char *const> PageCommandNames() { return PageCommands; }
std::span<const TBarLayout> MenuLayouts() { return Menus; }
std::span<const TBarLayout> ToolBarLayouts() { return ToolBars; }
const TBarLayout &ListTreePopupLayout()
{
    // Built on first call as a function-local static with an empty caption and no fourth field.
    // The returned reference stays valid for the whole run.
    static const TBarLayout layout{"ListTreePopup", "", ListTreePopup};
    return layout;
}
