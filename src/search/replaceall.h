#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "textsearch.h"

enum class TReplaceAnswer { Yes, No, Cancel, YesToAll };

struct TReplaceAllResult {
    std::string Text;      // the whole text after the replacements
    size_t Count = 0;      // replacements made
    bool Cancelled = false;
};

// Searches text within [rangeStart, rangeEnd) from the start (offsets in the original text).
using TReplaceSearch = std::function<TSearchHit(std::string_view text, size_t start, size_t limit)>;
// Asked before each replacement with the match's offsets in the original text; empty: no asking.
using TReplaceConfirm = std::function<TReplaceAnswer(size_t start, size_t end)>;

// Replace all in one pass: the new text is built as the search walks the original, so the
// cost is one copy of the text, never one per match. After an empty match the next search
// starts one character (not one byte) further on.
TReplaceAllResult ReplaceAll(const TReplaceSearch &search, std::string_view text, size_t rangeStart,
                             size_t rangeEnd, std::string_view replacement,
                             const TReplaceConfirm &confirm = {});
