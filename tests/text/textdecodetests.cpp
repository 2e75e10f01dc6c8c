/*
 * Checks DecodeUtf8OrShiftJis against fixed byte strings, one named test per case. The cases cover
 * a dropped mark, UTF-8 passed through, Shift_JIS pairs and single bytes decoded, and bytes that
 * do not decode being replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "textdecode.h"

namespace {

struct TDecodeCase
{
    // Becomes the test's name through the lambda below, so it must be unique and made of letters
    // and digits.
    const char *Name;
    std::string Bytes;
    std::string Expected;
};

class DecodeUtf8OrShiftJisTest : public testing::TestWithParam<TDecodeCase>
{
};

TEST_P(DecodeUtf8OrShiftJisTest, Decodes)
{
    EXPECT_EQ(DecodeUtf8OrShiftJis(GetParam().Bytes), GetParam().Expected);
}

// The last case shows that a bad second byte replaces only the lead byte, leaving 0x7F and the
// ASCII after it as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8OrShiftJisTest,
    testing::Values(
        TDecodeCase{"Empty", "", ""},
        TDecodeCase{"BomOnly", "\xEF\xBB\xBF", ""},
        TDecodeCase{"Utf8WithBom", "\xEF\xBB\xBF" "a=\xE6\x97\xA5\xE6\x9C\xAC", "a=\xE6\x97\xA5\xE6\x9C\xAC"},
        TDecodeCase{"Utf8Latin", "caf\xC3\xA9", "caf\xC3\xA9"},
        // 0x5C as the second byte of a Shift_JIS pair must not turn into a backslash.
        TDecodeCase{"ShiftJisWith5CTrail", "\x95\x5C\x8E\xA6", "\xE8\xA1\xA8\xE7\xA4\xBA"},
        TDecodeCase{"ShiftJisHalfwidthKana", "\xB1\xB2", "\xEF\xBD\xB1\xEF\xBD\xB2"},
        TDecodeCase{"InvalidByteReplaced", "a\x80" "b", "a\xEF\xBF\xBD" "b"},
        TDecodeCase{"TruncatedPairAtEnd", "\x93\xFA\x96", "\xE6\x97\xA5\xEF\xBF\xBD"},
        TDecodeCase{"InvalidTrailKeepsFollowingAscii", "\x81\x7F" "x", "\xEF\xBF\xBD\x7F" "x"}),
    [](const testing::TestParamInfo<TDecodeCase> &info) { return std::string(info.param.Name); });

} // namespace
