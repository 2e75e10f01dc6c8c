#pragma once

#include <string_view>
#include <vector>

#include "synattributes.h"
#include "syntoken.h"

// Highlighter of the script sections (everything outside [Code]). It keeps no state from
// one line to the next. Use: SetLine, then read the current token and call Next until
// AtEol.
class TSynInnoSyn
{
public:
    // Token kinds, numbered as the kind query returns them.
    enum TTokenKind : uint8_t {
        tkComment,
        tkConstant,
        tkIdentifier,
        tkKey,
        tkKeyOrParameter, // only while looking a word up; never returned
        tkNull,
        tkNumber,
        tkParameter,
        tkSection,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown,
        tkDirective,
    };
    static constexpr int KindCount = tkDirective + 1;

    // Attribute indexes, in creation order.
    enum TAttributeIndex : int8_t {
        atComment,
        atIdentifier,
        atInvalid,
        atKey,
        atNumber,
        atSpace,
        atString,
        atConstant,
        atSymbol,
        atParameter,
        atSection,
        atDirective,
    };

    TSynInnoSyn();

    // Starts scanning line at column 0; the current token is then the first one.
    void SetLine(std::string_view line);
    void Next();
    bool AtEol() const { return m_kind == tkNull; }

    std::string_view Token() const { return m_line.substr(m_tokenPos, m_run - m_tokenPos); }
    int TokenPos() const { return static_cast<int>(m_tokenPos); }
    int TokenLength() const { return static_cast<int>(m_run - m_tokenPos); }
    TTokenKind TokenKind() const { return m_kind; }
    // Index into Attributes(), -1 for the null token.
    int TokenAttribute() const { return KindAttribute(m_kind); }

    // Appends the tokens of line, their offsets shifted by offset.
    void ScanLine(std::string_view line, std::vector<TSynToken> &tokens, uint32_t offset = 0);

    TSynAttributes &Attributes() { return m_attributes; }
    const TSynAttributes &Attributes() const { return m_attributes; }

    static int KindAttribute(TTokenKind kind);
    // The attribute that stands for a role.
    static int RoleAttribute(TSynRole role);
    static std::string_view KindName(int kind);
    static TSynAttributes DefaultAttributes();
    // The word kind of a key word (tkKey, tkParameter, tkKeyOrParameter), or -1.
    static int WordKind(std::string_view word);

    static std::string_view LanguageName() { return "Inno Setup Script"; }
    static std::string_view DefaultFilter() { return "Inno Setup Scripts (*.iss)|*.iss"; }
    // Characters of words for the editor's word operations (selection by double-click).
    static bool IsWordChar(char32_t c);

private:
    void ScanConstant();
    void ScanWord();

    std::string_view m_line;
    size_t m_run = 0;
    size_t m_tokenPos = 0;
    size_t m_firstNonBlank = 0;
    TTokenKind m_kind = tkNull;
    TSynAttributes m_attributes;
};
