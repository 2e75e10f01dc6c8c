#include "charcode.h"

#include "utf8.h"

const char *CharCodeName(CharCode code)
{
    switch (code) {
    case CharCode::Ascii: return "Ascii";
    case CharCode::Binary: return "Binary";
    case CharCode::Jis: return "Jis";
    case CharCode::JisOld: return "JisOld";
    case CharCode::EucJp: return "EucJp";
    case CharCode::ShiftJis: return "ShiftJis";
    case CharCode::EucOrShiftJis: return "EucOrShiftJis";
    case CharCode::Utf16Le: return "Utf16Le";
    case CharCode::Utf16Be: return "Utf16Be";
    case CharCode::Utf8Bom: return "Utf8Bom";
    case CharCode::Utf8: return "Utf8";
    }
    return "?";
}

namespace {

inline bool In(unsigned char b, unsigned char low, unsigned char high)
{
    return b >= low && b <= high;
}

inline bool IsBinaryByte(unsigned char b)
{
    return b < 0x08 || b == 0xFF;
}

} // namespace

CharCode DetectJapaneseCode(std::string_view text)
{
    const size_t len = text.size();
    auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };

    for (size_t i = 0; i < BinaryScanLimit && i + 1 < len; ++i) {
        if (IsBinaryByte(at(i)))
            return CharCode::Binary;
    }

    // A byte is looked at only while another follows it, so the last byte never decides.
    CharCode code = CharCode::Ascii;
    size_t i = 0;
    while ((code == CharCode::Ascii || code == CharCode::EucOrShiftJis) && i + 1 < len) {
        const unsigned char b = at(i);
        if (b == 0x1B) {
            ++i; // ESC
            if (at(i) == 0x24) {
                ++i;
                if (i < len && at(i) == 0x42)
                    code = CharCode::Jis;
                else if (i < len && at(i) == 0x40)
                    code = CharCode::JisOld;
            }
        } else if (IsBinaryByte(b)) {
            code = CharCode::Binary;
        } else if (b <= 0x7F) {
            // ASCII decides nothing.
        } else if (In(b, 0x81, 0x8D) || In(b, 0x8F, 0x9F)) {
            code = CharCode::ShiftJis;
        } else if (b == 0x8E) {
            const unsigned char c = at(++i);
            if (In(c, 0x40, 0x7E) || In(c, 0x80, 0xA0) || In(c, 0xE0, 0xFC))
                code = CharCode::ShiftJis;
            else if (In(c, 0xA1, 0xDF))
                code = CharCode::EucOrShiftJis;
        } else if (In(b, 0xA1, 0xDF)) {
            const unsigned char c = at(++i);
            if (In(c, 0xF0, 0xFE)) {
                code = CharCode::EucJp;
            } else if (In(c, 0xA1, 0xDF)) {
                code = CharCode::EucOrShiftJis;
            } else if (In(c, 0xE0, 0xEF)) {
                // A half-width kana then a Shift_JIS lead byte, or an EUC-JP pair: the run
                // of high bytes that follows may tell.
                code = CharCode::EucOrShiftJis;
                ++i;
                while (i < len && at(i) >= 0x40 && code == CharCode::EucOrShiftJis) {
                    const unsigned char d = at(i);
                    if (In(d, 0x81, 0x8D) || In(d, 0x8F, 0x9C))
                        code = CharCode::ShiftJis;
                    else if (d == 0xFD || d == 0xFE)
                        code = CharCode::EucJp;
                    ++i;
                }
                // The run's end, a byte below 0x40, is passed over unexamined.
            } else if (c <= 0x9F) {
                code = CharCode::ShiftJis;
            }
        } else if (In(b, 0xF0, 0xFE)) {
            code = CharCode::EucJp;
        } else if (In(b, 0xE0, 0xEF)) {
            const unsigned char c = at(++i);
            if (In(c, 0x40, 0x7E) || In(c, 0x80, 0xA0))
                code = CharCode::ShiftJis;
            else if (c == 0xFD || c == 0xFE)
                code = CharCode::EucJp;
            else if (In(c, 0xA1, 0xFC))
                code = CharCode::EucOrShiftJis;
        }
        ++i;
    }
    return code;
}

CharCode DetectCharCode(std::string_view text)
{
    const size_t len = text.size();
    if (len == 0)
        return CharCode::Binary;
    if (len >= 2 && text[0] == '\xFF' && text[1] == '\xFE')
        return CharCode::Utf16Le;
    if (len >= 2 && text[0] == '\xFE' && text[1] == '\xFF')
        return CharCode::Utf16Be;
    // A file holding only the mark is UTF-8 too.
    if (utf8::HasBom(text))
        return CharCode::Utf8Bom;
    // Whole text, every sequence length: a long ASCII head or accented Latin letters must
    // not hide UTF-8. A file cut in the middle of its last character is still UTF-8.
    bool multiByte = false;
    const size_t invalid = utf8::FirstInvalid(text, &multiByte);
    if (invalid == std::string_view::npos ? multiByte
                                          : invalid + 3 >= len && utf8::TruncatedTail(text) > 0)
        return CharCode::Utf8;
    return DetectJapaneseCode(text);
}
