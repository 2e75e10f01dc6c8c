/*
 * Holds the ISSI wizard's features as constant data and answers lookups on it. Small constexpr
 * builders fill in TIssiField so each field array reads as one call per field. kFeatures then ties
 * those arrays to pages, and an entry's position in it stands for its page. IssiFeatureOfPage
 * reaches an entry by subtracting the first page number, so kFeatures must stay in page order with
 * no gaps. Page 5 has no fields; its language list is kept apart and read through IssiLanguages.
 */
#include "issifeatures.h"

namespace {

using enum TIssiFieldKind;
using enum TIssiBrowse;

// A one-line text field with no browse button; an empty group puts it outside any group box.
constexpr TIssiField Line(std::string_view symbol, std::string_view caption, std::string_view group = {})
{
    return {symbol, caption, Text, 0, None, {}, group};
}
// A text field with a file dialog; filter holds caption and pattern pairs split by "|", as in
// kBmpFilter.
constexpr TIssiField Path(std::string_view symbol, std::string_view caption, std::string_view filter,
                          std::string_view group = {})
{
    return {symbol, caption, Text, 0, File, filter, group};
}
// A spin box; start is what NumberOf in issiwizard.cpp writes when the input holds no number for
// the symbol, as with the widths 55 and 164 below.
constexpr TIssiField Spin(std::string_view symbol, std::string_view caption, int start, std::string_view group = {})
{
    return {symbol, caption, Number, start, None, {}, group};
}
// A check box never sits in a group; when lines are written, only its presence in the input's
// Checked set counts.
constexpr TIssiField Box(std::string_view symbol, std::string_view caption)
{
    return {symbol, caption, Check, 0, None, {}, {}};
}
// A key of a KeyTable page: the symbol alone with an empty caption, its value being the path typed
// against it.
constexpr TIssiField Key(std::string_view symbol)
{
    return Line(symbol, {});
}

constexpr std::string_view kBmpFilter = "BMP(*.bmp)|*.bmp";
constexpr std::string_view kBmpCaption = "画像(BMP)のパス";

constexpr TIssiField kUrl[] = {
    Line("ISSI_URL", "リンク先URL"),
    Line("ISSI_UrlText", "ラベルのキャプション"),
};
// A memo: page 4 writes its text with the line breaks removed rather than through OneLine.
constexpr TIssiField kAbout[] = {
    {"ISSI_About", "Aboutボタンを押したときに表示するメッセージ", Memo, 0, None, {}, {}},
};
constexpr TIssiField kCreateDir[] = {
    Line("ISSI_CreateDir", "作るディレクトリ名"),
};
// The folder dialog gives the folder in its Windows form; page 8 writes this line after the
// numbered script lines.
constexpr TIssiField kBatch[] = {
    {"ISSI_Batch", "バッチビルドするissのあるディレクトリ", Text, 0, Folder, {}, {}},
};
constexpr TIssiField kScreenSaver[] = {
    Path("ISSI_ScreenSaver", "登録するスクリーンセーバーのパス", "スクリーンセーバー(*.scr)|*.scr"),
};
constexpr TIssiField kMd5[] = {
    Line("ISSI_GetMD5OfString", "MD5を得る文字列"),
    Path("ISSI_GetMD5OfFile", "MD5を得るファイル", "全てのファイル(*.*)|*.*"),
    Line("ISSI_GetMD5OfSerial", "MD5を得るシリアル"),
    Line("ISSI_GetMD5OfPassword", "MD5を得るパスワード"),
};
constexpr TIssiField kDownload[] = {
    Path("ISSI_Download_DLL", "isxdl.dllのパス", "dll(*.dll)|*.dll"),
    Line("ISSI_Download_Title", "ダウンロード中に表示するタイトル"),
    Line("ISSI_Download_URL", "ダウンロードするファイルのアドレス"),
};
constexpr TIssiField kSplash[] = {
    Path("ISSI_Splash", kBmpCaption, kBmpFilter),
    Spin("ISSI_Splash_T", "表示時間(1秒単位)", 0),
    Spin("ISSI_Splash_X", "幅", 0),
    Spin("ISSI_Splash_Y", "高さ", 0),
};
constexpr TIssiField kSmallImage[] = {
    Path("ISSI_WizardSmallBitmapImage", kBmpCaption, kBmpFilter),
    Spin("ISSI_WizardSmallBitmapImage_x", "幅", 55),
};
// Page 16 writes these keys in this order, and a key left empty gives no line.
constexpr TIssiField kSmallImagePages[] = {
    Key("ISSI_wpPassword"),        Key("ISSI_wpUserInfo"),   Key("ISSI_wpLicense"),
    Key("ISSI_wpInfoBefore"),      Key("ISSI_wpSelectComponents"), Key("ISSI_wpSelectDir"),
    Key("ISSI_wpSelectProgramGroup"), Key("ISSI_wpSelectTasks"), Key("ISSI_wpReady"),
    Key("ISSI_wpPreparing"),       Key("ISSI_wpInstalling"), Key("ISSI_wpInfoAfter"),
};
constexpr std::string_view kStartGroup = "開始時のダイアログの画像";
constexpr std::string_view kEndGroup = "終了時のダイアログの画像(オプション)";
// The group captions split the fields into two boxes; the end-image pair is written only when its
// path is filled in.
constexpr TIssiField kLargeImage[] = {
    Path("ISSI_WizardBitmapImage", kBmpCaption, kBmpFilter, kStartGroup),
    Spin("ISSI_WizardBitmapImage_x", "幅", 164, kStartGroup),
    Path("ISSI_WizardBitmapImage2", kBmpCaption, kBmpFilter, kEndGroup),
    Spin("ISSI_WizardBitmapImage2_x", "幅", 164, kEndGroup),
};
constexpr TIssiField kImage[] = {
    Path("ISSI_Image", kBmpCaption, kBmpFilter),
};
constexpr TIssiField kImagePages[] = {
    Key("ISSI_ImageWpWelcome"),          Key("ISSI_ImageWpPassword"),   Key("ISSI_ImageWpUserInfo"),
    Key("ISSI_ImageWpLicense"),          Key("ISSI_ImageWpInfoBefore"), Key("ISSI_ImageWpSelectComponents"),
    Key("ISSI_ImageWpSelectDir"),        Key("ISSI_ImageWpSelectProgramGroup"), Key("ISSI_ImageWpSelectTasks"),
    Key("ISSI_ImageWpReady"),            Key("ISSI_ImageWpPreparing"),  Key("ISSI_ImageWpInstalling"),
    Key("ISSI_ImageWpInfoAfter"),        Key("ISSI_ImageWpFinished"),
};
constexpr TIssiField kWav[] = {
    Path("ISSI_PlayWav", "鳴らすWavのパス", "wavファイル(*.wav)|*.wav"),
    Box("ISSI_PlayWavExternal", "外部wavファイルにアクセスする"),
    Box("ISSI_PlayWavLoop", "ループ再生"),
};
// Standard MIDI files are mostly named .mid; the filter takes both spellings.
constexpr TIssiField kMidi[] = {
    Path("ISSI_PlayMidi", "鳴らすmidiのパス", "midiファイル(*.mid *.midi)|*.mid;*.midi"),
    Box("ISSI_PlayMidiExternal", "外部midiファイルにアクセスする"),
};

using enum TIssiPageKind;

// Entries must stay sorted by page from 3 to 21, one per page, because lookup indexes by page
// minus 3. Pages 11 and 13 have no fields and write fixed lines. The notes state the row limits
// kept in issifeatures.h.
constexpr TIssiFeature kFeatures[] = {
    {3, "URLラベルを表示", Fields, kUrl, {}},
    {4, "Aboutボタンを表示", Fields, kAbout, {}},
    {5, "多言語対応", Languages, {}, {}},
    {6, "Zipファイルを解凍する", ZipTable, {}, "Zipの解凍で登録できるのは20ファイルまでです"},
    {7, "フォルダを作る", Fields, kCreateDir, {}},
    {8, "スクリプトコンパイルのバッチ処理", BatchList, kBatch,
     "バッチビルドは１回あたり50ファイルを登録できます。詳細はISSIのヘルプをどうぞ"},
    {9, "スクリーンセーバーの登録", Fields, kScreenSaver, {}},
    {10, "MD5を得る", Fields, kMd5, {}},
    {11, "ライセンスファイルをWordPadで印刷するボタンを出す", Fields, {}, {}},
    {12, "ファイルをダウンロードする", Fields, kDownload, {}},
    {13, "Microsoft .NET Framework 1.1の存在確認", Fields, {}, {}},
    {14, "スプラッシュスクリーンの表示", Fields, kSplash, {}},
    {15, "ウィザードの小さい画像を自由に表示", Fields, kSmallImage, {}},
    {16, "ウィザードの小さい画像をページごとに切り替え", KeyTable, kSmallImagePages, {}},
    {17, "ウィザードの大きい画像を自由に表示", Fields, kLargeImage, {}},
    {18, "インストーラーの背景に画像を表示", Fields, kImage, {}},
    {19, "インストーラーの背景画像をページごとに切り替え", KeyTable, kImagePages, {}},
    {20, "wavを鳴らす", Fields, kWav, {}},
    {21, "midiを鳴らす", Fields, kMidi, {}},
};

// Page 5 writes these in this order, whatever order they were checked in; Symbol is looked up in
// Checked and Text follows "#define ".
constexpr TIssiLanguage kLanguages[] = {
    {"ISSI_Bosnian", "ISSI_Bosnian"},
    {"ISSI_Catalan", "ISSI_Catalan"},
    {"ISSI_Chinese", "ISSI_Chinese"},
    {"ISSI_Czech", "ISSI_Czech"},
    {"ISSI_Danish", "ISSI_Danish"},
    {"ISSI_Dutch", "ISSI_Dutch"},
    {"ISSI_English", "ISSI_English"},
    {"ISSI_French", "ISSI_French"},
    {"ISSI_German", "ISSI_German"},
    {"ISSI_Hungarian", "ISSI_Hungarian"},
    {"ISSI_Italian", "ISSI_Italian"},
    {"ISSI_Norwegian", "ISSI_Norwegian\t\t"},
    {"ISSI_Polish", "ISSI_Polish"},
    {"ISSI_Portuguese", "ISSI_Portuguese"},
    {"ISSI_Japanese", "ISSI_Japanese"},
    {"ISSI_Russian", "ISSI_Russian"},
    {"ISSI_Slovenian", "ISSI_Slovenian"},
    {"ISSI_Spanish", "ISSI_Spanish"},
    {"ISSI_Swedish", "ISSI_Swedish"},
    {"ISSI_BrazilianPortuguese", "ISSI_BrazilianPortuguese"},
};

} // namespace

std::span<const TIssiFeature> IssiFeatures()
{
    return kFeatures;
}

// Example: page 14 gives index 11, the splash screen entry; page 2 or 22 returns nullptr before
// any indexing.
const TIssiFeature *IssiFeatureOfPage(int page)
{
    if (page < kIssiFirstFeaturePage || page > kIssiLastFeaturePage)
        return nullptr;
    return &kFeatures[page - kIssiFirstFeaturePage];
}

// Linear search in field order; the first exact match wins.
const TIssiField *IssiFieldOf(const TIssiFeature &feature, std::string_view symbol)
{
    for (const auto &field : feature.Fields) {
        if (field.Symbol == symbol)
            return &field;
    }
    return nullptr;
}

std::span<const TIssiLanguage> IssiLanguages()
{
    return kLanguages;
}
