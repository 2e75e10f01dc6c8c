// Arbitrary bytes through detection, decoding, the document round trip and the transforms.
// A document that claims to survive the round trip must give back exactly its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "charcode.h"
#include "documentfile.h"
#include "textdecode.h"
#include "textfiledetect.h"
#include "texttransform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    (void)DetectCharCode(bytes);
    (void)DecodeUtf8OrShiftJis(bytes);
    const auto detected = DecodeTextDetect(bytes);

    const auto document = DecodeDocument(bytes);
    if (document.SurvivesRoundTrip()) {
        const auto encoded = EncodeDocument(document);
        if (!encoded || *encoded != bytes)
            std::abort();
    }
    // Reopened in each encoding, the same holds.
    for (const TDocumentEncoding encoding : DocumentEncodings()) {
        const auto reopened = DecodeDocument(bytes, encoding);
        if (reopened.SurvivesRoundTrip()) {
            const auto encoded = EncodeDocument(reopened);
            if (!encoded || *encoded != bytes)
                std::abort();
        }
    }

    const std::string text = DecodeUtf8OrShiftJis(bytes);
    for (auto transform : {ConvKomoji, ConvOOmoji, ConvZenEiToHanEi, ConvHanEiToZenEi, ConvHiraToZenKana,
                           ConvZenKanaToHira, ConvHanKanaToZen, ConvZenKanaToHan})
        (void)transform(text);
    return 0;
}
