#pragma once

#include <string>
#include <string_view>
#include <vector>

// Turns the user's pattern into the one PCRE2 compiles: the program's code escapes become
// characters, and with the equivalence option every literal character and class member
// (ranges too) takes its equivalent characters; with the synonym option a literal run holding
// a word of a group becomes the alternation of the group's words. Everything else of PCRE2's
// grammar is copied as it is. Throws TRegexError.
struct TRewriteOptions {
    bool Fuzzy = false;
    bool Synonym = false;
    bool MatchCase = true;
    const std::vector<std::vector<std::string>> *Groups = nullptr;
};

std::string RewritePattern(std::string_view pattern, const TRewriteOptions &options);
