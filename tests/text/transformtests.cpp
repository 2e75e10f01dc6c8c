#include <gtest/gtest.h>

#include <string>

#include "texttransform.h"

namespace {

struct TTransformCase
{
    const char *Name;
    std::string (*Transform)(std::string_view);
    std::string Input;
    std::string Expected;
};

void PrintTo(const TTransformCase &c, std::ostream *os)
{
    *os << c.Name;
}

class TransformTest : public testing::TestWithParam<TTransformCase>
{
};

TEST_P(TransformTest, Converts)
{
    EXPECT_EQ(GetParam().Transform(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    testing::Values(
        // Case: ASCII and full-width letters; Greek, Cyrillic and accented letters untouched.
        TTransformCase{"KomojiAsciiAndFullWidth", ConvKomoji, "AbZ9 ＡＢｃ１", "abz9 ａｂｃ１"},
        TTransformCase{"KomojiLeavesGreekCyrillicLatin1", ConvKomoji, "ΑΒΓ ДЖ É", "ΑΒΓ ДЖ É"},
        TTransformCase{"OOmoji", ConvOOmoji, "abz ａｚ αβ", "ABZ ＡＺ αβ"},
        // Width: letters and digits only; full-width punctuation and the ideographic space stay.
        TTransformCase{"ZenEiToHanEi", ConvZenEiToHanEi, "ＡＢｃ１２！　ア", "ABc12！　ア"},
        TTransformCase{"HanEiToZenEi", ConvHanEiToZenEi, "Ab9 -!", "Ａｂ９ -!"},
        // Kana: the listed ranges only; the prolonged mark and iteration marks stay.
        TTransformCase{"HiraToZenKana", ConvHiraToZenKana, "ぁあがんゔー漢ゝ", "ァアガンゔー漢ゝ"},
        TTransformCase{"ZenKanaToHira", ConvZenKanaToHira, "ァアガンヴヵヶー・", "ぁあがんゔゕゖー・"},
        TTransformCase{"HanKanaToZenVoiced", ConvHanKanaToZen, "ｶﾞｷﾞﾊﾟｳﾞﾂﾞ", "ガギパヴヅ"},
        TTransformCase{"HanKanaToZenMarkNotJoined", ConvHanKanaToZen, "ｶA ｱﾞ ｯﾞ", "カA アﾞ ッﾞ"},
        TTransformCase{"HanKanaToZenLoneMarkAtEnd", ConvHanKanaToZen, "xﾞ", "xﾞ"},
        TTransformCase{"HanKanaToZenSymbolsStay", ConvHanKanaToZen, "｡｢｣､･ｦｧｰﾝ", "｡｢｣､･ｦァーン"},
        TTransformCase{"ZenKanaToHan", ConvZenKanaToHan, "ガパヴァッヲン", "ｶﾞﾊﾟｳﾞｧｯｦﾝ"},
        TTransformCase{"ZenKanaToHanNoHalfForm", ConvZenKanaToHan, "ヮヰヱヵヶー", "ヮヰヱヵヶー"},
        // Malformed bytes pass through untouched.
        TTransformCase{"MalformedBytesKept", ConvOOmoji, "a\xFF" "b\xE3\x81", "A\xFF" "B\xE3\x81"}),
    [](const testing::TestParamInfo<TTransformCase> &info) { return std::string(info.param.Name); });

// Every half-width kana converts to full width and back to the same characters, marks
// included; only the prolonged sound mark stays full width, being no katakana letter.
TEST(Transform, HalfwidthKanaRoundTrip)
{
    std::string all;
    for (char32_t c = 0xFF67; c <= 0xFF9D; ++c) {
        if (c == 0xFF70)
            continue;
        char buffer[4] = {static_cast<char>(0xEF), static_cast<char>(0xBC | ((c >> 6) & 0x03)),
                          static_cast<char>(0x80 | (c & 0x3F)), 0};
        all += buffer;
    }
    const std::string voiced = "ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟｳﾞ";
    EXPECT_EQ(ConvZenKanaToHan(ConvHanKanaToZen(all)), all);
    EXPECT_EQ(ConvZenKanaToHan(ConvHanKanaToZen(voiced)), voiced);
    EXPECT_EQ(ConvHanKanaToZen(voiced), "ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポヴ");
    EXPECT_EQ(ConvZenKanaToHan(ConvHanKanaToZen("ｰ")), "ー");
}

} // namespace
