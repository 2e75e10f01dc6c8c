#include <gtest/gtest.h>

#include <string>

#include "charcode.h"
#include "japanesecode.h"
#include "japaneseplausibility.h"
#include "unicodedecode.h"

namespace {

using namespace std::string_literals;

struct TDetectCase
{
    const char *Name;
    std::string Bytes;
    CharCode Japanese; // DetectJapaneseCode
    CharCode Any;      // DetectCharCode
};

void PrintTo(const TDetectCase &c, std::ostream *os)
{
    *os << c.Name;
}

class DetectTest : public testing::TestWithParam<TDetectCase>
{
};

TEST_P(DetectTest, Detects)
{
    const auto &c = GetParam();
    EXPECT_EQ(CharCodeName(DetectJapaneseCode(c.Bytes)), std::string(CharCodeName(c.Japanese)));
    EXPECT_EQ(CharCodeName(DetectCharCode(c.Bytes)), std::string(CharCodeName(c.Any)));
}

const std::string AsciiHead(600, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectTest,
    testing::Values(
        TDetectCase{"Empty", "", CharCode::Ascii, CharCode::Binary},
        TDetectCase{"PlainAscii", "[Setup]\r\n", CharCode::Ascii, CharCode::Ascii},
        TDetectCase{"Utf16LeMark", "\xFF\xFE[\0S\0"s, CharCode::Binary, CharCode::Utf16Le},
        TDetectCase{"Utf16BeMark", "\xFE\xFF\0[\0S"s, CharCode::Binary, CharCode::Utf16Be},
        TDetectCase{"Utf8Mark", "\xEF\xBB\xBF[Setup]", CharCode::ShiftJis, CharCode::Utf8Bom},
        TDetectCase{"Utf8MarkAlone", "\xEF\xBB\xBF", CharCode::EucOrShiftJis, CharCode::Utf8Bom},
        TDetectCase{"ControlByteIsBinary", "ab\x01" "cd", CharCode::Binary, CharCode::Binary},
        // The binary pre-scan stops at 512 bytes; the main scan still sees later bytes.
        TDetectCase{"ControlByteAfterPrescan", std::string(700, 'a') + "\x01x", CharCode::Binary, CharCode::Binary},
        // Three-byte UTF-8 after a long ASCII head: the whole text is looked at.
        TDetectCase{"Utf8AfterLongAsciiHead", AsciiHead + "\xE3\x81\x82", CharCode::ShiftJis, CharCode::Utf8},
        TDetectCase{"Utf8TwoByteLatin", "caf\xC3\xA9 au lait", CharCode::EucOrShiftJis, CharCode::Utf8},
        TDetectCase{"Utf8FourByte", "x\xF0\x9F\x98\x80y", CharCode::EucJp, CharCode::Utf8},
        TDetectCase{"Utf8CutInLastCharacter", "\xE6\x97\xA5\xE6\x9C", CharCode::ShiftJis, CharCode::Utf8},
        TDetectCase{"Utf8ThenStrayByte", "\xE6\x97\xA5\x80xx", CharCode::ShiftJis, CharCode::ShiftJis},
        TDetectCase{"JisEscape", "a\x1B$B$\"\x1B(B", CharCode::Jis, CharCode::Jis},
        TDetectCase{"JisOldEscape", "\x1B$@$\"\x1B(J", CharCode::JisOld, CharCode::JisOld},
        TDetectCase{"RomanEscapeDecidesNothing", "\x1B(Jabc", CharCode::Ascii, CharCode::Ascii},
        TDetectCase{"ShiftJisHiragana", "\x82\xA0\x82\xA2", CharCode::ShiftJis, CharCode::ShiftJis},
        TDetectCase{"HalfwidthKanaPairUndecided", "\xB1\xB2", CharCode::EucOrShiftJis, CharCode::EucOrShiftJis},
        TDetectCase{"HalfwidthKanaThenCr", "\xB1\x0D", CharCode::ShiftJis, CharCode::ShiftJis},
        TDetectCase{"EucHighTrail", "\xA4\xF3", CharCode::EucJp, CharCode::EucJp},
        TDetectCase{"EucLeadF0", "\xF0\xA1", CharCode::EucJp, CharCode::EucJp},
        TDetectCase{"EucHalfwidthPrefix", "\x8E\xB1", CharCode::EucOrShiftJis, CharCode::EucOrShiftJis},
        TDetectCase{"ShiftJisLeadE0LowTrail", "\xE0\x40", CharCode::ShiftJis, CharCode::ShiftJis},
        // Half-width kana then a lead byte: the run that follows decides.
        TDetectCase{"RunDecidesShiftJis", "\xB1\xE0\xA1\x88\xA0", CharCode::ShiftJis, CharCode::ShiftJis},
        TDetectCase{"RunDecidesEuc", "\xB1\xE0\xA1\xFE\xA0", CharCode::EucJp, CharCode::EucJp},
        // The last byte is never examined on its own.
        TDetectCase{"LastByteIgnored", "abc\x82", CharCode::Ascii, CharCode::Ascii}),
    [](const testing::TestParamInfo<TDetectCase> &info) { return std::string(info.param.Name); });

TEST(JapaneseArithmetic, JisAndEucPairs)
{
    const auto a = JisPairToShiftJis(0x24, 0x22);
    EXPECT_EQ(a[0], 0x82);
    EXPECT_EQ(a[1], 0xA0);
    const auto kanji = JisPairToShiftJis(0x46, 0x7C); // 日
    EXPECT_EQ(kanji[0], 0x93);
    EXPECT_EQ(kanji[1], 0xFA);
    const auto level2 = JisPairToShiftJis(0x60, 0x21); // a row past 0x5E
    EXPECT_EQ(level2[0], 0xE0);
    EXPECT_EQ(level2[1], 0x9F);

    EXPECT_EQ(EucToShiftJis("\xA4\xA2"), "\x82\xA0");
    EXPECT_EQ(EucToShiftJis("a\x8E\xB1" "b"), "a\xB1" "b"); // half-width kana keep one byte
    EXPECT_EQ(EucToShiftJis("\x8F\xB0\xA1x"), "\x81\xAC" "x"); // JIS X 0212: geta mark
    EXPECT_EQ(EucToShiftJis("x\xA4"), "x\xA4");                // a cut pair is kept as it is

    EXPECT_EQ(JisToShiftJis("\x1B$B$\"\x1B(B"), "\x82\xA0");
    EXPECT_EQ(JisToShiftJis("a\x1B$B$\"$$\x1B(Bb"), "a\x82\xA0\x82\xA2" "b");
    EXPECT_EQ(JisToShiftJis("a\x1B(B"), "a"); // an escape at the end yields nothing
    EXPECT_EQ(JisToShiftJis("a\0b"s), "a\0b"s); // zero bytes are kept, not cut at
}

struct TConvertCase
{
    const char *Name;
    std::string Bytes;
    std::string Utf8;
};

void PrintTo(const TConvertCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ConvertJapaneseCodeTest : public testing::TestWithParam<TConvertCase>
{
};

TEST_P(ConvertJapaneseCodeTest, DecodesIntoUtf8)
{
    EXPECT_EQ(ConvertJapaneseCode(GetParam().Bytes), GetParam().Utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertJapaneseCodeTest,
    testing::Values(
        TConvertCase{"Ascii", "abc", "abc"},
        TConvertCase{"AsciiWithStray80", "a\x80", "a\xEF\xBF\xBD"},
        TConvertCase{"Jis", "\x1B$B$\"\x1B(B", "\xE3\x81\x82"},
        TConvertCase{"JisOld", "\x1B$@F|K\\\x1B(J", "\xE6\x97\xA5\xE6\x9C\xAC"},
        TConvertCase{"Euc", "\xA4\xF3\xC6\xFC", "\xE3\x82\x93\xE6\x97\xA5"},
        TConvertCase{"ShiftJisWith5C", "\x95\x5C\x83\x5C", "\xE8\xA1\xA8\xE3\x82\xBD"},
        TConvertCase{"BinaryNotDecoded", "\x01\x82\xA0", "\x01\xEF\xBF\xBD\xEF\xBF\xBD"},
        // Undecided bytes: EUC-JP hiragana read as Shift_JIS would be half-width punctuation.
        TConvertCase{"UndecidedEucHiragana", "\xA4\xB3\xA4\xCE", "\xE3\x81\x93\xE3\x81\xAE"},
        // Undecided bytes that read as half-width katakana in Shift_JIS stay Shift_JIS.
        TConvertCase{"UndecidedHalfwidthKatakana", "\xB6\xC0\xB6\xC5",
                     "\xEF\xBD\xB6\xEF\xBE\x80\xEF\xBD\xB6\xEF\xBE\x85"},
        TConvertCase{"UndecidedOnlyEucDecodes", "\xB4\xC1\xBB\xFA", "\xE6\xBC\xA2\xE5\xAD\x97"},
        // EUC-JP half-width katakana (0x8E xx) read as Shift_JIS are a run of the kanji of lead
        // 0x8E: here ｺｰﾄﾞ and ﾃﾞｨﾚｸﾄﾘ, not 室鴫柴酌 and 偲酌耳尺失柴借.
        TConvertCase{"UndecidedEucHalfwidthKatakana", "\x8E\xBA\x8E\xB0\x8E\xC4\x8E\xDE",
                     "\xEF\xBD\xBA\xEF\xBD\xB0\xEF\xBE\x84\xEF\xBE\x9E"},
        TConvertCase{"UndecidedEucHalfwidthKatakanaSmallKana",
                     "\x8E\xC3\x8E\xDE\x8E\xA8\x8E\xDA\x8E\xB8\x8E\xC4\x8E\xD8",
                     "\xEF\xBE\x83\xEF\xBE\x9E\xEF\xBD\xA8\xEF\xBE\x9A\xEF\xBD\xB8\xEF\xBE\x84\xEF\xBE\x98"},
        // Those kanji in Shift_JIS where the EUC-JP reading would be no katakana word (ｩ｡).
        TConvertCase{"UndecidedShiftJisKanjiOfLead8E", "\x8E\xA9\x8E\xA1", "\xE8\x87\xAA\xE6\xB2\xBB"},
        // A Cyrillic word in EUC-JP, not half-width kana strung at random.
        TConvertCase{"UndecidedEucCyrillicWord", "\xA7\xB1\xA7\xE2\xA7\xD6\xA7\xD3\xA7\xE0\xA7\xD5\xA7\xDA",
                     "\xD0\x9F\xD1\x80\xD0\xB5\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB8"}),
    [](const testing::TestParamInfo<TConvertCase> &info) { return std::string(info.param.Name); });

TEST(JapanesePlausibility, KanaAndCommonKanjiOutweighStrayHalfwidthPunctuation)
{
    EXPECT_GT(ShiftJisPlausibility("\x82\xB1\x82\xCC"), ShiftJisPlausibility("\xA4\xB3\xA4\xCE"));
    EXPECT_GT(ShiftJisPlausibility("\x93\xFA\x96\x7B"), ShiftJisPlausibility("\xF0\x40\xF0\x41"));
    // A voiced mark after a kana that takes it reads better than after one that does not.
    EXPECT_GT(ShiftJisPlausibility("\xB6\xDE"), ShiftJisPlausibility("\xB1\xDE"));
    // Katakana words keep to their patterns: ｺｰﾄﾞ and ｷｬﾝｾﾙ read better than the same kana
    // with a word starting in ｰ, ｬ or ﾝ.
    EXPECT_GT(ShiftJisPlausibility("\xBA\xB0\xC4\xDE"), ShiftJisPlausibility("\xB0\xBA\xDE\xC4"));
    EXPECT_GT(ShiftJisPlausibility("\xB7\xAC\xDD\xBE\xD9"), ShiftJisPlausibility("\xAC\xB7\xBE\xDD\xD9"));
}

TEST(UnicodeDecoders, Utf8AndUtf16)
{
    EXPECT_EQ(Utf8ToAnsi("a\xC3\xA9"), "a\xC3\xA9");
    EXPECT_EQ(Utf8ToAnsi("a\xC3"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf8BomToAnsi("\xEF\xBB\xBFx"), "x");

    // Mark dropped, surrogate pair joined, zero unit as a space.
    EXPECT_EQ(DecodeUtf16("\xFF\xFE" "A\0\x3D\xD8\x00\xDE\0\0\xE5\x65"s, false),
              "A\xF0\x9F\x98\x80 \xE6\x97\xA5");
    EXPECT_EQ(DecodeUtf16("\xFE\xFF\0A\x65\xE5"s, true), "A\xE6\x97\xA5");
    // A lone surrogate and an odd last byte become U+FFFD.
    EXPECT_EQ(DecodeUtf16("\x3D\xD8" "A\0x"s, false), "\xEF\xBF\xBD" "A\xEF\xBF\xBD");

    int error = 0;
    EXPECT_FALSE(ReadUtf16File("/nonexistent/file.txt", false, &error));
    EXPECT_EQ(error, ENOENT);
}

} // namespace
