#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "codescan.h"

// What the [Code] helpers of the text panes compute from the text alone: the routine whose
// parameters to hint, the members to offer after ".", and the routine under the mouse.
// Offsets are byte offsets into UTF-8 text.

// Identifier characters: ASCII letters, digits, "_" and every non-ASCII character except the
// multiplication and division signs (U+00D7, U+00F7).
bool IsCodeIdentifierChar(char32_t c);

// The identifier that covers or ends at offset in line; Start == End when there is none.
struct TCodeWord
{
    size_t Start = 0;
    size_t End = 0;
    bool Empty() const { return Start == End; }
};
TCodeWord CodeWordAt(std::string_view line, size_t offset);

// A routine by name, ignoring case: the script's own routine if there is one (except one
// declared on ignoredLine, 1-based), else the support table's; nullptr when neither has it.
const TINOCodeItem *FindCodeRoutine(std::string_view name, const std::vector<TINOCodeItem> &support,
                                    const TCodeItemList &own, int ignoredLine);

// The call whose argument list holds the caret: walking left from caret over balanced
// groups to each unclosed "(", the identifier before it names a routine; an unknown name
// goes on to the enclosing call. ParamIndex counts the commas of that call's own list
// between its "(" and the caret.
struct TParamHint
{
    const TINOCodeItem *Routine = nullptr;
    int ParamIndex = 0;
    size_t OpenParen = 0;
};
TParamHint FindParamHint(std::string_view text, size_t caret, const std::vector<TINOCodeItem> &support,
                         const TCodeItemList &own, int caretLine);

// The parameter hint: the parameters separated by ", ", and the byte range of one of them
// (empty when index is past the last).
std::string ParamHintText(const TINOCodeItem &routine);
struct TByteRange
{
    size_t Start = 0;
    size_t End = 0;
};
TByteRange ParamHintRange(const TINOCodeItem &routine, int index);

// The hover hint: "func Name: (a; b): Type" or "proc Name: (a; b)".
std::string RoutineHintText(const TINOCodeItem &routine);

// A declared variable: its type and one name.
struct THojyuuItem
{
    std::string Type;
    std::string Name;
};
// The variables of the "var" blocks of text: lines after a line that is "var" alone, up to a
// line that begins with "begin", "procedure" or "function"; a "var" line that goes on with a
// declaration counts with it. Blanks, tabs and full-width blanks are removed.
std::vector<THojyuuItem> ListCodeVariables(std::string_view text);

// The parts of the expression before the "." just typed at column (byte offset just after
// the "."), each without its first "[...]": "L.Items[0]." gives L, Items.
std::vector<std::string> MemberExpression(std::string_view line, size_t column);

// A class, its parent, its parent's parent... as the table declares them; a class already in
// the chain ends it. Names as written in the table (the first spelling met).
std::vector<std::string> ClassChain(std::string_view className, const std::vector<TINOCodeItemCLS> &classes);

enum class TMemberKind { Property, Function, Procedure };

struct TMemberEntry
{
    TMemberKind Kind = TMemberKind::Procedure;
    std::string Name;
    std::vector<std::string> Params;
    std::string ResultType;
    // What choosing the entry inserts in place of the typed name.
    std::string InsertText;
};

// The members offered after "." typed at column of line in text: the type of the expression
// along the class chain, then each member of the chain's classes from the last in the table
// to the first, once per name. withParams: the inserted text carries the parameters in
// parentheses, ":" made "_", joined by ",".
std::vector<TMemberEntry> ListMembers(std::string_view text, std::string_view line, size_t column,
                                      const std::vector<TINOCodeItemCLS> &classes, bool withParams);
