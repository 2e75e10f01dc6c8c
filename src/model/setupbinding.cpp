/*
 * Moves directive form values between a TSetupPage and the lines of its section. Loading resets
 * every field to its default, then reads the parsed directives over it. Writing walks the page's
 * fields in order and touches only those marked changed. It picks, per field kind, a bool helper,
 * a set-unless-default helper or a plain set. The section range is found once, and its end is
 * carried through the writes; CommitPage then removes a header left empty and clears the marks.
 */
#include "setupbinding.h"

#include <optional>
#include <string>

#include "colornames.h"
#include "directiveparser.h"
#include "linelist.h"
#include "scriptstrings.h"
#include "sectionedit.h"
#include "sectionrange.h"

namespace {

bool IsYesWord(std::string_view value)
{
    // Blanks are removed and the case is ignored, so " Yes " and "TRUE" both count; anything else,
    // empty included, is false.
    const std::string word = RemoveBlanks(value);
    return SameName(word, "yes") || SameName(word, "true") || word == "1";
}

std::string VersionValue(const TFieldValue &value)
{
    // Both parts empty gives an empty value, which removes the line; otherwise the parts are
    // joined by one comma, e.g. "5.0" and "6.1" give "5.0,6.1".
    if (value.Text.empty() && value.Text2.empty())
        return {};
    return value.Text + "," + value.Text2;
}

// The value a changed field puts into its directive line: empty removes the line, nothing
// leaves it as it is.
std::optional<std::string> DirectiveValue(const TFieldDef &def, const TFieldValue &value, const TBoolWords &words)
{
    switch (def.Kind) {
    case TFieldKind::Text:
        return value.Text;
    case TFieldKind::YesNo:
        // A check box back at its default removes the line instead of writing the default word.
        if (value.Checked == def.DefaultChecked)
            return std::string();
        return value.Checked ? words.TrueWord : words.FalseWord;
    case TFieldKind::Choice:
        return SameName(value.Text, def.DefaultText) ? std::string() : value.Text;
    case TFieldKind::VersionPair:
        return VersionValue(value);
    case TFieldKind::Colour:
        // Without a colour, the line is removed only for a field marked RemoveWhenNone; otherwise
        // nullopt leaves the line alone.
        if (value.Colour)
            return ColourToString(*value.Colour);
        if (def.RemoveWhenNone)
            return std::string();
        return std::nullopt;
    }
    return std::nullopt;
}

void WriteField(const TFieldDef &def, const TFieldValue &value, const TBoolWords &words, TLineList &lines,
                int start, int &end)
{
    // Check boxes and choices go through helpers that take the default themselves. Every other
    // kind goes through DirectiveValue, where a nullopt writes nothing.
    switch (def.Kind) {
    case TFieldKind::YesNo:
        SetBoolDirective(def.Name, value.Checked, def.DefaultChecked, lines, start, end, words);
        return;
    case TFieldKind::Choice:
        SetDirectiveUnlessDefault(def.Name, value.Text, def.DefaultText, lines, start, end);
        return;
    default:
        if (const auto text = DirectiveValue(def, value, words))
            SetDirective(def.Name, *text, lines, start, end);
        return;
    }
}

void WriteChangedFields(const TSetupPage &page, TLineList &lines, const TBoolWords &words, bool newSecCode)
{
    auto range = FindSection(lines, page.Header());
    if (!range.Exists()) {
        // Only a value that has to be inserted justifies a new section; removals have
        // nothing to act on.
        bool inserts = false;
        // Stops at the first changed field whose value is not empty.
        for (int i = 0; i < page.Count() && !inserts; ++i) {
            if (!page.Value(i).Changed)
                continue;
            const auto text = DirectiveValue(page.Def(i), page.Value(i), words);
            inserts = text && !text->empty();
        }
        if (!inserts)
            return;
        CreateSection(page.Header(), lines, range.startLine, range.endLine, newSecCode);
    }
    // end is updated by reference across the writes, so each field sees the section's last line
    // after earlier fields added or removed lines.
    int end = range.endLine;
    for (int i = 0; i < page.Count(); ++i) {
        if (page.Value(i).Changed)
            WriteField(page.Def(i), page.Value(i), words, lines, range.startLine, end);
    }
}

} // namespace

TSetupPage MakeSetupPage()
{
    // Each factory resets its new page, so every field starts at its default.
    TSetupPage page(SetupHeader, SetupFields());
    ResetPage(page);
    return page;
}

TSetupPage MakeLangOptionsPage()
{
    TSetupPage page(LangOptionsHeader, LangOptionsFields());
    ResetPage(page);
    return page;
}

TSetupPage MakePrivatePage()
{
    TSetupPage page(PrivateHeader, PrivateFields());
    ResetPage(page);
    return page;
}

void ResetPage(TSetupPage &page)
{
    for (int i = 0; i < page.Count(); ++i) {
        const auto &def = page.Def(i);
        auto &value = page.Value(i);
        // Assigning {} resets every member, the changed mark included, before the defaults are
        // set.
        value = {};
        value.Checked = def.DefaultChecked;
        value.Text = def.DefaultText;
    }
}

void ReadPage(TSetupPage &page, const TDirectiveList &directives)
{
    for (const auto &directive : directives) {
        // Names the page does not know are skipped; a later directive of the same name overwrites
        // the field again.
        const int index = page.IndexOf(directive->Name);
        if (index < 0)
            continue;
        auto &value = page.Value(index);
        const std::string &text = directive->Value;
        switch (page.Def(index).Kind) {
        case TFieldKind::Text:
        case TFieldKind::Choice:
            value.Text = text;
            break;
        case TFieldKind::YesNo:
            value.Checked = IsYesWord(text);
            break;
        case TFieldKind::VersionPair: {
            // Splits at the first comma: "5.0,6.1" gives "5.0" and "6.1", and any further commas
            // stay in the second part.
            const auto comma = text.find(',');
            if (comma == std::string::npos)
                break; // not loaded: the lists keep what they hold
            value.Text = text.substr(0, comma);
            value.Text2 = text.substr(comma + 1);
            break;
        }
        case TFieldKind::Colour: {
            const auto colour = StringToColour(text);
            // A value that does not parse, or one that names ColourNone, leaves the field without
            // a colour.
            if (colour && *colour != ColourNone)
                value.Colour = colour;
            else
                value.Colour.reset();
            break;
        }
        }
    }
}

bool WritePage(const TSetupPage &page, TLineList &lines, const TBoolWords &words, bool newSecCode)
{
    if (!page.AnyChanged())
        return false;
    // The change is judged by comparing the whole text before and after, so writes that only
    // reproduce existing lines return false.
    const std::string before = lines.Text();
    WriteChangedFields(page, lines, words, newSecCode);
    return lines.Text() != before;
}

void LoadPage(TSetupPage &page, const TLineList &lines)
{
    ResetPage(page);
    TDirectiveList directives;
    if (ParseSectionDirectives(lines, page.Header(), directives))
        ReadPage(page, directives);
}

bool CommitPage(TSetupPage &page, TLineList &lines, const TBoolWords &words, bool newSecCode)
{
    if (!page.AnyChanged())
        return false;
    const std::string before = lines.Text();
    WriteChangedFields(page, lines, words, newSecCode);
    // Runs after every commit, so a section whose last directive a change removed disappears with
    // its header.
    DeleteEmptySection(page.Header(), lines);
    // The marks are cleared even when the text came out unchanged.
    page.ClearChanged();
    return lines.Text() != before;
}
