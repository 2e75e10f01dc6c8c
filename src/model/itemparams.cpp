/*
 * Reads and edits the parameters of list-section entries, comparing parameter names with SameName.
 * Single values are unquoted on reading, and on writing they are made one line and optionally
 * quoted. Word-list parameters are split into words on blanks, edited one word at a time or from a
 * three-state check list, and joined again with single blanks. A word-list parameter is removed
 * once no non-empty word remains.
 */
#include "itemparams.h"

#include <algorithm>

#include "checklist.h"
#include "scriptstrings.h"

namespace {

// Empty words left by doubled blanks do not count, so a value made only of blanks counts as
// holding no words.
bool HasWords(const std::vector<std::string> &words)
{
    return std::any_of(words.begin(), words.end(), [](const std::string &w) { return !w.empty(); });
}

auto FindWord(std::vector<std::string> &words, std::string_view word)
{
    return std::find_if(words.begin(), words.end(), [&](const std::string &w) { return SameName(w, word); });
}

} // namespace

// Only the first token of that name is read; later tokens with the same name are ignored.
std::string GetParam(std::string_view name, const TInnoSetupItem &item)
{
    for (const auto &token : item.Tokens) {
        if (SameName(token.Name, name))
            return Unquote(token.Value);
    }
    return {};
}

void SplitWords(std::string_view value, std::vector<std::string> &words)
{
    words.clear();
    if (value.empty())
        return;
    // One left-to-right pass of "  " -> " ": longer runs keep empty words, which restore
    // the blanks when the words are joined again.
    std::string collapsed;
    // Trace: "a  b" (two blanks) collapses to "a b" and gives the words a, b; "a   b" (three
    // blanks) collapses to "a  b" and gives a, "", b.
    collapsed.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        collapsed += value[i];
        if (value[i] == ' ' && i + 1 < value.size() && value[i + 1] == ' ')
            ++i;
    }
    size_t start = 0;
    // The i == size case emits the final word, so a trailing blank gives an empty last word: "a "
    // gives "a" and "".
    for (size_t i = 0; i <= collapsed.size(); ++i) {
        if (i == collapsed.size() || collapsed[i] == ' ') {
            words.emplace_back(collapsed, start, i - start);
            start = i + 1;
        }
    }
}

std::string JoinWords(const std::vector<std::string> &words)
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += words[i];
    }
    return text;
}

std::string AppendWord(std::string_view listText, std::string_view word)
{
    // An empty list gets the word with no leading blank.
    if (listText.empty())
        return std::string(word);
    std::string text(listText);
    text += ' ';
    text += word;
    return text;
}

void SetParam(std::string_view value, std::string_view name, bool quote, TInnoSetupItem &item, int removeIfEmpty)
{
    auto &tokens = item.Tokens;
    if (!value.empty()) {
        const std::string line = OneLine(value);
        const std::string written = quote ? "\"" + line + "\"" : line;
        // The first token of that name gets the new value; when there is none, a token is appended
        // at the end.
        for (auto &token : tokens) {
            if (SameName(token.Name, name)) {
                token.Value = written;
                return;
            }
        }
        tokens.push_back({std::string(name), written});
        return;
    }
    // An empty value with any removeIfEmpty other than 1 leaves the item unchanged, old value
    // included.
    if (removeIfEmpty != 1)
        return;
    // The search runs from the back, so the last token of that name is removed;
    // std::next(it).base() is the forward iterator to that same element.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (SameName(it->Name, name)) {
            tokens.erase(std::next(it).base());
            return;
        }
    }
}

void SetFlag(std::string_view paramName, std::string_view word, int state, TInnoSetupItem &item)
{
    // Grayed and any other state leave the item untouched.
    if (state != csChecked && state != csUnchecked)
        return;
    auto &tokens = item.Tokens;
    bool found = false;
    std::vector<std::string> words;
    for (size_t i = 0; i < tokens.size(); ++i) {
        auto &token = tokens[i];
        if (!SameName(token.Name, paramName))
            continue;
        SplitWords(token.Value, words);
        // A token that already holds the word is passed over, and the first token of that name
        // lacking it gets the word. When every such token holds it, nothing changes.
        if (state == csChecked) {
            found = true;
            if (FindWord(words, word) != words.end())
                continue;
            words.emplace_back(word);
            token.Value = JoinWords(words);
            return;
        }
        // Unchecking removes one occurrence, from the first token that holds the word; a token
        // left without non-empty words is erased.
        auto hit = FindWord(words, word);
        if (hit == words.end())
            continue;
        words.erase(hit);
        if (HasWords(words))
            token.Value = JoinWords(words);
        else
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
    // No token of that name exists, so a new one holding just the word is appended.
    if (state == csChecked && !found)
        tokens.push_back({std::string(paramName), std::string(word)});
}

// Only the first token of the name is edited. Checked entries are appended in check-list order
// when missing, unchecked entries lose one occurrence, and grayed entries are left alone.
void ApplyCheckList(std::string_view paramName, const std::vector<TCheckListEntry> &checkList, TInnoSetupItem &item)
{
    auto &tokens = item.Tokens;
    auto token = std::find_if(tokens.begin(), tokens.end(),
                              [&](const TInnoSetupItemToken &t) { return SameName(t.Name, paramName); });
    std::vector<std::string> words;
    if (token != tokens.end())
        SplitWords(token->Value, words);

    for (const auto &entry : checkList) {
        const auto &name = entry.Item.Name;
        if (entry.State == csChecked) {
            if (FindWord(words, name) == words.end())
                words.push_back(name);
        } else if (entry.State == csUnchecked) {
            auto hit = FindWord(words, name);
            if (hit != words.end())
                words.erase(hit);
        }
    }

    // The token is rewritten, erased when it has no words left, or created only when there are
    // words to hold.
    if (token != tokens.end()) {
        if (HasWords(words))
            token->Value = JoinWords(words);
        else
            tokens.erase(token);
    } else if (HasWords(words)) {
        tokens.push_back({std::string(paramName), JoinWords(words)});
    }
}

// For example, count 0 gives unchecked, 3 of 3 edited gives checked, and 1 of 3 gives grayed.
int StateFromCount(int count, int editedCount)
{
    if (count == 0)
        return csUnchecked;
    return count == editedCount ? csChecked : csGrayed;
}
