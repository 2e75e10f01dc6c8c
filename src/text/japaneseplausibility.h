#pragma once

#include <string>
#include <string_view>

// How much Shift_JIS bytes read like Japanese text: kana and the common (first-level)
// kanji count for it, half-width katakana as far as they keep to the patterns of katakana
// words; stray half-width punctuation, vendor extensions, user-defined characters, rare
// symbols and runs of the kanji that are EUC-JP half-width katakana count against it.
int ShiftJisPlausibility(std::string_view sjis);

// Decodes bytes that fit both EUC-JP and Shift_JIS: the reading that decodes cleanly wins;
// when both do, the more plausible one; Shift_JIS on a tie.
std::string DecodeEucOrShiftJis(std::string_view bytes);
