// Bytes that do not decode in a document's encoding are held as characters of their own and
// written back as the same bytes; a file that really holds such characters keeps them.

#include <gtest/gtest.h>

#include "codepage.h"
#include "documentfile.h"
#include "heldbytes.h"
#include "testiconv.h"

using namespace std::string_literals;

namespace {

std::string Held(unsigned char byte)
{
    std::string text;
    AppendHeldByte(text, byte);
    return text;
}

struct THeldCase
{
    const char *Name;
    std::string Bytes;
    TDocumentEncoding Encoding;
    size_t Line;      // the line that holds bytes
    std::string Text; // that line decoded
};

void PrintTo(const THeldCase &c, std::ostream *os)
{
    *os << c.Name;
}

class HeldBytesTest : public testing::TestWithParam<THeldCase>
{
};

TEST_P(HeldBytesTest, ShownAsCharactersAndWrittenBackAsBytes)
{
    const auto &c = GetParam();
    const TDocumentText document = DecodeDocument(c.Bytes);
    EXPECT_STREQ(DocumentEncodingName(document.Encoding), DocumentEncodingName(c.Encoding));
    EXPECT_TRUE(document.HoldsBytes);
    EXPECT_TRUE(document.Issues.empty()) << "no question before saving";
    ASSERT_GT(document.Lines.size(), c.Line);
    EXPECT_EQ(document.Lines[c.Line], c.Text);
    EXPECT_EQ(EncodeDocument(document).value_or("<failed>"), c.Bytes);

    // The whole-text form holds the same characters.
    std::string lfText;
    DecodeDocument(c.Bytes, lfText);
    EXPECT_EQ(lfText, JoinTextLines(document.Lines, TLineEnd::Lf));

    // An edit elsewhere changes only what was edited.
    TDocumentText edited = document;
    edited.Lines[0] = "; edited";
    const size_t firstEnd = c.Bytes.find_first_of("\r\n");
    const std::string expected = (document.Encoding == TDocumentEncoding::Utf8Bom ? "\xEF\xBB\xBF"s : ""s)
        + "; edited" + c.Bytes.substr(firstEnd);
    EXPECT_EQ(EncodeDocument(edited).value_or("<failed>"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, HeldBytesTest,
    testing::Values(
        // Japanese UTF-8 with a cut character and a stray byte: still UTF-8.
        THeldCase{"Utf8", "[Setup]\nAppName=日本語のテスト\xE8\xAA\n; コメント \xFF です\n", TDocumentEncoding::Utf8, 1,
                  "AppName=日本語のテスト" + Held(0xE8) + Held(0xAA)},
        // An overlong form: each of its bytes is held.
        THeldCase{"Utf8Bom", "\xEF\xBB\xBF[Setup]\r\nAppName=a\xC0\xAF" "b\r\n", TDocumentEncoding::Utf8Bom, 1,
                  "AppName=a" + Held(0xC0) + Held(0xAF) + "b"},
        // A lead byte without its trail byte, before an ASCII byte that is kept as such.
        THeldCase{"Cp932", "[Setup]\r\nAppName=\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x58\x83\x67\x82\xC5\x82\xB7\x81!\r\n"
                      "; \x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x90\xE0\x96\xBE\r\n",
                  TDocumentEncoding::ShiftJis, 1, "AppName=日本語のテストです" + Held(0x81) + "!"},
        // CP1251 declares itself; 0x98 is the one byte it leaves undefined.
        THeldCase{"Cp1251Declared",
                  "[LangOptions]\r\nLanguageCodePage=1251\r\n[Messages]\r\nSetupAppTitle=\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0\x98\r\n",
                  TDocumentEncoding::Cp1251, 3, "SetupAppTitle=Установка" + Held(0x98)},
        // CP1252 leaves 0x81 and 0x9D undefined.
        THeldCase{"Cp1252", "[Setup]\r\nAppCopyright=Copyright \xA9 2024 Soci\xE9t\xE9 g\xE9n\xE9rale \x9D\x81\r\n"
                            "AppName=\xC9" "diteur de scripts\r\n",
                  TDocumentEncoding::Cp1252, 1, "AppCopyright=Copyright © 2024 Société générale " + Held(0x9D) + Held(0x81)},
        // CP1258 keeps an accent byte (0xEC, U+0301) apart from the letter before it, so it
        // goes back as it came.
        THeldCase{"Cp1258Accent", "[LangOptions]\nLanguageCodePage=1258\n; Cha\xECo \xDD\n", TDocumentEncoding::Cp1258, 2,
                  "; Cha\xCC\x81o \xC6\xAF"}),
    [](const testing::TestParamInfo<THeldCase> &info) { return std::string(info.param.Name); });

// Every byte of every page comes back as itself: all of them in a row where each byte is a
// character, each alone where two bytes can make one. Each defined byte of a single-byte
// page reads as iconv reads it.
TEST(HeldBytes, EveryByteOfEveryPageSurvives)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (const TDocumentEncoding encoding : DocumentEncodings()) {
        const char *charset = DocumentEncodingCharset(encoding);
        const bool multiByte = encoding == TDocumentEncoding::ShiftJis || encoding == TDocumentEncoding::Cp936
            || encoding == TDocumentEncoding::Cp949 || encoding == TDocumentEncoding::Cp950;
        if (!multiByte) {
            EXPECT_EQ(EncodeCodePageReleasing(DecodeCodePageHolding(all, charset), charset).value_or("<failed>"), all)
                << charset;
        }
        for (int b = 0x80; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const std::string text = DecodeCodePageHolding(byte, charset);
            EXPECT_EQ(EncodeCodePageReleasing(text, charset).value_or("<failed>"), byte) << charset << " byte " << b;
            if (!multiByte && DocumentEncodingCodePage(encoding) != 0) {
                const auto reference = IconvConvert(byte, charset, "UTF-8");
                EXPECT_EQ(text, reference.value_or(Held(static_cast<unsigned char>(b)))) << charset << " byte " << b;
            }
        }
    }
}

TEST(HeldBytes, TypedCharactersWithoutAFormAreRefusedWhereTheyStand)
{
    TDocumentText document = DecodeDocument("[LangOptions]\r\nLanguageCodePage=1251\r\nName=\xC8\xEC\xFF\r\n");
    ASSERT_EQ(document.Encoding, TDocumentEncoding::Cp1251);
    document.Lines[2] = "Name=Имя 日本";
    TDocumentError error;
    EXPECT_FALSE(EncodeDocument(document, &error));
    EXPECT_EQ(error.Kind, TDocumentError::Unencodable);
    EXPECT_EQ(error.Line, 2u);
    EXPECT_EQ(error.Column, std::string("Name=Имя ").size());
    EXPECT_TRUE(EncodingHolds(TDocumentEncoding::Cp1251, "Имя" + Held(0x98)));
    EXPECT_FALSE(EncodingHolds(TDocumentEncoding::Cp1251, "日本"));
}

// A file that really holds characters of the held range keeps them as characters: its bytes
// that do not decode become U+FFFD, and the question before saving comes back.
TEST(HeldBytes, RealCharactersOfTheRangeTurnHoldingOff)
{
    const std::string real = "\xEF\x9E\x81"; // U+F781, a character of the file
    TDocumentText clean = DecodeDocument("a" + real + "b\r\n");
    EXPECT_FALSE(clean.HoldsBytes);
    EXPECT_TRUE(clean.Issues.empty());
    EXPECT_EQ(clean.Lines[0], "a" + real + "b");
    EXPECT_EQ(EncodeDocument(clean).value_or("<failed>"), "a" + real + "b\r\n");

    TDocumentText damaged = DecodeDocument("[Setup]\r\nAppName=日本語のテスト" + real + "\xFF\r\n");
    EXPECT_EQ(damaged.Encoding, TDocumentEncoding::Utf8);
    EXPECT_FALSE(damaged.HoldsBytes);
    ASSERT_EQ(damaged.Issues.size(), 1u);
    EXPECT_EQ(damaged.Issues[0].Loss, TRoundTripLoss::InvalidBytes);
    EXPECT_EQ(damaged.Issues[0].Offset, std::string("[Setup]\r\nAppName=日本語のテスト").size() + 3);
    EXPECT_EQ(damaged.Lines[1], "AppName=日本語のテスト" + real + "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeDocument(damaged).value_or("<failed>"), "[Setup]\r\nAppName=日本語のテスト" + real + "\xEF\xBF\xBD\r\n");

    // Some of CP950's user-defined characters (C6A1-C8FE) are such characters.
    const std::string big5Bytes = "[LangOptions]\r\nLanguageCodePage=950\r\nName=\xC8\x40\r\n";
    const TDocumentText big5 = DecodeDocument(big5Bytes);
    EXPECT_EQ(big5.Encoding, TDocumentEncoding::Cp950);
    EXPECT_FALSE(big5.HoldsBytes);
    EXPECT_TRUE(big5.Issues.empty());
    EXPECT_EQ(EncodeDocument(big5).value_or("<failed>"), big5Bytes);
}

TEST(HeldBytes, RecognisedInText)
{
    EXPECT_TRUE(IsHeldByte(HeldByteCharacter(0x80)));
    EXPECT_TRUE(IsHeldByte(HeldByteCharacter(0xFF)));
    EXPECT_FALSE(IsHeldByte(0xF77F));
    EXPECT_FALSE(IsHeldByte(0xF800));
    EXPECT_EQ(HeldByteValue(HeldByteCharacter(0x9C)), 0x9C);
    const std::string text = "a" + Held(0x80) + "\xEF\x9D\xBF" + Held(0xFF) + "\xEF\xA0\x80";
    EXPECT_EQ(CountHeldBytes(text), 2u);
    EXPECT_EQ(HeldByteAt(text, 1), 3u);
    EXPECT_EQ(HeldByteAt(text, 4), 0u);
}

} // namespace
