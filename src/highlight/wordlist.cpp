/*
 * Splits a word list into views of runs of word characters, skipping every other byte one at a
 * time, so an empty list gives no words.
 */
#include "wordlist.h"

#include "charclass.h"

std::vector<std::string_view> SplitWordList(std::string_view list)
{
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < list.size()) {
        if (!charclass::Is(list[pos], charclass::Word)) {
            ++pos;
            continue;
        }
        const size_t end = charclass::RunEnd(list, pos, charclass::Word);
        words.push_back(list.substr(pos, end - pos));
        pos = end;
    }
    return words;
}
