// Byte soup from a fixed seed: whatever comes in, the decoders give well-formed UTF-8 and the
// document layer's round-trip mark tells the truth.

#include <gtest/gtest.h>

#include <random>

#include "documentfile.h"
#include "japanesecode.h"
#include "textdecode.h"
#include "textfiledetect.h"
#include "utf8.h"

namespace {

// Mostly bytes that matter to the encodings: ASCII, line ends, lead and trail bytes of
// Shift_JIS, EUC-JP and UTF-8, escapes, zero bytes.
std::string Soup(std::mt19937 &random)
{
    static const unsigned char pool[] = {'a', ' ', '\\', '[', '\r', '\n', 0x00, 0x1B, '$', 'B', '(', 0x80,
                                         0x81, 0x82, 0x8E, 0x8F, 0x95, 0x5C, 0xA0, 0xA4, 0xB1, 0xDE, 0xE0,
                                         0xE3, 0xED, 0xEF, 0xBB, 0xBF, 0xF0, 0xFA, 0xFC, 0xFE, 0xFF, 0x40};
    std::string bytes(random() % 64, '\0');
    for (auto &b : bytes)
        b = static_cast<char>(random() % 4 == 0 ? random() % 256 : pool[random() % sizeof pool]);
    return bytes;
}

TEST(RandomBytes, DecodersGiveUtf8AndTheMarkIsTruthful)
{
    std::mt19937 random(7);
    int survived = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string bytes = Soup(random);
        ASSERT_TRUE(utf8::IsValid(DecodeTextDetect(bytes).Text)) << testing::PrintToString(bytes);
        ASSERT_TRUE(utf8::IsValid(ConvertJapaneseCode(bytes))) << testing::PrintToString(bytes);
        ASSERT_TRUE(utf8::IsValid(DecodeUtf8OrShiftJis(bytes))) << testing::PrintToString(bytes);

        const TDocumentText document = DecodeDocument(bytes);
        for (const auto &line : document.Lines)
            ASSERT_TRUE(utf8::IsValid(line));
        const auto written = EncodeDocument(document);
        ASSERT_EQ(document.SurvivesRoundTrip(), written && *written == bytes) << testing::PrintToString(bytes);
        survived += document.SurvivesRoundTrip();
    }
    // The soup must hold both outcomes, or the check above proved nothing.
    EXPECT_GT(survived, 1000);
    EXPECT_LT(survived, 19000);
}

// Read in any encoding (reopening), bytes that do not decode are held, so the document gives
// its bytes back unless it says otherwise.
TEST(RandomBytes, EveryEncodingKeepsTheBytesOrSaysSo)
{
    std::mt19937 random(11);
    for (int i = 0; i < 1500; ++i) {
        const std::string bytes = Soup(random);
        for (const TDocumentEncoding encoding : DocumentEncodings()) {
            const TDocumentText document = DecodeDocument(bytes, encoding);
            const auto written = EncodeDocument(document);
            ASSERT_EQ(document.SurvivesRoundTrip(), written && *written == bytes)
                << DocumentEncodingName(encoding) << ' ' << testing::PrintToString(bytes);
            // Replaced bytes only where real characters of the held range turned holding off
            // (CP950's user-defined ones).
            if (document.HoldsBytes) {
                ASSERT_FALSE(document.HasIssue(TRoundTripLoss::InvalidBytes)) << testing::PrintToString(bytes);
            }
        }
    }
}

} // namespace
