/*
 * Builds and adds the one-line "identifier=text" entries of the message sections: MessageLine
 * strips line breaks from both halves, MessageMeetsAddRule decides whether a pair may be added,
 * and InsertMessageLine passes the built line to InsertEntryLine.
 */
#include "messageline.h"

#include <algorithm>

#include "scriptstrings.h"
#include "sectionedit.h"

namespace {

std::string WithoutBreaks(std::string_view text)
{
    std::string result(text);
    result.erase(std::remove_if(result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n'; }),
                 result.end());
    return result;
}

} // namespace

std::string MessageLine(std::string_view identifier, std::string_view text)
{
    return WithoutBreaks(identifier) + "=" + WithoutBreaks(text);
}

bool MessageMeetsAddRule(std::string_view identifier, std::string_view text)
{
    // Only the identifier is trimmed: a text of one space passes, while an identifier of blanks or
    // "a=b" fails.
    return !TrimBlanksView(identifier).empty() && identifier.find('=') == std::string_view::npos && !text.empty();
}

int InsertMessageLine(TLineList &lines, std::string_view header, std::string_view identifier,
                      std::string_view text, bool newSecCode)
{
    return InsertEntryLine(lines, header, MessageLine(identifier, text), newSecCode);
}
