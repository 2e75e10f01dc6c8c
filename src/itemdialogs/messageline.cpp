#include "messageline.h"

#include <algorithm>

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

int InsertMessageLine(TLineList &lines, std::string_view header, std::string_view identifier,
                      std::string_view text, bool newSecCode)
{
    return InsertEntryLine(lines, header, MessageLine(identifier, text), newSecCode);
}
