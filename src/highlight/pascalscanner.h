#pragma once

#include <cstdint>
#include <string_view>

// Pascal tokens for the [Code] highlighter. Comments in braces or in (* *), compiler
// directives ({$ } and (*$ *)) and asm blocks may span lines; their state at the end of a
// line is the Range, which the next line starts from. Strings end with their line.
class TPascalScanner
{
public:
    enum TTokenKind : uint8_t {
        tkAsm,
        tkComment,
        tkCompilerDirective,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkFloat,
        tkHex,
        tkSpace,
        tkString,
        tkChar,
        tkSymbol,
        tkUnknown,
    };
    static constexpr int KindCount = tkUnknown + 1;

    // What is open at the end of a line: the low bits say which comment or directive, the
    // asm bit that an asm block has not yet ended.
    enum TRange : uint8_t {
        rsNone = 0,
        rsBor = 1,           // { comment
        rsAnsi = 2,          // (* comment
        rsDirectiveBor = 3,  // {$ directive
        rsDirectiveAnsi = 4, // (*$ directive
        rsOpenMask = 7,
        rsAsm = 8,
    };

    void SetLine(std::string_view line, uint8_t range)
    {
        m_line = line;
        m_range = range;
    }
    // Scans the token at pos and returns its end; the kind goes to kind. pos must be inside
    // the line.
    size_t Scan(size_t pos, TTokenKind &kind);
    uint8_t Range() const { return m_range; }

    static bool IsReservedWord(std::string_view word);

private:
    size_t ScanOpen(size_t pos, TTokenKind &kind);
    size_t ScanWord(size_t pos, TTokenKind &kind);
    size_t ScanNumber(size_t pos, TTokenKind &kind) const;

    std::string_view m_line;
    uint8_t m_range = rsNone;
};
