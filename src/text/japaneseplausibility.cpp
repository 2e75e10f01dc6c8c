#include "japaneseplausibility.h"

#include "codepage.h"
#include "japanesecode.h"

namespace {

inline bool In(unsigned b, unsigned low, unsigned high)
{
    return b >= low && b <= high;
}

// Half-width kana with the prolonged sound mark and the voiced marks: ｦ to ﾟ.
bool IsHalfwidthKana(unsigned b)
{
    return In(b, 0xA6, 0xDF);
}

// The vowel of a full-size half-width kana, 0 to 4 for a, i, u, e, o; -1 for the small
// kana, ｦ, ｰ, ﾝ and the marks.
int Vowel(unsigned b)
{
    if (In(b, 0xB1, 0xD3))
        return static_cast<int>(b - 0xB1) % 5; // ｱ to ﾓ, five to a row
    if (In(b, 0xD4, 0xD6))
        return b == 0xD4 ? 0 : b == 0xD5 ? 2 : 4; // ﾔ ﾕ ﾖ
    if (In(b, 0xD7, 0xDB))
        return static_cast<int>(b - 0xD7); // ﾗ to ﾛ
    if (b == 0xDC)
        return 0; // ﾜ
    return -1;
}

// Half-width kana that take the voiced (0xDE) or semi-voiced (0xDF) mark.
bool TakesVoicedMark(unsigned b)
{
    return b == 0xB3 || In(b, 0xB6, 0xC4) || In(b, 0xCA, 0xCE);
}

bool TakesSemiVoicedMark(unsigned b)
{
    return In(b, 0xCA, 0xCE);
}

// Whether the half-width kana b may stand after `previous` (any byte; a kana when inside a
// word) in a katakana word; `base` is the kana that a mark in `previous` belongs to.
// Katakana words keep to these patterns, while the Shift_JIS reading of EUC-JP bytes (and
// the reverse) strings kana together at random and breaks them.
bool FitsInWord(unsigned b, unsigned previous, unsigned base)
{
    const bool inWord = IsHalfwidthKana(previous) && previous != 0xA6;
    const int vowel = Vowel(base);
    switch (b) {
    case 0xDE: // ﾞ
        return TakesVoicedMark(previous);
    case 0xDF: // ﾟ
        return TakesSemiVoicedMark(previous);
    case 0xA7: // ｧ ｩ ｫ: ﾌｧ ｳｫ ﾄｩ
    case 0xA9:
    case 0xAB:
        return inWord && (vowel == 2 || base == 0xC4);
    case 0xA8: // ｨ: ﾌｨ ﾃｨ
        return inWord && (vowel == 2 || base == 0xC3);
    case 0xAA: // ｪ: ﾌｪ ｼｪ
        return inWord && (vowel == 2 || vowel == 1);
    case 0xAC: // ｬ ｭ ｮ: ｷｬ ﾃﾞｭ ﾌｭ
    case 0xAD:
    case 0xAE:
        return inWord && (vowel == 1 || base == 0xC3 || base == 0xCC);
    case 0xAF: // ｯ
        return inWord && previous != 0xAF && previous != 0xB0 && previous != 0xDD;
    case 0xB0: // ｰ
    case 0xDD: // ﾝ
        return inWord && previous != 0xAF;
    default:
        return true;
    }
}

// The 63 kanji whose Shift_JIS bytes are also an EUC-JP half-width kana (0x8E 0xA1-0xDF).
bool IsKanaLikeKanji(unsigned code)
{
    return In(code, 0x8EA1, 0x8EDF);
}

// 1 for Greek, 2 for Cyrillic letters, else 0.
int Alphabet(unsigned code)
{
    if (In(code, 0x839F, 0x83B6) || In(code, 0x83BF, 0x83D6))
        return 1;
    if (In(code, 0x8440, 0x8460) || In(code, 0x8470, 0x8491))
        return 2;
    return 0;
}

// `previous` is the code of the character before when it was a pair too, else 0.
int PairScore(unsigned lead, unsigned trail, unsigned previous)
{
    const unsigned code = (lead << 8) | trail;
    if (lead == 0x82 && In(trail, 0x9F, 0xF1))
        return 6; // hiragana
    if (lead == 0x83 && In(trail, 0x40, 0x96))
        return 4; // katakana
    if (code == 0x815B)
        return 4; // prolonged sound mark
    if (In(code, 0x8141, 0x8145) || In(code, 0x8169, 0x817A))
        return 2; // 、。，．・ and brackets
    if (lead == 0x81)
        return 0; // other symbols
    if (lead == 0x82)
        return 1; // full-width digits and letters
    if (const int alphabet = Alphabet(code))
        return alphabet == Alphabet(previous) ? 2 : 0; // a word, or a letter alone in a table
    if (lead == 0x83 || lead == 0x84)
        return 0; // box drawing and the like
    if (lead == 0x87)
        return -4; // vendor special symbols
    // Alone such a kanji is as likely as any; a run of them is a katakana word in EUC-JP.
    if (IsKanaLikeKanji(code))
        return IsKanaLikeKanji(previous) ? -2 : 4;
    if (In(code, 0x889F, 0x9872))
        return 4; // first-level kanji: the common ones
    if (In(code, 0x989F, 0xEAA4))
        return 0; // second-level kanji
    if (In(lead, 0xED, 0xEE) || In(lead, 0xFA, 0xFC))
        return -6; // vendor kanji
    if (In(lead, 0xF0, 0xF9))
        return -10; // user-defined area
    return -6;
}

} // namespace

int ShiftJisPlausibility(std::string_view sjis)
{
    int score = 0;
    // The byte before when it stood alone, the code before when it was a pair, and the kana
    // a voiced or semi-voiced mark belongs to.
    unsigned previous = 0, previousPair = 0, base = 0;
    size_t i = 0;
    const size_t len = sjis.size();
    while (i < len) {
        const unsigned b = static_cast<unsigned char>(sjis[i]);
        if (b < 0x80) {
            previous = base = b;
            previousPair = 0;
            ++i;
        } else if (In(b, 0xA1, 0xDF)) {
            if (b == 0xA5 && IsHalfwidthKana(previous))
                ; // ･ between katakana words
            else if (In(b, 0xA1, 0xA5))
                score -= 4; // half-width punctuation rarely stands amid text
            else if (b == 0xA6)
                ; // ｦ is no part of words, only a particle in text written in katakana alone
            else
                score += FitsInWord(b, previous, base) ? 2 : -3;
            if (b != 0xDE && b != 0xDF)
                base = b;
            previous = b == 0xA5 ? 0 : b; // a new word starts after ･
            previousPair = 0;
            ++i;
        } else if (i + 1 < len) {
            const unsigned trail = static_cast<unsigned char>(sjis[i + 1]);
            score += PairScore(b, trail, previousPair);
            previous = base = 0;
            previousPair = (b << 8) | trail;
            i += 2;
        } else {
            score -= 6;
            ++i;
        }
    }
    return score;
}

std::string DecodeEucOrShiftJis(std::string_view bytes)
{
    size_t sjisInvalid = 0;
    std::string sjisText = DecodeCodePage(bytes, "CP932", &sjisInvalid);
    const std::string eucBytes = EucToShiftJis(bytes);
    size_t eucInvalid = 0;
    std::string eucText = DecodeCodePage(eucBytes, "CP932", &eucInvalid);
    const bool sjisClean = sjisInvalid == std::string_view::npos;
    const bool eucClean = eucInvalid == std::string_view::npos;
    if (sjisClean != eucClean)
        return sjisClean ? sjisText : eucText;
    if (ShiftJisPlausibility(eucBytes) > ShiftJisPlausibility(bytes))
        return eucText;
    return sjisText;
}
