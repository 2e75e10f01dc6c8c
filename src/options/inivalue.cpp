/*
 * Converts the integer and boolean values of the settings files between text and numbers. Booleans
 * go through the integer parser, so any number reads as a boolean, and only 1 and 0 are ever
 * written.
 */
#include "inivalue.h"

#include <limits>

#include "hexdigits.h"

std::optional<std::int32_t> ParseIniInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (!text.empty() && text.front() == '$') {
        hex = true;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = true;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;

    if (hex) {
        const auto pattern = ParseHexDigits(text);
        if (!pattern)
            return std::nullopt;
        // The sign is applied to the bit pattern modulo 2^32, so "-$1" gives 0xFFFFFFFF, which
        // reads as -1.
        return static_cast<std::int32_t>(negative ? 0u - *pattern : *pattern);
    }

    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the int32 maximum so that "-2147483648" can be parsed. The
        // positive form of that number is refused below, once the sign is known.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<bool> ParseIniBool(std::string_view text)
{
    const auto value = ParseIniInteger(text);
    if (!value)
        return std::nullopt;
    return *value != 0;
}

std::string FormatIniInteger(std::int32_t value)
{
    return std::to_string(value);
}

std::string FormatIniBool(bool value)
{
    return value ? "1" : "0";
}
