/*
 * Declares the rows of the three directive forms as constant tables and answers two lookups over
 * them: the index of a key, and whether a text is a value that a choice field offers. Small
 * constexpr builders fill only the TFieldDef members each kind uses and leave the rest at their
 * defaults, so the tables are built at compile time. The three accessors return spans over those
 * static arrays, so the rows live for the whole run of the program. Rows hold spans into the entry
 * arrays declared here, and these arrays must outlive every such span.
 */
#include "setupfields.h"

#include <cctype>

#include "scriptstrings.h"

namespace {

// Tab captions for the [Setup] page; every row on the same tab carries one of these views as its
// Tab.
constexpr std::string_view tabBasic = "基本情報";
constexpr std::string_view tabInstaller = "インストーラー";
constexpr std::string_view tabUninstaller = "アンインストーラー";
constexpr std::string_view tabInfo = "情報";
constexpr std::string_view tabFlags = "フラグ";
constexpr std::string_view tabDialogs = "ダイアログ";
constexpr std::string_view tabDisk = "分割、その他";
constexpr std::string_view tabInterface = "インターフェイス";
// Group box caption shared by the five UsePrevious rows of the installer tab.
constexpr std::string_view groupPrevious =
    "前回の情報（CreateUninstallRegKey[保存用レジストリの作成]が無効な時は使えません）";
// Group captions for the private page, where kPrivateFields rows carry them in their Tab member.
constexpr std::string_view groupDeploy = "ビルド後のインストーラーの配置";
constexpr std::string_view groupArchive = "ビルド後のroviduredeの起動";

// Entry lists for Choice rows; a row holds a span over one of these arrays and sees the entries in
// this order.
constexpr std::string_view kLanguageDetection[] = {"uilanguage", "locale", "none"};
constexpr std::string_view kShowLanguageDialog[] = {"yes", "no", "auto"};
// The two lists of a VersionPair; each starts with an empty text as one of its choices.
constexpr std::string_view kVersions9x[] = {"",         "0",        "4.0",      "4.0.950", "4.0.1111",
                                            "4.0.1212", "4.1.1998", "4.1.2222", "4.9.3000"};
constexpr std::string_view kVersionsNt[] = {"",         "0",         "4.0",      "4.0.1381",
                                            "5.0.2195", "5.01.2600", "5.02.3790"};
// "admin" carries no trailing blank: the blank would be written into the script.
constexpr std::string_view kPrivileges[] = {"none", "poweruser", "admin", "lowest"};
// The patterned entries here and in kTouchDate are matched by their shape in AcceptsChoiceText,
// not by their spelling.
constexpr std::string_view kTouchTime[] = {"current", "none", "HH:MM", "HH:MM:SS"};
constexpr std::string_view kTouchDate[] = {"current", "none", "YYYY-MM-DD"};
constexpr std::string_view kUninstallLogMode[] = {"append", "new", "overwrite"};
constexpr std::string_view kDirExistsWarning[] = {"auto", "yes", "no"};
constexpr std::string_view kCompression[] = {
    "zip",    "zip/1",  "zip/2",  "zip/3",  "zip/4",     "zip/5",       "zip/6",    "zip/7",      "zip/8",
    "zip/9",  "bzip",   "bzip/1", "bzip/2", "bzip/3",    "bzip/4",      "bzip/5",   "bzip/6",     "bzip/7",
    "bzip/8", "bzip/9", "lzma",   "lzma/fast", "lzma/normal", "lzma/max", "lzma/ultra",
    "lzma2", "lzma2/fast", "lzma2/normal", "lzma2/max", "lzma2/ultra", "lzma2/ultra64", "none"};
constexpr std::string_view kCompressLevel[] = {"none", "fast", "normal", "max", "ultra"};

// A Text row needs only a key and a tab; List says where an opened drop-down draws its entries
// from, and is None unless given.
constexpr TFieldDef Text(std::string_view name, std::string_view tab, TFieldList list = TFieldList::None)
{
    return {.Name = name, .Kind = TFieldKind::Text, .Tab = tab, .List = list};
}

// A YesNo row records its default state; group stays empty for a check box outside any group box.
constexpr TFieldDef YesNo(std::string_view name, std::string_view tab, bool defaultChecked,
                          std::string_view group = {})
{
    return {.Name = name, .Kind = TFieldKind::YesNo, .Tab = tab, .Group = group, .DefaultChecked = defaultChecked};
}

// An empty entries span, as TimeStampRounding and DiskClusterSize pass with {}, makes
// AcceptsChoiceText take any text for that row.
constexpr TFieldDef Choice(std::string_view name, std::string_view tab, std::string_view defaultText,
                           std::span<const std::string_view> entries, TFieldList list = TFieldList::None)
{
    return {.Name = name,
            .Kind = TFieldKind::Choice,
            .Tab = tab,
            .DefaultText = defaultText,
            .Entries = entries,
            .List = list};
}

// A choice whose entries are all its values: the form can offer it as a pick-only list.
constexpr TFieldDef FixedChoice(std::string_view name, std::string_view tab, std::string_view defaultText,
                                std::span<const std::string_view> entries)
{
    TFieldDef def = Choice(name, tab, defaultText, entries);
    def.FixedList = true;
    return def;
}

// Every version row gets the same two lists: kVersions9x for the first half and kVersionsNt for
// the second.
constexpr TFieldDef Version(std::string_view name, std::string_view tab)
{
    return {.Name = name, .Kind = TFieldKind::VersionPair, .Tab = tab, .Entries = kVersions9x, .Entries2 = kVersionsNt};
}

// removeWhenNone decides whether the picker's none deletes the directive line; in kSetupFields
// only WizardImageBackColor sets it.
constexpr TFieldDef Colour(std::string_view name, std::string_view tab, bool removeWhenNone)
{
    return {.Name = name, .Kind = TFieldKind::Colour, .Tab = tab, .RemoveWhenNone = removeWhenNone};
}

// One row per [Setup] directive, grouped by tab. FindFieldIndex returns the first row with a given
// key, so a key listed twice would make the later row unreachable by name. Choice defaults, such
// as lzma for Compression, are the values at which the directive is removed.
constexpr TFieldDef kSetupFields[] = {
    Text("AppName", tabBasic),
    Text("AppVerName", tabBasic),
    Text("DefaultDirName", tabBasic),
    Text("DefaultGroupName", tabBasic),
    Text("SourceDir", tabBasic),
    Text("OutputBaseFilename", tabBasic),
    Text("OutputDir", tabBasic),
    Text("OutputManifestFile", tabBasic),

    Text("ArchitecturesAllowed", tabInstaller),
    Text("ArchitecturesInstallIn64BitMode", tabInstaller),
    YesNo("UsePreviousAppDir", tabInstaller, true, groupPrevious),
    YesNo("UsePreviousGroup", tabInstaller, true, groupPrevious),
    YesNo("UsePreviousSetupType", tabInstaller, true, groupPrevious),
    YesNo("UsePreviousTasks", tabInstaller, true, groupPrevious),
    YesNo("UsePreviousUserInfo", tabInstaller, true, groupPrevious),
    YesNo("Encryption", tabInstaller, false),
    YesNo("TimeStampsInUTC", tabInstaller, false),
    FixedChoice("LanguageDetectionMethod", tabInstaller, "uilanguage", kLanguageDetection),
    FixedChoice("ShowLanguageDialog", tabInstaller, "yes", kShowLanguageDialog),
    Version("MinVersion", tabInstaller),
    Version("OnlyBelowVersion", tabInstaller),
    FixedChoice("PrivilegesRequired", tabInstaller, "none", kPrivileges),
    Text("Password", tabInstaller),
    Choice("TimeStampRounding", tabInstaller, "0", {}),
    Choice("TouchTime", tabInstaller, "current", kTouchTime),
    Choice("TouchDate", tabInstaller, "current", kTouchDate),

    YesNo("Uninstallable", tabUninstaller, true),
    Text("UninstallDisplayIcon", tabUninstaller, TFieldList::FilesExeOrIco),
    Text("UninstallDisplayName", tabUninstaller),
    Text("UninstallFilesDir", tabUninstaller),
    FixedChoice("UninstallLogMode", tabUninstaller, "append", kUninstallLogMode),
    YesNo("UpdateUninstallLogAppName", tabUninstaller, true),
    YesNo("UninstallRestartComputer", tabUninstaller, false),

    Text("InfoAfterFile", tabInfo),
    Text("InfoBeforeFile", tabInfo),
    Text("LicenseFile", tabInfo),
    Text("VersionInfoCompany", tabInfo),
    Text("VersionInfoDescription", tabInfo),
    Text("VersionInfoTextVersion", tabInfo),
    Text("VersionInfoVersion", tabInfo),
    Text("VersionInfoCopyright", tabInfo),
    Text("AppComments", tabInfo),
    Text("AppContact", tabInfo),
    Text("AppPublisher", tabInfo),
    Text("AppPublisherURL", tabInfo),
    Text("AppReadmeFile", tabInfo, TFieldList::FilesAll),
    Text("AppSupportURL", tabInfo),
    Text("AppUpdatesURL", tabInfo),
    Text("AppVersion", tabInfo),
    Text("AppModifyPath", tabInfo, TFieldList::FilesExe),
    Text("DefaultUserInfoName", tabInfo),
    Text("DefaultUserInfoOrg", tabInfo),
    Text("DefaultUserInfoSerial", tabInfo),

    YesNo("AllowCancelDuringInstall", tabFlags, true),
    YesNo("AllowNoIcons", tabFlags, false),
    YesNo("AllowRootDirectory", tabFlags, false),
    YesNo("AllowUNCPath", tabFlags, true),
    YesNo("AlwaysRestart", tabFlags, false),
    YesNo("AlwaysShowComponentsList", tabFlags, true),
    YesNo("AlwaysShowDirOnReadyPage", tabFlags, false),
    YesNo("AlwaysShowGroupOnReadyPage", tabFlags, false),
    YesNo("AlwaysUsePersonalGroup", tabFlags, false),
    YesNo("AppendDefaultGroupName", tabFlags, true),
    YesNo("AppendDefaultDirName", tabFlags, true),
    YesNo("ChangesAssociations", tabFlags, false),
    YesNo("ChangesEnvironment", tabFlags, false),
    YesNo("CreateAppDir", tabFlags, true),
    YesNo("CreateUninstallRegKey", tabFlags, true),
    YesNo("EnableDirDoesntExistWarning", tabFlags, false),
    YesNo("RestartIfNeededByRun", tabFlags, true),
    FixedChoice("DirExistsWarning", tabFlags, "auto", kDirExistsWarning),

    YesNo("DisableDirPage", tabDialogs, false),
    YesNo("DisableFinishedPage", tabDialogs, false),
    YesNo("DisableProgramGroupPage", tabDialogs, false),
    YesNo("DisableReadyMemo", tabDialogs, false),
    YesNo("DisableReadyPage", tabDialogs, false),
    YesNo("DisableStartupPrompt", tabDialogs, true),
    YesNo("UserInfoPage", tabDialogs, false),

    FixedChoice("Compression", tabDisk, "lzma", kCompression),
    Choice("DiskClusterSize", tabDisk, "0", {}, TFieldList::UpDown),
    FixedChoice("InternalCompressLevel", tabDisk, "normal", kCompressLevel),
    YesNo("MergeDuplicateFiles", tabDisk, false),
    YesNo("SolidCompression", tabDisk, false),
    Text("AppId", tabDisk),
    Text("AppMutex", tabDisk),
    Text("ExtraDiskSpaceRequired", tabDisk),
    YesNo("DiskSpanning", tabDisk, false),
    Text("DiskSliceSize", tabDisk),
    Text("ReserveBytes", tabDisk),
    Text("SlicesPerDisk", tabDisk),

    YesNo("WindowVisible", tabInterface, false),
    Text("AppCopyright", tabInterface),
    Colour("BackColor", tabInterface, false),
    Colour("BackColor2", tabInterface, false),
    YesNo("BackColorDirection", tabInterface, false),
    YesNo("BackSolid", tabInterface, false),
    YesNo("WindowShowCaption", tabInterface, true),
    YesNo("WindowStartMaximized", tabInterface, true),
    YesNo("WindowResizable", tabInterface, true),
    Text("WizardImageFile", tabInterface),
    Colour("WizardImageBackColor", tabInterface, true),
    Text("WizardSmallImageFile", tabInterface),
    YesNo("WizardImageStretch", tabInterface, false),
    Text("SetupIconFile", tabInterface),
    YesNo("FlatComponentsList", tabInterface, true),
    YesNo("ShowComponentSizes", tabInterface, true),
    YesNo("ShowTasksTreeLines", tabInterface, false),
};

// [LangOptions] rows carry an empty Tab; the four font-name rows draw their drop-down from the
// installed fonts.
constexpr TFieldDef kLangOptionsFields[] = {
    Text("LanguageName", {}),
    Text("LanguageID", {}),
    Text("LanguageCodePage", {}),
    Text("DialogFontName", {}, TFieldList::FontNames),
    Text("DialogFontSize", {}),
    Text("WelcomeFontName", {}, TFieldList::FontNames),
    Text("WelcomeFontSize", {}),
    Text("TitleFontName", {}, TFieldList::FontNames),
    Text("TitleFontSize", {}),
    Text("CopyrightFontName", {}, TFieldList::FontNames),
    Text("CopyrightFontSize", {}),
};

// Rows of the program's own section. Tab names the group box, and Caption gives the label shown
// instead of the key. Deploy and RovIdurEdeDeploy keep the default Text kind.
constexpr TFieldDef kPrivateFields[] = {
    {.Name = "Deploy", .Tab = groupDeploy, .Caption = "配置先ディレクトリ"},
    {.Name = "RovIdurEde",
     .Kind = TFieldKind::YesNo,
     .Tab = groupArchive,
     .Caption = "コンパイル終了後にROVIdurEdeツールを起動する"},
    {.Name = "RovIdurEdeDeploy", .Tab = groupArchive, .Caption = "出力ファイル名"},
};

// An entry such as "HH:MM" stands for every text with digits where it has letters.
bool IsPatternEntry(std::string_view entry)
{
    // The comparison is exact and case-sensitive: only these three spellings switch to shape
    // matching, so an entry written as hh:mm would be compared as plain text.
    return entry == "HH:MM" || entry == "HH:MM:SS" || entry == "YYYY-MM-DD";
}

bool MatchesPattern(std::string_view pattern, std::string_view text)
{
    // The lengths must agree first, so 9:30 fails against HH:MM while 09:30 passes.
    if (pattern.size() != text.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A letter in the pattern asks for a digit at that place, and any other pattern character,
        // such as a colon or hyphen, must appear unchanged. Only the shape is compared, not the
        // range of the numbers.
        const bool digitWanted = std::isalpha(static_cast<unsigned char>(pattern[i])) != 0;
        if (digitWanted ? !std::isdigit(static_cast<unsigned char>(text[i])) : pattern[i] != text[i])
            return false;
    }
    return true;
}

} // namespace

std::span<const TFieldDef> SetupFields()
{
    // The span points at the static array and stays valid for the life of the program.
    return kSetupFields;
}

std::span<const TFieldDef> LangOptionsFields()
{
    return kLangOptionsFields;
}

std::span<const TFieldDef> PrivateFields()
{
    return kPrivateFields;
}

// Linear scan in table order; SameName ignores case, and the first matching row wins.
int FindFieldIndex(std::span<const TFieldDef> fields, std::string_view name)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (SameName(fields[i].Name, name))
            return static_cast<int>(i);
    }
    // An unknown key gives -1, which callers must check before indexing a page.
    return -1;
}

bool AcceptsChoiceText(const TFieldDef &field, std::string_view text)
{
    // Empty text stands for the default value and always passes; a row without entries, such as a
    // Text row or TimeStampRounding, takes any text.
    if (text.empty() || field.Entries.empty())
        return true;
    for (const auto entry : field.Entries) {
        // For TouchTime, 12:05 passes through the HH:MM entry and CURRENT passes through current
        // by SameName; 12:5 matches neither and is refused.
        if (IsPatternEntry(entry) ? MatchesPattern(entry, text) : SameName(entry, text))
            return true;
    }
    return false;
}
