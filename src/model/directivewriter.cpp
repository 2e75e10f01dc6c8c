/*
 * Edits the Key=Value lines of one section held in a line list. SetDirective adds, replaces or
 * deletes a line, and the other setters turn a default value into an empty one so that its line is
 * deleted. start..end bound the section, and end is moved by one for each line added or removed.
 * This lets callers make several calls in a row over the same range.
 */
#include "directivewriter.h"

#include "directiveparser.h"
#include "linelist.h"
#include "scriptstrings.h"

TBoolWords TBoolWords::FromOption(int boolOption)
{
    switch (boolOption) {
    case 1:
        return {"True", "False"};
    case 2:
        return {"1", "0"};
    default:
        return {"Yes", "No"};
    }
}

void SetDirective(std::string_view key, std::string_view value, TLineList &lines, int start, int &end)
{
    if (start < 0)
        return;
    // Key and value are copied as single lines, and the views are pointed at these copies, so both
    // the match and the written text use one-line forms.
    const std::string keyLine = OneLine(key);
    const std::string valueLine = OneLine(value);
    key = keyLine;
    value = valueLine;
    TConditionalSkipper skipper;
    for (int i = start; i <= end && i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        if (line.empty() || IsHeaderLike(line) || IsCommentLine(line))
            continue;
        // A key that appears only inside a skipped conditional block is not matched, so a new line
        // is inserted for it at start.
        if (skipper.Skip(line))
            continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos || !SameName(RemoveBlanks(std::string_view(line).substr(0, equals)), key))
            continue;
        if (value.empty()) {
            lines.Delete(i);
            --end; // later calls must not reach past the section
        } else {
            // Everything up to and including the "=" is kept as written, so the original spelling
            // of the key and any blanks before "=" stay.
            lines.Put(i, line.substr(0, equals + 1) + std::string(value));
        }
        return;
    }
    if (!value.empty()) {
        // A new directive becomes the first line of the range.
        lines.Insert(start, std::string(key) + "=" + std::string(value));
        ++end;
    }
}

void SetBoolDirective(std::string_view key, bool state, bool defaultState, TLineList &lines, int start, int &end,
                      const TBoolWords &words)
{
    // With option 2 words, state true and default false, "1" is written; when state equals the
    // default, the empty value deletes the line.
    const std::string value = state == defaultState ? std::string() : (state ? words.TrueWord : words.FalseWord);
    SetDirective(key, value, lines, start, end);
}

void SetDirectiveUnlessDefault(std::string_view key, std::string_view value, std::string_view defaultValue,
                               TLineList &lines, int start, int &end)
{
    SetDirective(key, SameName(value, defaultValue) ? std::string_view() : value, lines, start, end);
}
