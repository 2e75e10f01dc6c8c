#pragma once

#include <string_view>
#include <vector>

#include "pascalscanner.h"
#include "synattributes.h"
#include "syntoken.h"

// Highlighter of the [Code] section: Pascal tokens, plus preprocessor lines, inline
// preprocessor expansions ({#...}) and the names of the installer's event functions. Its
// own rules are tried first at every token; the Pascal rules take what they leave. The
// Pascal state (open comments, directives and asm blocks) carries from line to line.
class TSynISXCodeSyn
{
public:
    // Own kinds; the Pascal kinds follow at PascalKindBase + TPascalScanner::TTokenKind.
    enum TTokenKind : uint8_t { tkInlineExpansion = 0, tkDirective = 1, tkEventFunction = 2 };
    static constexpr int PascalKindBase = 4;
    static constexpr int KindCount = PascalKindBase + TPascalScanner::KindCount;

    // Attribute indexes, in creation order: the Pascal ones, then the three added here.
    enum TAttributeIndex : int8_t {
        atAssembler,
        atComment,
        atPreprocessor,
        atIdentifier,
        atReservedWord,
        atNumber,
        atFloat,
        atHexadecimal,
        atSpace,
        atString,
        atCharacter,
        atSymbol,
        atConstant,
        atDirective,
        atEventFunction,
    };

    TSynISXCodeSyn();

    // Starts scanning line at column 0 with the Pascal state left by the previous line.
    void SetLine(std::string_view line, uint8_t range = TPascalScanner::rsNone);
    void Next();
    bool AtEol() const { return m_kind == PascalKindBase + TPascalScanner::tkNull; }
    // The Pascal state after the tokens read so far; after the last token, the state to hand
    // to the next line.
    uint8_t Range() const { return m_pascal.Range(); }

    std::string_view Token() const { return m_line.substr(m_tokenPos, m_run - m_tokenPos); }
    int TokenPos() const { return static_cast<int>(m_tokenPos); }
    int TokenLength() const { return static_cast<int>(m_run - m_tokenPos); }
    int TokenKind() const { return m_kind; }
    int TokenAttribute() const { return KindAttribute(m_kind); }

    // Appends the tokens of line, their offsets shifted by offset; returns the state at the
    // end of the line.
    uint8_t ScanLine(std::string_view line, uint8_t range, std::vector<TSynToken> &tokens, uint32_t offset = 0);

    TSynAttributes &Attributes() { return m_attributes; }
    const TSynAttributes &Attributes() const { return m_attributes; }

    static int KindAttribute(int kind);
    // The attribute that stands for a role.
    static int RoleAttribute(TSynRole role);
    static std::string_view KindName(int kind);
    static TSynAttributes DefaultAttributes();
    static bool IsEventFunction(std::string_view word);

private:
    std::string_view m_line;
    size_t m_run = 0;
    size_t m_tokenPos = 0;
    size_t m_firstNonBlank = 0;
    uint8_t m_kind = PascalKindBase + TPascalScanner::tkNull;
    TPascalScanner m_pascal;
    TSynAttributes m_attributes;
};
