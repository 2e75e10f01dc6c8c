/*
 * Computes code-completion data for script text from the text alone, working in UTF-8 byte
 * offsets. Identifiers are found by decoding characters forward and backward. The parameter hint
 * comes from walking left from the caret to the enclosing call. Member lists come from resolving
 * the expression before "." through the declared variables and the class table's parent chain.
 * Routines are looked up in the script's own list before the support table. Nothing is cached, so
 * each call reparses the text it is given.
 */
#include "codecompletion.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "scriptstrings.h"

namespace {

// Sets length to the byte count of the character at pos. A stray continuation byte or a truncated
// or broken sequence gives U+FFFD with length 1, so callers step one byte and still see an
// identifier character.
char32_t DecodeAt(std::string_view text, size_t pos, size_t &length)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    length = 1;
    if (lead < 0x80)
        return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || pos + static_cast<size_t>(extra) >= text.size())
        return 0xFFFD; // a stray byte still belongs to a (broken) non-ASCII character
    // The lead byte keeps 5, 4 or 3 payload bits; "é" is C3 A9, so (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    length = static_cast<size_t>(extra) + 1;
    return c;
}

// The character that ends at pos, and where it starts.
char32_t DecodeBefore(std::string_view text, size_t pos, size_t &start)
{
    // Precondition pos > 0. The loop backs over at most three continuation bytes, enough to reach
    // the lead of a four-byte character.
    start = pos - 1;
    while (start > 0 && pos - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    size_t length = 0;
    const char32_t c = DecodeAt(text, start, length);
    // When the character found does not end exactly at pos, the byte before pos stands alone as a
    // broken character.
    if (start + length != pos) {
        start = pos - 1;
        return 0xFFFD;
    }
    return c;
}

bool IdentifierBefore(std::string_view text, size_t pos, size_t &start)
{
    return IsCodeIdentifierChar(DecodeBefore(text, pos, start));
}

// Returns end itself when the character before end is not an identifier character.
size_t IdentifierStart(std::string_view text, size_t end)
{
    size_t start = end;
    size_t previous = 0;
    while (start > 0 && IdentifierBefore(text, start, previous))
        start = previous;
    return start;
}

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// Blanks, tabs and full-width blanks (U+3000) removed.
std::string RemoveAllBlanks(std::string_view line)
{
    std::string result;
    result.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        if (IsBlankByte(line[i]))
            continue;
        if (line.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 2;
            continue;
        }
        result += line[i];
    }
    return result;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view SkipAllBlanks(std::string_view line)
{
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlankByte(line[i]))
            ++i;
        else if (line.compare(i, 3, "\xE3\x80\x80") == 0)
            i += 3;
        else
            break;
    }
    return line.substr(i);
}

// Only the text side is lowered before the first-byte test, so word must be lower-case ASCII. A
// match anywhere counts ("invariant" contains "var"), which makes this only a cheap filter.
bool ContainsNoCase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (LowerAscii(text[i]) == word[0] && StartsWithNoCase(text.substr(i), word))
            return true;
    }
    return false;
}

// A line that ends a var block: blanks removed, it begins with begin, procedure or function.
bool EndsVarBlock(std::string_view line)
{
    // Blanks inside the keyword are removed too ("be gin"), as the rule says; they are rare
    // enough that only lines starting with b, p or f pay for the copy.
    const auto rest = SkipAllBlanks(line);
    if (rest.empty())
        return false;
    const char first = LowerAscii(rest.front());
    if (first != 'b' && first != 'p' && first != 'f')
        return false;
    // Only the first 40 bytes are stripped. This keeps the copy short, and it still finds
    // "procedure" (9 bytes) with up to 31 blank bytes spread through it.
    const std::string stripped = RemoveAllBlanks(rest.substr(0, 40));
    return StartsWithNoCase(stripped, "begin") || StartsWithNoCase(stripped, "procedure") ||
           StartsWithNoCase(stripped, "function");
}

// "a, b: Integer;" is stripped to "a,b:Integer;", which gives two items, a and b, each of type
// Integer. Blanks inside a type vanish too, so "array of Integer" becomes "arrayofInteger".
void AddDeclaration(std::string_view line, std::vector<THojyuuItem> &items)
{
    const std::string stripped = RemoveAllBlanks(line);
    const size_t colon = stripped.find(':');
    if (stripped.empty() || colon == std::string::npos)
        return;
    const size_t semicolon = stripped.rfind(';');
    // With no ";", or only one before the colon, the type runs to the end of the line.
    const size_t typeEnd = semicolon == std::string::npos || semicolon < colon ? stripped.size() : semicolon;
    const std::string type = stripped.substr(colon + 1, typeEnd - colon - 1);
    std::string_view names = std::string_view(stripped).substr(0, colon);
    while (true) {
        const size_t comma = names.find(',');
        const auto name = names.substr(0, comma);
        // Empty names from ",," or a trailing comma are dropped.
        if (!name.empty())
            items.push_back({type, std::string(name)});
        if (comma == std::string_view::npos)
            break;
        names.remove_prefix(comma + 1);
    }
}

std::string LowerName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

// The class itself is tried before its ancestors, and within one class the table is scanned from
// its end, so the last record of a name wins.
const TINOCodeItemCLS *FindMember(std::string_view name, const std::vector<std::string> &chain,
                                  const std::vector<TINOCodeItemCLS> &classes)
{
    for (const std::string &className : chain) {
        for (auto member = classes.rbegin(); member != classes.rend(); ++member) {
            if (SameName(member->ClassName, className) && SameName(member->Name, name))
                return &*member;
        }
    }
    return nullptr;
}

// "Items[0]" gives "Items", and "A[1][2]" gives "A[2]". An unclosed "[" drops everything after it.
std::string RemoveFirstIndex(std::string_view part)
{
    std::string result(part);
    const size_t open = result.find('[');
    if (open == std::string::npos)
        return result;
    const size_t close = result.find(']', open);
    result.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    return result;
}

} // namespace

bool IsCodeIdentifierChar(char32_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return c != 0xD7 && c != 0xF7;
}

// In "Foo(bar)", offset 5 gives Start 4, End 7 ("bar"). Offset 3, on the "(", gives 0 and 3,
// because a word that ends at offset counts.
TCodeWord CodeWordAt(std::string_view line, size_t offset)
{
    offset = std::min(offset, line.size());
    size_t end = offset;
    while (end < line.size()) {
        size_t length = 0;
        if (!IsCodeIdentifierChar(DecodeAt(line, end, length)))
            break;
        end += length;
    }
    return {IdentifierStart(line, offset), end};
}

const TINOCodeItem *FindCodeRoutine(std::string_view name, const std::vector<TINOCodeItem> &support,
                                    const TCodeItemList &own, int ignoredLine)
{
    if (name.empty())
        return nullptr;
    // The first match in list order wins; the support table is searched only when no own routine
    // matches.
    for (const auto &item : own) {
        if (item->Line != ignoredLine && SameName(item->Name, name))
            return item.get();
    }
    for (const auto &item : support) {
        if (SameName(item.Name, name))
            return &item;
    }
    return nullptr;
}

// Parentheses and commas inside string literals or comments count like any others.
TParamHint FindParamHint(std::string_view text, size_t caret, const std::vector<TINOCodeItem> &support,
                         const TCodeItemList &own, int caretLine)
{
    size_t pos = std::min(caret, text.size());
    int commas = 0;
    while (pos > 0) {
        const char c = text[pos - 1];
        if (c == ',') {
            ++commas;
            --pos;
        } else if (c == ')') {
            // The first character read is the ")" itself, so depth becomes 1 and drops to 0 at its
            // matching "(". pos is then left on that "(", and the outer loop goes on with the
            // character before it.
            int depth = 0;
            while (pos > 0) {
                const char inner = text[--pos];
                if (inner == ')')
                    ++depth;
                else if (inner == '(' && --depth == 0)
                    break;
            }
            // A ")" without a partner runs pos to 0 with depth still above zero, and the result is
            // no hint.
            if (depth != 0)
                break; // unbalanced to the start of the text
        } else if (c == '(') {
            const size_t open = pos - 1;
            size_t nameEnd = open;
            size_t previous = 0;
            // Every non-identifier character between the name and "(" is skipped, so "Foo (a"
            // finds Foo.
            while (nameEnd > 0 && !IdentifierBefore(text, nameEnd, previous))
                nameEnd = previous;
            const size_t nameStart = IdentifierStart(text, nameEnd);
            // In "MsgBox(IntToStr(a), b" with the caret at the end, the comma counts 1, "(a)" is
            // jumped over, and IntToStr is passed as ordinary text. The unclosed "(" at byte 6
            // then names MsgBox, so the result is ParamIndex 1, OpenParen 6.
            if (const auto *routine =
                    FindCodeRoutine(text.substr(nameStart, nameEnd - nameStart), support, own, caretLine))
                return {routine, commas, open};
            // An unknown call: the enclosing one counts only the commas of its own list.
            commas = 0;
            pos = open;
        } else {
            --pos;
        }
    }
    return {};
}

std::string ParamHintText(const TINOCodeItem &routine)
{
    std::string text;
    for (size_t i = 0; i < routine.Params.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += routine.Params[i];
    }
    return text;
}

TByteRange ParamHintRange(const TINOCodeItem &routine, int index)
{
    size_t start = 0;
    for (size_t i = 0; i < routine.Params.size(); ++i) {
        if (static_cast<int>(i) == index)
            return {start, start + routine.Params[i].size()};
        // The 2 bytes are the ", " that ParamHintText puts between parameters. For "a: Integer"
        // (10 bytes) and "b: String" (9 bytes), index 1 gives 12 to 21.
        start += routine.Params[i].size() + 2;
    }
    // An index below zero or past the last parameter gives the empty range 0 to 0.
    return {};
}

std::string RoutineHintText(const TINOCodeItem &routine)
{
    // This text joins parameters with "; ", so ParamHintRange offsets do not apply to it.
    std::string text = routine.IsFunction ? "func " : "proc ";
    text += routine.Name;
    text += ": (";
    for (size_t i = 0; i < routine.Params.size(); ++i) {
        if (i > 0)
            text += "; ";
        text += routine.Params[i];
    }
    text += ")";
    if (routine.IsFunction)
        text += ": " + routine.ResultType;
    return text;
}

std::vector<THojyuuItem> ListCodeVariables(std::string_view text)
{
    std::vector<THojyuuItem> items;
    bool inBlock = false;
    while (!text.empty()) {
        const size_t lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        // CRLF text is read line by line like LF text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // The end test comes first, so a "begin" line closes the block without being read as a
        // declaration. The same line may then open a new block if it starts with var.
        if (inBlock && EndsVarBlock(line))
            inBlock = false;
        if (!inBlock) {
            if (!ContainsNoCase(line, "var"))
                continue;
            const auto rest = SkipAllBlanks(line);
            if (!StartsWithNoCase(rest, "var"))
                continue;
            // after is what follows the three letters "var". Requiring a blank next keeps
            // identifiers such as "variable" from opening a block.
            const auto after = rest.substr(3);
            const std::string stripped = RemoveAllBlanks(after);
            // after is non-empty whenever stripped is, so the front() and substr calls below have
            // something to read.
            if (stripped.empty()) {
                inBlock = true;
            } else if (IsBlankByte(after.front()) || after.substr(0, 3) == "\xE3\x80\x80") {
                // "var L: TStringList;" opens the block with its first declaration.
                inBlock = true;
                AddDeclaration(after, items);
            }
            continue;
        }
        // Lines inside a block without a colon, such as comments or blank lines, add nothing.
        AddDeclaration(line, items);
    }
    return items;
}

// The byte at column - 1 is taken as the dot without a check.
std::vector<std::string> MemberExpression(std::string_view line, size_t column)
{
    column = std::min(column, line.size());
    if (column == 0)
        return {};
    const size_t dot = column - 1; // the "." just typed
    // The expression starts after the last tab, blank, "}", "(", ",", ";", ":" or "=". In "  x :=
    // L.Items[0]." with column 18, that is byte 7, which gives the parts L and Items.
    const size_t stop = line.substr(0, dot).find_last_of("\t }(,;:=");
    const size_t start = stop == std::string_view::npos ? 0 : stop + 1;
    std::string_view expression = line.substr(start, dot - start);
    std::vector<std::string> parts;
    while (true) {
        const size_t period = expression.find('.');
        parts.push_back(RemoveFirstIndex(expression.substr(0, period)));
        if (period == std::string_view::npos)
            break;
        expression.remove_prefix(period + 1);
    }
    return parts;
}

std::vector<std::string> ClassChain(std::string_view className, const std::vector<TINOCodeItemCLS> &classes)
{
    struct TClassInfo
    {
        const std::string *Name;
        const std::string *Parent;
    };
    // try_emplace keeps the first record of each lower-cased class name. The stored pointers point
    // into classes and are used only within this call.
    std::unordered_map<std::string, TClassInfo> declared;
    for (const auto &member : classes)
        declared.try_emplace(LowerName(member.ClassName), TClassInfo{&member.ClassName, &member.ParentClassName});

    std::vector<std::string> chain;
    std::unordered_set<std::string> seen;
    std::string current = LowerName(className);
    // The walk stops at an empty parent name, at a class the table lacks, or at a class met
    // before. A class A with parent B, where B's parent is A, gives A, B.
    while (!current.empty() && seen.insert(current).second) {
        const auto found = declared.find(current);
        if (found == declared.end())
            break;
        chain.push_back(*found->second.Name);
        current = LowerName(*found->second.Parent);
    }
    return chain;
}

std::vector<TMemberEntry> ListMembers(std::string_view text, std::string_view line, size_t column,
                                      const std::vector<TINOCodeItemCLS> &classes, bool withParams)
{
    const auto parts = MemberExpression(line, column);
    if (parts.empty() || parts.front().empty())
        return {};

    // When no declared variable has that name, the first part itself is tried as a class name.
    std::string type = parts.front();
    for (const auto &variable : ListCodeVariables(text)) {
        if (SameName(variable.Name, parts.front())) {
            type = variable.Type;
            break;
        }
    }
    auto chain = ClassChain(type, classes);
    for (size_t i = 1; i < parts.size() && !chain.empty(); ++i) {
        // An empty part, as after "..", stops the walk and lists the class reached so far.
        if (parts[i].empty())
            break;
        const auto *member = FindMember(parts[i], chain, classes);
        // Only members with a result type lead further. A procedure or an unknown member yields no
        // entries.
        if (!member || !member->IsFunction)
            return {};
        chain = ClassChain(member->ResultType, classes);
    }
    if (chain.empty())
        return {};

    std::unordered_set<std::string> inChain;
    for (const auto &name : chain)
        inChain.insert(LowerName(name));
    std::vector<TMemberEntry> entries;
    std::unordered_set<std::string> offered;
    for (auto member = classes.rbegin(); member != classes.rend(); ++member) {
        // A class header's own record (no member name) only links the class to its parent.
        if (member->Name.empty() || !inChain.count(LowerName(member->ClassName)) ||
            !offered.insert(LowerName(member->Name)).second)
            continue;
        TMemberEntry entry;
        entry.Kind = member->IsProperty ? TMemberKind::Property
                     : member->IsFunction          ? TMemberKind::Function
                                                   : TMemberKind::Procedure;
        entry.Name = member->Name;
        entry.Params = member->Params;
        entry.ResultType = member->ResultType;
        entry.InsertText = member->Name;
        if (withParams && !member->Params.empty()) {
            entry.InsertText += '(';
            for (size_t i = 0; i < member->Params.size(); ++i) {
                if (i > 0)
                    entry.InsertText += ',';
                std::string param = member->Params[i];
                // With withParams, a member Add with parameter "S: String" inserts "Add(S_
                // String)".
                std::replace(param.begin(), param.end(), ':', '_');
                entry.InsertText += param;
            }
            entry.InsertText += ')';
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
