#pragma once

#include <string>
#include <string_view>

class TLineList;

// The value of one Key=Value directive of a section as its form would show it: the last
// line of that key wins (key compared without regard to case, conditional blocks skipped),
// blanks around the value removed; empty when the section or the key is missing.
std::string DirectiveValue(const TLineList &lines, std::string_view header, std::string_view key);

// The [Setup] SourceDir value, the base folder of the paths a script names.
inline std::string SetupSourceDir(const TLineList &lines)
{
    return DirectiveValue(lines, "[Setup]", "SourceDir");
}
