/*
 * Tokenizes one line of the [Code] part for highlighting by putting a few script-specific tokens
 * on top of a Pascal scanner. SetLine hands the line and the incoming range to m_pascal. Each Next
 * first tries directive lines, {# inline expansions and event-function names, and otherwise lets
 * the Pascal scanner read the next token. Kinds share one numbering, own kinds first and then
 * Pascal kinds offset by PascalKindBase, and one table maps them to attributes. ScanLine emits a
 * line's tokens and returns Range() as it stands after the last one.
 */
#include "isxcodesyn.h"

#include "charclass.h"
#include "wordlist.h"
#include "wordtable.h"

namespace {

constexpr std::string_view EventFunctions =
    "InitializeSetup, DeinitializeSetup, CurStepChanged, NextButtonClick, BackButtonClick, "
    "ShouldSkipPage, CurPageChanged, CheckPassword, NeedRestart, UpdateReadyMemo, "
    "RegisterPreviousData, CheckSerial, InitializeWizard, GetCustomSetupExitCode, "
    "InitializeUninstall, DeinitializeUninstall, CurUninstallStepChanged, UninstallNeedRestart, "
    "CancelButtonClick, Setup_Initialize, Setup_Deinitialize, Setup_Step, "
    "Setup_InitializeWizard, Setup_RegisterPreviousData, Setup_NeedRestart, "
    "Setup_GetCustomExitCode, Setup_CheckPassword, Setup_CheckSerial, Setup_UpdateReadyMemo, "
    "Setup_NextButtonClick, Setup_BackButtonClick, Setup_CancelButtonClick, "
    "Setup_ShouldSkipPage, Setup_CurPageChanged, Uninstall_Initialize, Uninstall_Deinitialize, "
    "Uninstall_Step, Uninstall_NeedRestart";
const TWordTable &Events()
{
    // Only presence matters: each name is stored with value 1, and callers test Find for a
    // non-negative result.
    static const TWordTable table = [] {
        std::vector<TWordTable::TEntry> entries;
        for (auto word : SplitWordList(EventFunctions))
            entries.push_back({word, 1});
        return TWordTable(entries);
    }();
    return table;
}

// Each slot's position must equal its kind value. The nameless slot 3 maps to attribute -1.
constexpr std::string_view KindNames[TSynISXCodeSyn::KindCount] = {
    "inline-expansion", "directive", "event-function", "",
    "assembler", "comment", "compiler-directive", "identifier", "reserved-word", "null",
    "number", "float", "hexadecimal", "space", "string", "character", "symbol", "unknown",
};

} // namespace

TSynISXCodeSyn::TSynISXCodeSyn() : m_attributes(DefaultAttributes())
{
    // Build the word tables now rather than while the first line is drawn.
    Events();
    TPascalScanner::IsReservedWord("");
}

TSynAttributes TSynISXCodeSyn::DefaultAttributes()
{
    // Each entry's position is its attribute index, and the event-function attribute comes last.
    return TSynAttributes({
        {"Assembler"},
        {"Comment", SynRgb(0, 128, 0), clSynNone, fsItalic},
        {"Preprocessor", clSynNone, clSynNone, fsItalic},
        {"Identifier"},
        {"Reserved Word", SynRgb(72, 61, 139), clSynNone, fsBold},
        {"Number"},
        {"Float"},
        {"Hexadecimal", SynRgb(0, 0, 255), clSynNone, fsBold},
        {"Space"},
        {"String", SynRgb(128, 0, 0), clSynNone, fsBold},
        {"Character", SynRgb(0, 0, 255), clSynNone, 0},
        {"Symbol"},
        {"Constant"},
        {"Directive", SynRgb(255, 0, 0), clSynNone, 0},
        {"Event function", clSynNone, clSynNone, fsBold},
    });
}

int TSynISXCodeSyn::KindAttribute(int kind)
{
    static constexpr int8_t map[KindCount] = {
        atConstant, atDirective, atEventFunction, -1,
        // Pascal kinds, in their order.
        atAssembler, atComment, atPreprocessor, atIdentifier, atReservedWord, -1, atNumber, atFloat,
        atHexadecimal, atSpace, atString, atCharacter, atSymbol, atIdentifier,
    };
    // Out-of-range kinds return -1, as do the null kind and the nameless slot.
    return kind >= 0 && kind < KindCount ? map[kind] : -1;
}

int TSynISXCodeSyn::RoleAttribute(TSynRole role)
{
    return SynRoleAttribute(role, {.Comment = atComment,
                                   .Identifier = atIdentifier,
                                   .Keyword = atReservedWord,
                                   .String = atString,
                                   .Whitespace = atSpace,
                                   .Symbol = atSymbol});
}

std::string_view TSynISXCodeSyn::KindName(int kind)
{
    return kind >= 0 && kind < KindCount ? KindNames[kind] : std::string_view();
}

bool TSynISXCodeSyn::IsEventFunction(std::string_view word)
{
    return Events().Find(word) >= 0;
}

void TSynISXCodeSyn::SetLine(std::string_view line, uint8_t range)
{
    m_line = line;
    m_run = 0;
    m_firstNonBlank = 0;
    while (m_firstNonBlank < line.size() && static_cast<unsigned char>(line[m_firstNonBlank]) <= 32)
        ++m_firstNonBlank;
    // range is the state the Pascal scanner starts this line in.
    m_pascal.SetLine(line, range);
    Next();
}

void TSynISXCodeSyn::Next()
{
    m_tokenPos = m_run;
    const size_t size = m_line.size();
    if (m_run >= size) {
        // The end of the line is reported as the Pascal null kind, which maps to attribute -1.
        m_kind = PascalKindBase + TPascalScanner::tkNull;
        return;
    }
    // These rules hold whatever the Pascal state is, so a preprocessor line inside a comment
    // that spans lines is still shown as a directive.
    const char c = m_line[m_run];
    if (c == '#' && m_run == m_firstNonBlank) {
        m_kind = tkDirective;
        m_run = size;
        return;
    }
    if (c == '{' && m_run + 1 < size && m_line[m_run + 1] == '#') {
        m_kind = tkInlineExpansion;
        // The expansion ends at the first closing brace, without nesting, or at the line end when
        // none follows.
        const size_t close = m_line.find('}', m_run + 2);
        m_run = close == std::string_view::npos ? size : close + 1;
        return;
    }
    if (charclass::Is(c, charclass::WordStart)) {
        const size_t end = charclass::RunEnd(m_line, m_run + 1, charclass::Word);
        // An event name takes priority over the Pascal reading of the same word. Any other word
        // falls through and is rescanned by the Pascal scanner from its start.
        if (Events().Find(m_line.substr(m_run, end - m_run)) >= 0) {
            m_kind = tkEventFunction;
            m_run = end;
            return;
        }
    }
    TPascalScanner::TTokenKind kind;
    // Scan is told where to start and returns the end of the token it read. The bytes taken by the
    // rules above never pass through it.
    m_run = m_pascal.Scan(m_run, kind);
    m_kind = static_cast<uint8_t>(PascalKindBase + kind);
}

uint8_t TSynISXCodeSyn::ScanLine(std::string_view line, uint8_t range, std::vector<TSynToken> &tokens,
                                 uint32_t offset)
{
    // Tokens are added after any the vector already holds, the null token is not emitted, and each
    // token is tagged with the Code scheme.
    for (SetLine(line, range); !AtEol(); Next()) {
        tokens.push_back({offset + static_cast<uint32_t>(m_tokenPos), static_cast<uint32_t>(m_run - m_tokenPos),
                          m_kind, static_cast<int8_t>(KindAttribute(m_kind)), TSynScheme::Code});
    }
    return Range();
}
