#include "replaceall.h"

#include <algorithm>

namespace {

size_t CharLength(std::string_view text, size_t p)
{
    const auto c = static_cast<unsigned char>(text[p]);
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (p + n > text.size())
        return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[p + k]) & 0xC0) != 0x80)
            return 1;
    // CR LF is one line end: an empty match never lands between its two bytes.
    if (c == '\r' && p + 1 < text.size() && text[p + 1] == '\n')
        return 2;
    return n;
}

} // namespace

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
        const size_t next = hit.End > hit.Start ? hit.End
                            : hit.Start < text.size() ? hit.Start + CharLength(text, hit.Start)
                                                      : text.size() + 1;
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
