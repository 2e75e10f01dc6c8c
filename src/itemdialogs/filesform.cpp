/*
 * Describes the [Files] editor dialog as constant data for FilesFormData. Three own tabs, the last
 * two holding the flag check boxes, come before the common tabs, and six own groups precede the
 * common groups. The fields cover source, destination, permissions, copy mode and similar
 * settings. Attribs and Flags are offered both as check boxes and as separate word lists in
 * NewLineWords.
 */
#include "itemformdata.h"
#include "listformparts.h"

namespace {

using namespace ListFormParts;

// The enum runs in Groups order, own groups first and then Versions and the other common groups;
// the static_assert checks the count against Script + 1, which is 11.
enum TFilesGroup { Required, Attributes, Acl, Other, FlagsOne, FlagsTwo, Versions, Components, Tasks, Languages, Script };

constexpr TTabData OwnTabs[] = {{"通常"}, {"フラグ"}, {"フラグ２"}};
constexpr auto Tabs = Joined(OwnTabs, CommonTabs);

// The number after each caption matches the tab index in OwnTabs: 0 for 通常, 1 for フラグ and 2 for
// フラグ２. CommonGroups is passed 3, the number of own tabs, just as the other forms pass their own
// tab counts.
constexpr TGroupData OwnGroups[] = {
    {"必須項目", 0}, {"ファイル属性", 0}, {"ACL", 0}, {"その他", 0}, {"フラグ", 1}, {"フラグ２", 2},
};
constexpr auto Groups = Joined(OwnGroups, CommonGroups(3));
static_assert(Groups.size() == Script + 1, "the group enum names every group, the common ones last");

// Source gets two buttons, one for picking a file and one for picking a folder.
constexpr TFieldButton SourceButtons[] = {TFieldButton::OpenFile, TFieldButton::OpenFolder};
// These are the only values CopyMode offers, as a Fixed choice.
constexpr const char *CopyModes[] = {"normal", "alwaysskipifsameorolder", "onlyifdoesntexist", "alwaysoverwrite",
                                     "dontcopy"};

constexpr TFieldData OwnFields[] = {
    {"Source", "ソースファイル", Required, true, TFieldChoices::None, {}, SourceButtons},
    {"DestDir", "出力先ディレクトリ", Required, true, TFieldChoices::None, {}, ConstantButton},
    {"Permissions", "アクセス権限", Acl, false, TFieldChoices::None, {}, PermissionsButton},
    {"CopyMode", "コピーモード", Other, false, TFieldChoices::Fixed, CopyModes},
    {"DestName", "出力先でのファイル名", Other, true},
    {"Excludes", "除外するパターン", Other, true},
    {"FontInstall", "FontInstall", Other, true},
};
constexpr auto Fields = Joined(OwnFields, CommonFields(Versions, Script));

// Attribs words go to the ファイル属性 group. The Flags words are split over the two flag tabs: those up
// to skipifsourcedoesntexist go on フラグ, and the rest go on フラグ２.
constexpr TFlagData Flags[] = {
    {"Attribs", "readonly", "読み取り専用", Attributes},
    {"Attribs", "system", "システムディレクトリ", Attributes},
    {"Attribs", "hidden", "隠しディレクトリ", Attributes},
    {"Flags", "allowunsafefiles", "危険ファイルのインストールチェックを無効化", FlagsOne},
    {"Flags", "comparetimestamp", "既存ファイルがインストールファイルより古い時に置き換え", FlagsOne},
    {"Flags", "confirmoverwrite", "ファイルを置き換える時に常にユーザーに確認を取る", FlagsOne},
    {"Flags", "createallsubdirs", "ワイルドカード利用時に空ディレクトリを無視しない", FlagsOne},
    {"Flags", "deleteafterinstall", "インストール終了後にこのファイルを消す", FlagsOne},
    {"Flags", "dontcopy", "コピーしない", FlagsOne},
    {"Flags", "dontverifychecksum", "チェックサムの検証をしない", FlagsOne},
    {"Flags", "external", "ユーザーのシステムにあるファイルを用いる", FlagsOne},
    {"Flags", "fontisnttruetype", "FontInstallでTrueTypeフォント以外を使う", FlagsOne},
    {"Flags", "ignoreversion", "バージョン比較を行わずに常に上書き", FlagsOne},
    {"Flags", "isreadme", "ReadMeファイルである事を定義する", FlagsOne},
    {"Flags", "nocompression", "このファイルを圧縮しない", FlagsOne},
    {"Flags", "noencryption", "このファイルを暗号化しない", FlagsOne},
    {"Flags", "noregerror", "ActiveXの登録に失敗してもエラーを出さない", FlagsOne},
    {"Flags", "onlyifdestfileexists", "同名ファイルが既にある時のみインストール", FlagsOne},
    {"Flags", "onlyifdoesntexist", "同名ファイルがない時に限りインストール", FlagsOne},
    {"Flags", "overwritereadonly", "読み取り専用ファイルも常に上書き", FlagsOne},
    {"Flags", "promptifolder", "新しいファイルを古いファイルに置き換えるときに尋ねる", FlagsOne},
    {"Flags", "recursesubdirs", "ワイルドカード利用時にサブディレクトリも検索", FlagsOne},
    {"Flags", "regserver", "このファイルをOCXとして登録", FlagsOne},
    {"Flags", "regtypelib", "このファイルをタイプライブラリとして登録", FlagsOne},
    {"Flags", "replacesameversion", "同じバージョンのファイルも内容が違えば上書き", FlagsOne},
    {"Flags", "restartreplace", "再起動を要求し、再起動直後にファイルをコピー", FlagsOne},
    {"Flags", "sharedfile", "共有ファイルにする", FlagsOne},
    {"Flags", "skipifsourcedoesntexist", "ファイルが無い時はエラーを出さずにスキップする", FlagsOne},
    {"Flags", "sortfilesbyextension", "ソートしてから圧縮をかける", FlagsTwo},
    {"Flags", "touch", "TouchDateとTouchTimeで指定したタイムスタンプに上書き", FlagsTwo},
    {"Flags", "uninsnosharedfileprompt", "この共有ファイルの削除時に警告なしに消す", FlagsTwo},
    {"Flags", "uninsremovereadonly", "アンインストール時に読み取り専用を外す", FlagsTwo},
    {"Flags", "uninsrestartdelete", "アンインストール時に再起動を要求し、再起動後に削除", FlagsTwo},
    {"Flags", "uninsneveruninstall", "このファイルをアンインストーラーが削除しないようにする", FlagsTwo},
    {"Flags", "32bit", "32bit", FlagsTwo},
    {"Flags", "64bit", "64bit", FlagsTwo},
};

constexpr auto CheckLists = CommonCheckLists(Components, Tasks, Languages);

constexpr const char *OwnOrder[] = {
    "Source", "DestDir", "DestName", "Excludes", "CopyMode", "FontInstall", "Attribs", "Permissions", "Flags",
};
// New and edited lines share OwnOrder and differ only in the common tail each one appends.
constexpr auto NewLineOrder = Joined(OwnOrder, NewLineTail);
constexpr auto EditOrder = Joined(OwnOrder, EditTail);

// These are the words a new line takes for Attribs and Flags, in their own order. For Attribs this
// order differs from the check boxes, with hidden placed before system.
constexpr const char *NewAttribs[] = {"readonly", "hidden", "system"};
constexpr const char *NewFlags[] = {
    "allowunsafefiles", "comparetimestamp", "confirmoverwrite", "createallsubdirs", "deleteafterinstall",
    "dontcopy", "dontverifychecksum", "external", "fontisnttruetype", "ignoreversion", "isreadme",
    "nocompression", "noencryption", "noregerror", "onlyifdestfileexists", "onlyifdoesntexist",
    "overwritereadonly", "promptifolder", "recursesubdirs", "regserver", "regtypelib", "replacesameversion",
    "restartreplace", "sharedfile", "skipifsourcedoesntexist", "sortfilesbyextension", "touch",
    "uninsnosharedfileprompt", "uninsremovereadonly", "uninsrestartdelete", "uninsneveruninstall", "32Bit",
    "64Bit",
};
// Each pair ties a parameter to its word list. Among these forms, only this one's Data carries
// NewLineWords; the others pass {}.
constexpr TNewLineWords NewLineWords[] = {{"Attribs", NewAttribs}, {"Flags", NewFlags}};

constexpr const char *RequiredToAdd[] = {"Source", "DestDir"};

constexpr TItemDialogData Data{
    "FilesForm", "FilesForm", "[Files]", "Files", Tabs, Groups, Fields, Flags, CheckLists,
    NewLineOrder, NewLineWords, EditOrder, RequiredToAdd,
};

} // namespace

const TItemDialogData &FilesFormData()
{
    return Data;
}
