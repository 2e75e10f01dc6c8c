#include "directivevalue.h"

#include "asciicase.h"
#include "directiveparser.h"
#include "linelist.h"
#include "sectionrange.h"

std::string DirectiveValue(const TLineList &lines, std::string_view header, std::string_view key)
{
    const auto range = FindSection(lines, header);
    if (!range.Exists())
        return {};
    std::string sectionText;
    for (int i = range.startLine; i <= range.endLine; ++i) {
        sectionText += lines.Get(i);
        sectionText += "\r\n";
    }
    TDirectiveList directives;
    ParseDirectives(sectionText, directives);
    std::string_view value;
    for (const auto &directive : directives)
        if (SameIgnoringAsciiCase(directive->Name, key))
            value = directive->Value;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!value.empty() && blank(value.front()))
        value.remove_prefix(1);
    while (!value.empty() && blank(value.back()))
        value.remove_suffix(1);
    return std::string(value);
}
