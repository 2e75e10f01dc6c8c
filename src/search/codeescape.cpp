/*
 * Reads the hex and octal code escapes, moving pos past the digits and throwing TRegexError with
 * the message for that escape when the value cannot be used.
 */
#include "codeescape.h"

#include "matchcore.h"
#include "searchmessages.h"

namespace codeescape {
namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

} // namespace

char32_t ReadHex(std::string_view text, size_t &pos)
{
    ++pos; // the "x"
    char32_t code = 0;
    int digits = 0;
    // At most four digits are taken, so "x12345" reads 0x1234 and leaves "5" for the caller.
    while (digits < 4 && pos < text.size() && HexValue(text[pos]) >= 0) {
        code = code * 16 + static_cast<char32_t>(HexValue(text[pos]));
        ++pos;
        ++digits;
    }
    if (digits == 0 || IsSurrogate(code))
        throw TRegexError(searchmessages::BadHex);
    return code;
}

char32_t ReadOctal(std::string_view text, size_t &pos)
{
    char32_t code = 0;
    int digits = 0;
    // Six octal digits can exceed 0xFFFF, hence the range check: "177777" is 0xFFFF and accepted,
    // "200000" is 0x10000 and thrown.
    while (digits < 6 && pos < text.size() && IsOctalDigit(text[pos])) {
        code = code * 8 + static_cast<char32_t>(text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0 || code > 0xFFFF || IsSurrogate(code))
        throw TRegexError(searchmessages::BadOctal);
    return code;
}

} // namespace codeescape
