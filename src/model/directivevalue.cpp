/*
 * Finds one directive by parsing its whole section into entries and scanning every entry for the
 * key.
 */
#include "directivevalue.h"

#include "asciicase.h"
#include "directiveparser.h"
#include "scriptstrings.h"

std::string DirectiveValue(const TLineList &lines, std::string_view header, std::string_view key)
{
    TDirectiveList directives;
    ParseSectionDirectives(lines, header, directives);
    // This view points into an entry of directives, which lives until the return statement has
    // built the trimmed result.
    std::string_view value;
    for (const auto &directive : directives)
        if (SameIgnoringAsciiCase(directive->Name, key))
            value = directive->Value;
    return TrimBlanks(value);
}
