/*
 * Checks that ParseHexDigits accepts only a non-empty run of hexadecimal digits in either case
 * that fits in 32 bits, and rejects overflow, signs, spaces, prefixes and other characters.
 */
#include <gtest/gtest.h>

#include <optional>

#include "hexdigits.h"

namespace {

TEST(HexDigits, ValuesThatFitIn32Bits)
{
    struct Case
    {
        const char *text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"0", 0u},
        {"aBcD", 0xABCDu},
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"0000000000ff", 0xFFu}, // leading zeros do not count against the width
        {"100000000", std::nullopt},
        {"FFFFFFFFFFFFFFFFFFFF", std::nullopt}, // no wrap-around on long input
        {"", std::nullopt},
        {"12G", std::nullopt},
        {" 1", std::nullopt},
        {"-1", std::nullopt},
        {"0x1", std::nullopt},
    };
    // The quotes make an empty or space-led input visible in a failure message.
    for (const auto &c : cases)
        EXPECT_EQ(ParseHexDigits(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
