/*
 * Splits one line of [Code] into Pascal tokens, one token per Scan call, using the range that
 * SetLine stored. Scan looks at the first character of the token. An opening brace or "(*" sets
 * the low bits of m_range and hands over to ScanOpen, which clears those bits at the closer; if
 * the line has no closer, the bits stay set and the next line starts inside the comment. Words are
 * looked up, ignoring case, in a table built once. "asm" sets the asm bit, and inside an asm block
 * tokens become tkAsm until an "end" clears the bit.
 */
#include "pascalscanner.h"

#include "charclass.h"
#include "wordlist.h"
#include "wordtable.h"

namespace {

// Reserved words, plus the routine directives that are written like them in [Code].
constexpr std::string_view ReservedWords =
    "and, array, as, asm, begin, case, class, const, constructor, destructor, dispinterface, "
    "div, do, downto, else, end, except, exports, file, finalization, finally, for, function, "
    "goto, if, implementation, in, inherited, initialization, inline, interface, is, label, "
    "library, mod, nil, not, object, of, or, out, packed, procedure, program, property, raise, "
    "record, repeat, resourcestring, set, shl, shr, string, then, threadvar, to, try, type, "
    "unit, until, uses, var, while, with, xor, "
    "abstract, cdecl, delayload, external, forward, overload, override, pascal, private, "
    "protected, public, published, register, safecall, stdcall, virtual";

// Find returns -1 for a word that is not in the table, so any positive value means a key word. asm
// and end get values of their own so that ScanWord can open and close asm blocks.
enum : uint8_t { wordReserved = 1, wordAsm = 2, wordEnd = 3 };

const TWordTable &Words()
{
    // Built on first use and shared by every scanner afterwards.
    static const TWordTable table = [] {
        // asm and end go first because ReservedWords also holds both, and the table keeps the
        // first entry of a repeated word. Listed after, they would be plain reserved words and asm
        // blocks would never open.
        std::vector<TWordTable::TEntry> entries{{"asm", wordAsm}, {"end", wordEnd}};
        for (auto word : SplitWordList(ReservedWords))
            entries.push_back({word, wordReserved});
        return TWordTable(entries);
    }();
    return table;
}

} // namespace

bool TPascalScanner::IsReservedWord(std::string_view word)
{
    // wordAsm and wordEnd are positive too, so asm and end count as reserved.
    return Words().Find(word) > 0;
}

size_t TPascalScanner::Scan(size_t pos, TTokenKind &kind)
{
    // A comment or directive left open by the previous line goes on from pos. An opener earlier on
    // this line either closed there or took the rest of the line.
    if (m_range & rsOpenMask)
        return ScanOpen(pos, kind);

    const std::string_view line = m_line;
    const size_t size = line.size();
    const char c = line[pos];
    // '\0' stands in for the end of the line, so every lookahead comparison below fails there.
    const char next = pos + 1 < size ? line[pos + 1] : '\0';
    size_t end = pos + 1;
    switch (c) {
    case '{':
        m_range |= next == '$' ? rsDirectiveBor : rsBor;
        // The search starts after the opener, so "(*)" does not close itself: "*)" is looked for
        // only from the ')' on.
        return ScanOpen(pos + 1, kind);
    case '(':
        if (next == '*') {
            // "(*$" marks a directive, in the same way "{$" does.
            const bool directive = pos + 2 < size && line[pos + 2] == '$';
            m_range |= directive ? rsDirectiveAnsi : rsAnsi;
            return ScanOpen(pos + 2, kind);
        }
        kind = tkSymbol;
        break;
    case '/':
        if (next == '/') {
            kind = tkComment;
            // The rest of the line is the comment. It returns before the asm check, so it stays a
            // comment inside an asm block, and the range is unchanged.
            return size;
        }
        kind = tkSymbol;
        break;
    case '\'':
        kind = tkString;
        end = charclass::QuotedEnd(line, end, '\'');
        break;
    case '#':
        // Character codes: #13, #$0D.
        if (charclass::Is(next, charclass::Digit)) {
            kind = tkChar;
            end = charclass::RunEnd(line, pos + 1, charclass::Digit);
        } else if (next == '$' && pos + 2 < size && charclass::Is(line[pos + 2], charclass::HexDigit)) {
            kind = tkChar;
            end = charclass::RunEnd(line, pos + 2, charclass::HexDigit);
        } else {
            kind = tkUnknown;
        }
        break;
    case '$':
        // "$FF" is hexadecimal; a "$" without a hex digit after it is a one-byte tkUnknown.
        if (charclass::Is(next, charclass::HexDigit)) {
            kind = tkHex;
            end = charclass::RunEnd(line, pos + 1, charclass::HexDigit);
        } else {
            kind = tkUnknown;
        }
        break;
    case ':':
    case '>':
        kind = tkSymbol;
        // ":=" and ">=" are one two-byte symbol.
        if (next == '=')
            ++end;
        break;
    case '<':
        kind = tkSymbol;
        // "<=" and "<>" are one two-byte symbol.
        if (next == '=' || next == '>')
            ++end;
        break;
    case '.':
        kind = tkSymbol;
        // ".." and ".)" are taken as one two-byte symbol.
        if (next == '.' || next == ')')
            ++end;
        break;
    case ')':
    case '[':
    case ']':
    case ';':
    case ',':
    case '+':
    case '-':
    case '*':
    case '=':
    case '^':
    case '@':
        kind = tkSymbol;
        break;
    default: {
        const uint8_t cls = charclass::Table[static_cast<unsigned char>(c)];
        // Blank runs and words return directly, so inside asm they keep their own kinds and do not
        // reach the tkAsm override below.
        if (cls & charclass::Blank) {
            kind = tkSpace;
            return charclass::RunEnd(line, pos + 1, charclass::Blank);
        }
        if (cls & charclass::WordStart)
            return ScanWord(pos, kind);
        if (cls & charclass::Digit)
            end = ScanNumber(pos, kind);
        else {
            kind = tkUnknown;
            end = pos + charclass::CharLength(line, pos);
        }
        break;
    }
    }
    // Inside an asm block, every token that reaches this point is marked as assembler: symbols,
    // strings, numbers, character codes and unknown bytes.
    if (m_range & rsAsm)
        kind = tkAsm;
    return end;
}

// The kind follows from the open bits. With no closer, the token runs to the end of the line and
// the bits stay set for the next line. With a closer, only the open bits are cleared, so an
// enclosing asm block continues.
size_t TPascalScanner::ScanOpen(size_t pos, TTokenKind &kind)
{
    const uint8_t open = m_range & rsOpenMask;
    kind = (open == rsDirectiveBor || open == rsDirectiveAnsi) ? tkCompilerDirective : tkComment;
    const bool brace = open == rsBor || open == rsDirectiveBor;
    // Each kind of comment ends only at its own closer, so "{ (* }" ends at the brace.
    const size_t close = brace ? m_line.find('}', pos) : m_line.find("*)", pos);
    if (close == std::string_view::npos)
        return m_line.size();
    m_range &= static_cast<uint8_t>(~rsOpenMask);
    // Adds the length of the closer, 1 or 2 bytes, so the token ends just past it.
    return close + (brace ? 1 : 2);
}

// Inside an asm block, only "end" (any letter case) is a key word: it leaves the block. Every
// other word, reserved ones included, is tkAsm. Outside a block, "asm" turns the asm bit on.
size_t TPascalScanner::ScanWord(size_t pos, TTokenKind &kind)
{
    const size_t end = charclass::RunEnd(m_line, pos + 1, charclass::Word);
    const int word = Words().Find(m_line.substr(pos, end - pos));
    if (m_range & rsAsm) {
        if (word == wordEnd) {
            m_range &= static_cast<uint8_t>(~rsAsm);
            kind = tkKey;
        } else {
            kind = tkAsm;
        }
        return end;
    }
    if (word == wordAsm)
        m_range |= rsAsm;
    kind = word > 0 ? tkKey : tkIdentifier;
    return end;
}

// Traced: "1..9" gives "1", because line[1] is '.' but line[2] is not a digit. "1.5E-3" reaches
// end 3 after ".5", skips the '-' and takes the digit at 5, giving a float of six bytes. "2e"
// stays the number "2", and the 'e' is left for the next token.
size_t TPascalScanner::ScanNumber(size_t pos, TTokenKind &kind) const
{
    // 12, 1.5, 2e10, 1.5E-3; "1..9" is a range, so a dot needs a digit after it.
    const std::string_view line = m_line;
    size_t end = charclass::RunEnd(line, pos + 1, charclass::Digit);
    kind = tkNumber;
    // The bound end + 1 < size makes sure a digit can follow the dot before it is read.
    if (end + 1 < line.size() && line[end] == '.' && charclass::Is(line[end + 1], charclass::Digit)) {
        kind = tkFloat;
        end = charclass::RunEnd(line, end + 1, charclass::Digit);
    }
    if (end < line.size() && (line[end] == 'e' || line[end] == 'E')) {
        size_t digits = end + 1;
        if (digits < line.size() && (line[digits] == '+' || line[digits] == '-'))
            ++digits;
        // An exponent counts only with at least one digit; otherwise the number ends before the
        // 'e'.
        if (digits < line.size() && charclass::Is(line[digits], charclass::Digit)) {
            kind = tkFloat;
            end = charclass::RunEnd(line, digits, charclass::Digit);
        }
    }
    return end;
}
