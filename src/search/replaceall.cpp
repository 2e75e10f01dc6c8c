#include "replaceall.h"

#include <algorithm>

#include "charstep.h"

TReplaceAllResult ReplaceAll(const TReplaceSearch &search, std::string_view text, size_t rangeStart,
                             size_t rangeEnd, std::string_view replacement, const TReplaceConfirm &confirm)
{
    TReplaceAllResult result;
    rangeEnd = std::min(rangeEnd, text.size());
    result.Text.reserve(text.size());
    size_t copied = 0; // the original text before this is in result.Text already
    size_t from = rangeStart;
    bool askAll = static_cast<bool>(confirm);
    // The text searched stays the original one, so the range end never moves: what the
    // replacements insert is never searched again, which is what moving the end by each length
    // difference does on an edited text.
    while (from <= rangeEnd) {
        const TSearchHit hit = search(text, from, rangeEnd);
        if (!hit.Found || hit.End > rangeEnd || hit.Start < from)
            break;
        // After an empty match the next search starts one character on: always forward, even
        // when the replacement is not empty.
        const size_t next = hit.End > hit.Start ? hit.End : StepAfterEmptyMatch(text, hit.Start);
        if (askAll) {
            const TReplaceAnswer answer = confirm(hit.Start, hit.End);
            if (answer == TReplaceAnswer::Cancel) {
                result.Cancelled = true;
                break;
            }
            if (answer == TReplaceAnswer::No) {
                from = next;
                continue;
            }
            if (answer == TReplaceAnswer::YesToAll)
                askAll = false;
        }
        result.Text.append(text.substr(copied, hit.Start - copied));
        result.Text.append(replacement);
        copied = hit.End;
        ++result.Count;
        from = next;
    }
    result.Text.append(text.substr(copied));
    return result;
}
