#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matchcore.h"
#include "textsearch.h"

// A search with the options of the find, replace and grep dialogs, ready to run over texts
// (lines joined by CR LF): an expression for regular expressions, for synonyms and for
// equivalent characters (then the text taken literally), else the plain byte search.
struct TSearchRequest {
    std::string Pattern;
    bool Regex = false;
    bool Word = false;
    bool MatchCase = true;
    bool Fuzzy = false;
    bool Synonym = false;
    std::vector<std::vector<std::string>> Synonyms;
};

class TTextSearcher {
public:
    // Throws TRegexError for a faulty pattern.
    explicit TTextSearcher(const TSearchRequest &request);

    // The first match from start that ends by limit.
    TSearchHit Find(std::string_view text, size_t start, size_t limit) const;
    // Every match, each next search from the last one's end (one character on after an empty
    // one); stops early when found returns false.
    void FindAll(std::string_view text, const std::function<bool(const TSearchHit &)> &found) const;

private:
    TSearchRequest Request;
    std::optional<TSecondAWKStr> Expression;
};
