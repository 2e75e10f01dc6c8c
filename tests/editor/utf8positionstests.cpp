#include <string>
#include <string_view>

#include <QString>

#include <gtest/gtest.h>

#include "utf8positions.h"

namespace {

// "設定[Files]" with a character beyond the basic plane: 3-byte kana/kanji, ASCII and a
// 4-byte character that QString holds as a surrogate pair.
const std::string Mixed = "設定 [Files] 𠮷野家";

int QtUnits(std::string_view bytes)
{
    return static_cast<int>(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).size());
}

TEST(Utf8Positions, AgreesWithQStringAtEveryCharacterBoundary)
{
    const std::string texts[] = {Mixed, "ｱｲｳ半角カナ", "abc", "", "日本語\tタブ"};
    for (const auto &text : texts) {
        const QString qs = QString::fromUtf8(text);
        for (int offset = 0; offset <= static_cast<int>(text.size()); ++offset) {
            const bool boundary = offset == static_cast<int>(text.size()) || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
            if (!boundary)
                continue;
            const int index = Utf16IndexFromUtf8Offset(text, offset);
            EXPECT_EQ(index, QtUnits(std::string_view(text).substr(0, offset))) << text << " @" << offset;
            EXPECT_EQ(Utf8OffsetFromUtf16Index(text, index), offset) << text << " @" << offset;
        }
        EXPECT_EQ(Utf16IndexFromUtf8Offset(text, static_cast<int>(text.size())), qs.size());
    }
}

TEST(Utf8Positions, InsideACharacterGoesBackToItsStart)
{
    // "設" is bytes 0..2, "定" 3..5; "𠮷" is bytes 15..18 and the two units 11 and 12.
    EXPECT_EQ(Utf16IndexFromUtf8Offset(Mixed, 1), 0);
    EXPECT_EQ(Utf16IndexFromUtf8Offset(Mixed, 5), 1);
    EXPECT_EQ(Utf16IndexFromUtf8Offset(Mixed, 16), 11);
    EXPECT_EQ(Utf16IndexFromUtf8Offset(Mixed, 18), 11);
    EXPECT_EQ(Utf16IndexFromUtf8Offset(Mixed, 19), 13);
    // Index 12 is the low surrogate of "𠮷".
    EXPECT_EQ(Utf8OffsetFromUtf16Index(Mixed, 12), 15);
    EXPECT_EQ(Utf8OffsetFromUtf16Index(Mixed, 13), 19);
}

TEST(Utf8Positions, OutOfRangeIsClamped)
{
    EXPECT_EQ(Utf16IndexFromUtf8Offset(Mixed, -4), 0);
    EXPECT_EQ(Utf16IndexFromUtf8Offset(Mixed, 1000), QtUnits(Mixed));
    EXPECT_EQ(Utf8OffsetFromUtf16Index(Mixed, -1), 0);
    EXPECT_EQ(Utf8OffsetFromUtf16Index(Mixed, 1000), static_cast<int>(Mixed.size()));
}

TEST(Utf8Positions, InvalidBytesCountAsQStringShowsThem)
{
    // Shift_JIS bytes, a truncated sequence, an encoded surrogate, an overlong form.
    const std::string cases[] = {"\x82\xa0\x82\xa2", "a\xe3\x81", "\xed\xa0\x80x", "\xc0\xaf", "\xff\xfe日"};
    for (const auto &text : cases) {
        EXPECT_EQ(Utf16IndexFromUtf8Offset(text, static_cast<int>(text.size())), QtUnits(text)) << text;
        EXPECT_EQ(Utf8OffsetFromUtf16Index(text, QtUnits(text)), static_cast<int>(text.size())) << text;
    }
}

} // namespace
