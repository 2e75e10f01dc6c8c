/*
 * Runs one search request over a text, either through a compiled expression (regular expression,
 * equivalent characters or synonyms) or through the plain byte search. The constructor decides
 * which and builds the expression once. Find searches once, and FindAll calls Find again from the
 * end of each match until there is no hit or the callback returns false.
 */
#include "textsearcher.h"

#include "charstep.h"

TTextSearcher::TTextSearcher(const TSearchRequest &request) : Request(request)
{
    if (!Request.Regex && !Request.Fuzzy && !Request.Synonym)
        return;
    Expression.emplace();
    Expression->SetMatchCase(Request.MatchCase);
    Expression->SetUseFuzzyCharDic(Request.Fuzzy);
    Expression->SetSynonyms(Request.Synonyms);
    Expression->SetUseSynonymDic(Request.Synonym);
    // Without Regex the pattern is quoted, so fuzzy and synonym searches still match the typed
    // text literally.
    Expression->SetRegExp(Request.Regex ? Request.Pattern : TMatchCORE2::QuoteLiteral(Request.Pattern));
}

TSearchHit TTextSearcher::Find(std::string_view text, size_t start, size_t limit) const
{
    if (Expression) {
        // An empty pattern finds nothing, as in the plain search.
        if (Request.Pattern.empty())
            return {};
        return RegexSearch(*Expression, text, start, limit, Request.Word);
    }
    return PlainSearch(Request.Pattern, text, start, limit, Request.Word, Request.MatchCase, false);
}

void TTextSearcher::FindAll(std::string_view text, const std::function<bool(const TSearchHit &)> &found) const
{
    size_t start = 0;
    while (start <= text.size()) {
        const TSearchHit hit = Find(text, start, text.size());
        if (!hit.Found || !found(hit))
            return;
        // An empty match has End equal to Start, so restarting at End would find the same match
        // forever.
        start = hit.End > hit.Start ? hit.End : StepAfterEmptyMatch(text, hit.Start);
    }
}
