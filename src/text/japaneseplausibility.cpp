#include "japaneseplausibility.h"

#include "codepage.h"
#include "japanesecode.h"

namespace {

inline bool In(unsigned b, unsigned low, unsigned high)
{
    return b >= low && b <= high;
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

int PairScore(unsigned lead, unsigned trail)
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
    if (lead == 0x83 || lead == 0x84)
        return 0; // Greek, Cyrillic, box drawing: rare, but real in tables
    if (lead == 0x87)
        return -4; // vendor special symbols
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
    unsigned previous = 0;
    size_t i = 0;
    const size_t len = sjis.size();
    while (i < len) {
        const unsigned b = static_cast<unsigned char>(sjis[i]);
        if (b < 0x80) {
            previous = b;
            ++i;
        } else if (In(b, 0xA1, 0xDF)) {
            const bool afterKana = In(previous, 0xA6, 0xDF);
            if (In(b, 0xA1, 0xA5))
                score -= 4; // half-width punctuation rarely stands amid text
            else if (In(b, 0xA7, 0xAF) && !afterKana)
                score -= 3; // a small kana starts no word
            else if (b == 0xDE)
                score += TakesVoicedMark(previous) ? 3 : -4;
            else if (b == 0xDF)
                score += TakesSemiVoicedMark(previous) ? 3 : -4;
            else
                score += 2;
            previous = b;
            ++i;
        } else if (i + 1 < len) {
            score += PairScore(b, static_cast<unsigned char>(sjis[i + 1]));
            previous = 0;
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
