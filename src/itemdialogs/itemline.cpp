/*
 * Turns an item dialog's add-mode values into a new entry line, checks the fields an addition
 * requires, and converts values between the script's quoted form and a field's text. BuildNewLine
 * walks the data's new-line order and writes each non-empty parameter as one "Param: value;"
 * piece. FieldValueOf and ScriptValueOf convert in opposite directions: one from a script token to
 * field text, the other from field text to a script value.
 */
#include "itemline.h"

#include <algorithm>

#include "itemparams.h"
#include "scriptstrings.h"

namespace {

// Returns the first pair whose parameter matches by SameName, so later duplicates are ignored.
// Returns nullptr when the parameter has no entry.
template <typename T>
const T *ValueOf(const std::vector<std::pair<std::string, T>> &values, const char *param)
{
    const auto found = std::find_if(values.begin(), values.end(), [&](const auto &v) { return SameName(v.first, param); });
    return found != values.end() ? &found->second : nullptr;
}

bool Contains(const std::vector<std::string> &words, std::string_view word)
{
    return std::any_of(words.begin(), words.end(), [&](const std::string &w) { return SameName(w, word); });
}

const TFieldData *FieldOf(const TItemDialogData &data, const char *param)
{
    const auto found = std::find_if(data.Fields.begin(), data.Fields.end(),
                                    [&](const TFieldData &f) { return SameName(f.Param, param); });
    return found != data.Fields.end() ? &*found : nullptr;
}

// all_of holds on an empty range, so an empty text counts as blank as well.
bool IsBlank(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; });
}

} // namespace

std::string BuildNewLine(const TItemDialogData &data, const TNewLineValues &values)
{
    std::string line;
    auto piece = [&line](const char *param, const std::string &value) {
        line = AppendWord(line, std::string(param) + ": " + value + ";");
    };
    for (const char *param : data.NewLineOrder) {
        // A parameter that has a field writes only its text, and only when that text is non-empty.
        // It never collects words, hence the continue.
        if (const TFieldData *field = FieldOf(data, param)) {
            if (const std::string *text = ValueOf(values.Texts, param); text && !text->empty())
                piece(field->Param, ScriptValueOf(*text, field->Quoted));
            continue;
        }
        std::string words;
        if (const std::vector<std::string> *checked = ValueOf(values.Words, param)) {
            const auto spelled = std::find_if(data.NewLineWords.begin(), data.NewLineWords.end(),
                                              [&](const TNewLineWords &w) { return SameName(w.Param, param); });
            // With a new-line spelling, words come out in that list's order and spelling, and a
            // checked word missing from the list is dropped. Otherwise the flag boxes' order and
            // spelling are used. In both cases words match without regard to case.
            if (spelled != data.NewLineWords.end()) {
                for (const char *word : spelled->Words)
                    if (Contains(*checked, word))
                        words = AppendWord(words, word);
            } else {
                for (const TFlagData &flag : data.Flags)
                    if (SameName(flag.Param, param) && Contains(*checked, flag.Word))
                        words = AppendWord(words, flag.Word);
            }
        }
        // Check-list names are appended after any flag words into the same piece. For example,
        // Components with the names main and help gives "Components: main help;".
        if (const std::vector<std::string> *names = ValueOf(values.Names, param))
            for (const std::string &name : *names)
                words = AppendWord(words, name);
        if (!words.empty())
            piece(param, words);
    }
    return line;
}

bool MeetsAddRule(const TItemDialogData &data, const TNewLineValues &values)
{
    for (const char *param : data.RequiredToAdd) {
        const std::string *text = ValueOf(values.Texts, param);
        if (!text || IsBlank(*text))
            return false;
    }
    return true;
}

std::string FieldValueOf(const std::string &tokenValue)
{
    const bool quoted = tokenValue.size() >= 2 && tokenValue.front() == '"' && tokenValue.back() == '"';
    std::string value = Unquote(tokenValue);
    if (!quoted)
        return value;
    std::string single;
    single.reserve(value.size());
    // Collapses each doubled quote to a single one. For example, the unquoted value a""b becomes
    // a"b, while a lone quote is kept as it is.
    for (size_t i = 0; i < value.size(); ++i) {
        single += value[i];
        if (value[i] == '"' && i + 1 < value.size() && value[i + 1] == '"')
            ++i;
    }
    return single;
}

std::string DoubleQuotes(const std::string &text)
{
    std::string doubled;
    doubled.reserve(text.size());
    for (char c : text) {
        doubled += c;
        if (c == '"')
            doubled += '"';
    }
    return doubled;
}

std::string ScriptValueOf(const std::string &fieldText, bool quoted)
{
    const std::string line = OneLine(fieldText);
    // With quoted set, say"hi" (after OneLine) becomes "say""hi""; unquoted text is returned as
    // OneLine gives it.
    return quoted ? "\"" + DoubleQuotes(line) + "\"" : line;
}
