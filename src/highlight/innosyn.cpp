/*
 * Tokenizes an Inno Setup script one line at a time for highlighting, carrying nothing across
 * lines. SetLine records the line and its first non-blank byte. Each Next scans one token from
 * m_run into m_tokenPos and m_kind, and the null kind marks the end. The first byte picks the
 * token, with the shared byte table deciding blanks, words and numbers. Words are looked up in one
 * lazily built table whose values are token kinds, and each kind maps to an attribute index;
 * ScanLine drives the loop and emits the tokens with shifted offsets.
 */
#include "innosyn.h"

#include "charclass.h"
#include "wordlist.h"
#include "wordtable.h"

namespace {

// [Setup] directives, parameter names of the entry sections and the keys of the private
// section.
constexpr std::string_view KeyWords =
    "AdminPrivilegesRequired, AfterInstall, AllowCancelDuringInstall, AllowNoIcons, "
    "AllowRootDirectory, AllowUNCPath, AlwaysRestart, AlwaysShowComponentsList, "
    "AlwaysShowDirOnReadyPage, AlwaysShowGroupOnReadyPage, AlwaysUsePersonalGroup, AppComments, "
    "AppContact, AppCopyright, AppendDefaultDirName, AppendDefaultGroupName, AppId, "
    "AppModifyPath, AppMutex, AppName, AppPublisher, AppPublisherURL, AppReadmeFile, "
    "AppSupportURL, AppUpdatesURL, AppVerName, AppVersion, ArchitecturesAllowed, "
    "ArchitecturesInstallIn64BitMode, Attribs, BackColor, BackColor2, BackColorDirection, "
    "BackSolid, BeforeInstall, ChangesAssociations, ChangesEnvironment, Check, CodeFile, "
    "Comment, Components, Compression, CopyMode, CreateAppDir, CreateUninstallRegKey, "
    "DefaultDirName, DefaultGroupName, DefaultUserInfoName, DefaultUserInfoOrg, "
    "DefaultUserInfoSerial, Description, DestDir, DestName, DirExistsWarning, DisableDirPage, "
    "DisableFinishedPage, DisableProgramGroupPage, DisableReadyMemo, DisableReadyPage, "
    "DisableStartupPrompt, DiskClusterSize, DiskSliceSize, DiskSpaceMBLabel, DiskSpanning, "
    "DontMergeDuplicateFiles, EnableDirDoesntExistWarning, Encryption, Excludes, "
    "ExtraDiskSpaceRequired, Filename, Flags, FlatComponentsList, FontInstall, "
    "GroupDescription, HotKey, IconFilename, IconIndex, InfoAfterFile, InfoBeforeFile, "
    "InternalCompressLevel, Key, LanguageDetectionMethod, Languages, LicenseFile, "
    "MergeDuplicateFiles, MessagesFile, MinVersion, Name, OnlyBelowVersion, OutputBaseFilename, "
    "OutputManifestFile, OutputDir, Parameters, Password, Permissions, PrivilegesRequired, "
    "ReserveBytes, RestartIfNeededByRun, Root, RunOnceId, Section, SetupIconFile, "
    "ShowComponentSizes, ShowLanguageDialog, ShowTasksTreeLines, SlicesPerDisk, "
    "SolidCompression, Source, SourceDir, StatusMsg, Subkey, Tasks, TimeStampRounding, "
    "TimeStampsInUTC, TouchDate, TouchTime, Type, Types, UninstallDisplayIcon, "
    "UninstallDisplayName, UninstallFilesDir, UninstallIconFile, UninstallLogMode, "
    "UninstallRestartComputer, UninstallStyle, Uninstallable, UpdateUninstallLogAppName, "
    "UsePreviousAppDir, UsePreviousGroup, UsePreviousTasks, UsePreviousSetupType, "
    "UsePreviousUserInfo, UserInfoPage, UseSetupLdr, ValueData, ValueName, ValueType, "
    "VersionInfoVersion, VersionInfoCompany, VersionInfoCopyright, VersionInfoDescription, "
    "VersionInfoTextVersion, WindowResizable, WindowShowCaption, WindowStartMaximized, "
    "WindowVisible, WizardImageBackColor, WizardImageFile, WizardImageStretch, "
    "WizardSmallImageBackColor, WizardSmallImageFile, WizardStyle, WorkingDir, "
    "RovIdurEdeDeploy, RovIdurEde, Deploy";

// Flag and value words of the entry sections' parameters.
constexpr std::string_view ParameterWords =
    "HKCC, HKCR, HKCU, HKLM, HKU, alwaysoverwrite, alwaysskipifsameorolder, append, binary, "
    "classic, closeonexit, comparetimestamp, confirmoverwrite, createkeyifdoesntexist, "
    "createonlyiffileexists, createvalueifdoesntexist, deleteafterinstall, deletekey, "
    "deletevalue, dirifempty, dontcloseonexit, dontcopy, dontcreatekey, "
    "disablenouninstallwarning, dword, exclusive, expandsz, external, files, filesandordirs, "
    "fixed, fontisnttruetype, ignoreversion, iscustom, isreadme, modern, multisz, new, noerror, "
    "none, normal, nowait, onlyifdestfileexists, onlyifdoesntexist, onlyifnewer, overwrite, "
    "overwritereadonly, postinstall, preservestringtype, promptifolder, regserver, regtypelib, "
    "restart, restartreplace, runhidden, runmaximized, runminimized, sharedfile, shellexec, "
    "showcheckbox, skipifnotsilent, skipifsilent, silent, skipifdoesntexist, "
    "skipifsourcedoesntexist, sortfilesbyextension, unchecked, uninsalwaysuninstall, "
    "uninsclearvalue, uninsdeleteentry, uninsdeletekey, uninsdeletekeyifempty, "
    "uninsdeletesection, uninsdeletesectionifempty, uninsdeletevalue, uninsneveruninstall, "
    "useapppaths, verysilent, waituntilidle";

// "string" is a parameter name (ValueType: string) and a value word: which one depends on
// whether a colon follows.
constexpr std::string_view KeyOrParameterWords = "string";

const TWordTable &Words()
{
    // Built once, on the first call. Each word's value is its TTokenKind number, so ScanWord can
    // cast a hit straight back to a kind.
    static const TWordTable table = [] {
        std::vector<TWordTable::TEntry> entries;
        for (auto word : SplitWordList(KeyWords))
            entries.push_back({word, TSynInnoSyn::tkKey});
        for (auto word : SplitWordList(ParameterWords))
            entries.push_back({word, TSynInnoSyn::tkParameter});
        for (auto word : SplitWordList(KeyOrParameterWords))
            entries.push_back({word, TSynInnoSyn::tkKeyOrParameter});
        return TWordTable(entries);
    }();
    return table;
}

// Indexed by TTokenKind, so the order must follow the enum.
constexpr std::string_view KindNames[TSynInnoSyn::KindCount] = {
    "comment", "constant", "identifier", "key",    "key-or-parameter", "null",   "number",
    "parameter", "section", "space",     "string", "symbol",           "unknown", "directive",
};

} // namespace

TSynInnoSyn::TSynInnoSyn() : m_attributes(DefaultAttributes())
{
    Words(); // build the table now rather than while the first line is drawn
}

TSynAttributes TSynInnoSyn::DefaultAttributes()
{
    // Each entry's position is its attribute index, the value KindAttribute hands out, so the
    // entries must stay in TAttributeIndex order.
    return TSynAttributes({
        {"Comment", SynRgb(0, 128, 0), clSynNone, 0},
        {"Identifier"},
        {"Illegal Char"},
        {"Reserved Word", SynRgb(72, 61, 139), clSynNone, fsBold},
        {"Number", SynRgb(128, 0, 0), clSynNone, 0},
        {"Space"},
        {"String", SynRgb(128, 0, 0), clSynNone, fsBold},
        {"Constant"},
        {"Symbol"},
        {"Preprocessor", SynRgb(128, 128, 0), clSynNone, fsBold},
        {"Section", clSynNone, clSynNone, fsBold},
        {"Directive", SynRgb(255, 0, 0), clSynNone, 0},
    });
}

int TSynInnoSyn::KindAttribute(TTokenKind kind)
{
    // Indexed without a range check, so kind must be below KindCount. The null kind gets -1, the
    // key-or-parameter kind falls back to the key attribute, and unknown tokens are drawn as
    // identifiers.
    static constexpr int8_t map[KindCount] = {
        atComment, atConstant, atIdentifier, atKey,    atKey,    -1,           atNumber,
        atParameter, atSection, atSpace,     atString, atSymbol, atIdentifier, atDirective,
    };
    return map[kind];
}

int TSynInnoSyn::RoleAttribute(TSynRole role)
{
    return SynRoleAttribute(role, {.Comment = atComment,
                                   .Identifier = atIdentifier,
                                   .Keyword = atKey,
                                   .String = atString,
                                   .Whitespace = atSpace,
                                   .Symbol = atSymbol});
}

std::string_view TSynInnoSyn::KindName(int kind)
{
    // Any kind outside 0 .. KindCount-1 yields an empty view.
    return kind >= 0 && kind < KindCount ? KindNames[kind] : std::string_view();
}

int TSynInnoSyn::WordKind(std::string_view word)
{
    return Words().Find(word);
}

bool TSynInnoSyn::IsWordChar(char32_t c)
{
    // Besides ASCII letters, digits and underscore, the Latin-1 letters from 192 to 255 count. The
    // multiplication sign (215) and the division sign (247) are left out.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'
           || (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || (c >= 248 && c <= 255);
}

void TSynInnoSyn::SetLine(std::string_view line)
{
    m_line = line;
    m_run = 0;
    m_firstNonBlank = 0;
    // Every byte up to 32, control bytes included, counts as blank here. This position lets ';'
    // and '#' open a comment or directive only as the first non-blank character.
    while (m_firstNonBlank < line.size() && static_cast<unsigned char>(line[m_firstNonBlank]) <= 32)
        ++m_firstNonBlank;
    // The first token is scanned at once, so the current token is valid right after SetLine.
    Next();
}

void TSynInnoSyn::Next()
{
    // Each token starts where the previous one ended, so the tokens cover the line without gaps.
    m_tokenPos = m_run;
    const size_t size = m_line.size();
    // Every call at the end keeps returning the null kind that AtEol tests.
    if (m_run >= size) {
        m_kind = tkNull;
        return;
    }
    const char c = m_line[m_run];
    switch (c) {
    case '\r':
        m_kind = tkSpace;
        // A CR LF pair is one space token of two bytes, and a lone CR is one byte.
        m_run += (m_run + 1 < size && m_line[m_run + 1] == '\n') ? 2 : 1;
        return;
    case '\n':
        m_kind = tkSpace;
        ++m_run;
        return;
    case '"': {
        // Doubled quotes stay inside the string; a missing closing quote ends it at the end
        // of the line.
        m_kind = tkString;
        // Example: `"a""b" x` gives one string token of six bytes.
        m_run = charclass::QuotedEnd(m_line, m_run + 1, '"');
        return;
    }
    case '{':
        // A doubled brace is an escaped brace: a two-byte unknown token, not a constant.
        if (m_run + 1 < size && m_line[m_run + 1] == '{') {
            m_kind = tkUnknown;
            m_run += 2;
        } else {
            ScanConstant();
        }
        return;
    case '[':
        // Only a bracket in column 0 opens a section, and an indented one is an unknown byte. The
        // section runs through the first closing bracket, or to the line end when there is none.
        if (m_run == 0) {
            m_kind = tkSection;
            const size_t close = m_line.find(']', 1);
            m_run = close == std::string_view::npos ? size : close + 1;
        } else {
            m_kind = tkUnknown;
            ++m_run;
        }
        return;
    case ';':
        // A semicolon later in the line is an unknown byte, so text after a value is not a
        // comment.
        if (m_run == m_firstNonBlank) {
            m_kind = tkComment;
            m_run = size;
        } else {
            m_kind = tkUnknown;
            ++m_run;
        }
        return;
    case '#':
        if (m_run == m_firstNonBlank) {
            m_kind = tkDirective;
            m_run = size;
        } else {
            m_kind = tkSymbol;
            ++m_run;
        }
        return;
    case '(':
    case ')':
    case ',':
    case ':':
        m_kind = tkSymbol;
        ++m_run;
        return;
    case '=':
        // A directive's value is drawn as one string.
        m_kind = tkString;
        // The token includes the '=' itself, so in "AppName=My App" everything from '=' on is one
        // string.
        m_run = size;
        return;
    default:
        break;
    }
    const uint8_t cls = charclass::Table[static_cast<unsigned char>(c)];
    if (cls & charclass::Blank) {
        m_kind = tkSpace;
        ++m_run;
        // The Blank class also covers CR and LF, so they are left out of the run and get their own
        // tokens above.
        while (m_run < size && charclass::Is(m_line[m_run], charclass::Blank) && m_line[m_run] != '\r'
               && m_line[m_run] != '\n')
            ++m_run;
    } else if (cls & charclass::WordStart) {
        ScanWord();
    } else if (cls & charclass::Digit) {
        m_kind = tkNumber;
        // Only decimal digits count. "1.5" becomes a number, an unknown '.' and a number, and
        // "12ab" becomes a number followed by a word.
        m_run = charclass::RunEnd(m_line, m_run + 1, charclass::Digit);
    } else {
        // Other punctuation, a stray NUL byte and non-ASCII text: one character each.
        m_kind = tkUnknown;
        // A well-formed multi-byte UTF-8 character stays whole, so a non-ASCII letter is one
        // token, not one per byte.
        m_run += charclass::CharLength(m_line, m_run);
    }
}

void TSynInnoSyn::ScanWord()
{
    // The first byte is already known to start a word. The run takes letters, digits and
    // underscores, so "AppName2" is looked up whole.
    const size_t end = charclass::RunEnd(m_line, m_run + 1, charclass::Word);
    const int kind = Words().Find(m_line.substr(m_run, end - m_run));
    m_run = end;
    if (kind < 0) {
        m_kind = tkIdentifier;
    } else if (kind == tkKeyOrParameter) {
        size_t pos = end;
        // Only spaces and tabs may stand before the colon. "string: x" makes a key, while in
        // "ValueType: string" the second word is a parameter.
        while (pos < m_line.size() && (m_line[pos] == ' ' || m_line[pos] == '\t'))
            ++pos;
        m_kind = pos < m_line.size() && m_line[pos] == ':' ? tkKey : tkParameter;
    } else {
        m_kind = static_cast<TTokenKind>(kind);
    }
}

void TSynInnoSyn::ScanConstant()
{
    // Braces nest, so {code:Dir|{app}} is one constant; "{{" inside is an escaped brace and
    // does not open a level. An unclosed constant ends with the line.
    m_kind = tkConstant;
    const size_t size = m_line.size();
    // Example: {code:Dir|{app}} reaches depth 2 at the inner brace and drops back to 1 at its
    // close. It ends after the final brace, 16 bytes.
    size_t pos = m_run + 1;
    int depth = 1;
    while (pos < size) {
        const char c = m_line[pos];
        if (c == '{') {
            // Only an opening pair is skipped; a doubled closing brace still closes levels one at
            // a time.
            if (pos + 1 < size && m_line[pos + 1] == '{') {
                pos += 2;
                continue;
            }
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                m_run = pos + 1;
                return;
            }
        }
        ++pos;
    }
    m_run = size;
}

void TSynInnoSyn::ScanLine(std::string_view line, std::vector<TSynToken> &tokens, uint32_t offset)
{
    // Tokens are added after whatever the vector already holds. The null token that ends the loop
    // is not emitted, so an empty line adds nothing. Each entry holds the shifted start, the
    // length, the kind, its attribute and the Script scheme.
    for (SetLine(line); !AtEol(); Next()) {
        tokens.push_back({offset + static_cast<uint32_t>(m_tokenPos), static_cast<uint32_t>(m_run - m_tokenPos),
                          m_kind, static_cast<int8_t>(KindAttribute(m_kind)), TSynScheme::Script});
    }
}
