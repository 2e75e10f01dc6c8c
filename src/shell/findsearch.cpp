#include "findsearch.h"

#include "matchcore.h"

#include <algorithm>

namespace {

// The offset of the character after the one at offset (UTF-8), at most the text's end.
size_t NextCharacter(std::string_view text, size_t offset)
{
    if (offset >= text.size())
        return text.size() + 1;
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
        ++offset;
    return offset;
}

} // namespace

TFindSearch::TFindSearch(const TFindOptions &options, const std::string &pattern, TSecondAWKStr &re,
                         const std::vector<std::vector<std::string>> &synonyms, TFindSelection selection)
    : m_options(options), m_pattern(pattern), m_re(re), m_selection(std::move(selection))
{
    m_throughExpression = options.RegEx || options.Synonym || options.Fuzzy;
    if (m_throughExpression) {
        // The options recompile the pattern held; an empty one cannot fail, so a faulty
        // pattern of the last search does not throw here.
        re.SetRegExp("");
        re.SetLineSeparator(TMatchCORE2::TLineSeparator::CrLf);
        re.SetSynonyms(synonyms);
        re.SetUseSynonymDic(options.Synonym);
        re.SetUseFuzzyCharDic(options.Fuzzy);
        re.SetMatchCase(options.Case);
        re.SetRegExp(options.RegEx ? pattern : TMatchCORE2::QuoteLiteral(pattern));
    }
    if (options.Selection)
        m_rangeStart = m_selection.Start;
    else if (Backward())
        m_rangeStart = 0;
    else
        m_rangeStart = m_selection.End;
}

bool TFindSearch::Backward() const { return m_options.Up && !m_options.RegEx; }

size_t TFindSearch::RangeEnd(size_t textLength) const
{
    if (m_options.Selection)
        return std::min(m_selection.End, textLength);
    if (Backward())
        return std::min(m_selection.Start, textLength);
    return textLength;
}

TSearchHit TFindSearch::SearchOnce(std::string_view text, size_t start, size_t limit) const
{
    if (!m_throughExpression)
        return PlainSearch(m_pattern, text, start, limit, m_options.Word, m_options.Case, Backward());
    if (!Backward())
        return RegexSearch(m_re, text, start, limit, m_options.Word);
    // The literal text with synonyms or equivalent characters, backward: the last of the
    // matches forward.
    TSearchHit last;
    for (size_t from = start; from <= limit;) {
        const TSearchHit hit = RegexSearch(m_re, text, from, limit, m_options.Word);
        if (!hit.Found)
            break;
        last = hit;
        from = NextCharacter(text, hit.Start);
    }
    return last;
}

TSearchHit TFindSearch::Search(std::string_view text, size_t start, size_t limit) const
{
    if (!m_options.Selection || !m_selection.Box || !m_selection.BoxPoint)
        return SearchOnce(text, start, limit);
    // A box selection: the range runs from its first to its last character, so matches
    // outside the rectangle are passed over.
    while (start <= limit) {
        const TSearchHit hit = SearchOnce(text, start, limit);
        if (!hit.Found)
            return {};
        if (InRectangle(m_selection.BoxPoint(hit.Start), m_selection.BoxPoint(hit.End), m_selection.BoxBegin,
                        m_selection.BoxEnd))
            return hit;
        if (Backward()) {
            if (hit.End == 0)
                return {};
            limit = hit.End - 1;
        } else {
            start = hit.End > hit.Start ? hit.End : NextCharacter(text, hit.Start);
        }
    }
    return {};
}

TReplaceAllResult ReplaceAllBackward(const TReplaceSearch &search, std::string_view text, size_t rangeStart,
                                     size_t rangeEnd, std::string_view replacement, const TReplaceConfirm &confirm)
{
    TReplaceAllResult result;
    std::vector<TSearchHit> replaced; // last first
    bool ask = static_cast<bool>(confirm);
    size_t limit = std::min(rangeEnd, text.size());
    while (limit >= rangeStart) {
        const TSearchHit hit = search(text, rangeStart, limit);
        if (!hit.Found || hit.End > limit)
            break;
        TReplaceAnswer answer = TReplaceAnswer::Yes;
        if (ask) {
            answer = confirm(hit.Start, hit.End);
            if (answer == TReplaceAnswer::Cancel) {
                result.Cancelled = true;
                break;
            }
            if (answer == TReplaceAnswer::YesToAll)
                ask = false;
        }
        if (answer != TReplaceAnswer::No)
            replaced.push_back(hit);
        // The next match ends where this one began; an empty one at the limit moves it back.
        if (hit.Start < limit)
            limit = hit.Start;
        else if (limit == 0)
            break;
        else
            --limit;
    }
    result.Text.reserve(text.size());
    size_t copied = 0;
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        result.Text.append(text.substr(copied, it->Start - copied));
        result.Text.append(replacement);
        copied = it->End;
    }
    result.Text.append(text.substr(copied));
    result.Count = replaced.size();
    return result;
}
