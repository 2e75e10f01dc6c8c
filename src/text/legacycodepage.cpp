#include "legacycodepage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <uchardet.h>

#include "asciicase.h"
#include "codepage.h"
#include "documentencoding.h"
#include "japanesecode.h"
#include "japaneseplausibility.h"
#include "utf8.h"

namespace {

constexpr int kLegacyCodePages[] = {874, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// What one byte that is invalid in CP932 weighs against Shift_JIS. Text in another code
// page read as Shift_JIS scores well on its accidental kana and kanji (Thai and Arabic
// language files reach +4000), but stumbles on an invalid byte every 20 to 40 bytes.
constexpr int kInvalidWeight = 40;

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

size_t CountReplacements(std::string_view text)
{
    size_t count = 0;
    for (size_t pos = 0; (pos = text.find(utf8::Replacement, pos)) != std::string_view::npos; pos += 3)
        ++count;
    return count;
}

// How many bytes do not decode in the charset; a character that the end of the file cut
// off is forgiven.
size_t InvalidBytes(std::string_view bytes, const char *charset)
{
    const std::string text = DecodeCodePage(bytes, charset);
    const size_t invalid = CountReplacements(text);
    if (invalid == 0 || !text.ends_with(utf8::Replacement))
        return invalid;
    for (size_t cut = 1; cut <= 2 && cut < bytes.size(); ++cut) {
        const size_t shorter = CountReplacements(DecodeCodePage(bytes.substr(0, bytes.size() - cut), charset));
        if (shorter < invalid)
            return shorter;
    }
    return invalid;
}

// How well the bytes read as Shift_JIS: the plausibility measure, each byte that is invalid
// in CP932 weighing heavily against it.
long long ShiftJisScore(std::string_view bytes)
{
    return ShiftJisPlausibility(bytes) - kInvalidWeight * static_cast<long long>(InvalidBytes(bytes, "CP932"));
}

// Whether the bytes have EUC-JP's shape: a byte above ASCII is 8E with a half-width kana,
// 8F with two more, or one of A1-FE with a second; a character the end cut off is forgiven.
// Cheaper than decoding, and most text in other code pages fails it early.
bool HasEucJpShape(std::string_view bytes)
{
    auto high = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const size_t length = lead < 0x80 ? 1 : lead == 0x8F ? 3 : 2;
        if (lead >= 0x80 && lead != 0x8E && lead != 0x8F && !high(lead))
            return false;
        for (size_t k = 1; k < length && i + k < bytes.size(); ++k) {
            if (!high(static_cast<unsigned char>(bytes[i + k])))
                return false;
        }
        i += length;
    }
    return true;
}

// The same for EUC-JP, which must decode cleanly; nothing when it does not.
std::optional<long long> EucJpScore(std::string_view bytes)
{
    if (!HasEucJpShape(bytes) || InvalidBytes(bytes, "EUC-JP") > 0)
        return std::nullopt;
    return ShiftJisPlausibility(EucToShiftJis(bytes));
}

// Chinese (GB2312) and Korean (EUC-KR) text is well-formed EUC-JP too, and reads as kanji;
// Japanese text has kana.
bool HasEucKana(std::string_view bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
            continue;
        if (lead == 0x8E || lead == 0xA4 || lead == 0xA5)
            return true; // half-width kana, hiragana, katakana
        i += lead == 0x8F ? 2 : 1;
    }
    return false;
}

// Chinese and Korean bytes read as Shift_JIS are mostly half-width katakana, which the
// plausibility measure counts for Japanese; Japanese text of any length has kana of the
// double-byte kind too.
bool HasShiftJisKana(std::string_view bytes)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80 || (lead >= 0xA1 && lead <= 0xDF))
            continue;
        const auto trail = static_cast<unsigned char>(bytes[i + 1]);
        if ((lead == 0x82 && trail >= 0x9F && trail <= 0xF1) || (lead == 0x83 && trail >= 0x40 && trail <= 0x96))
            return true;
        ++i;
    }
    return false;
}

// Letters of the scripts the code pages serve (accents and vowel signs included), as
// against their symbols and punctuation.
bool IsLetter(char32_t c)
{
    if (c >= 0xC0 && c <= 0xFF)
        return c != 0xD7 && c != 0xF7;
    if (c == 0xAA || c == 0xB5 || c == 0xBA)
        return true;
    if (c >= 0x0370 && c <= 0x03FF)
        return c != 0x037E && c != 0x0384 && c != 0x0385 && c != 0x0387;
    if (c >= 0x0600 && c <= 0x06FF)
        return c != 0x060C && c != 0x061B && c != 0x061F;
    return (c >= 0x0100 && c <= 0x036F)   // Latin extensions, combining accents
        || (c >= 0x0400 && c <= 0x05FF)   // Cyrillic, Hebrew
        || (c >= 0x0E00 && c <= 0x0E7F)   // Thai
        || (c >= 0x1E00 && c <= 0x1EFF)   // Vietnamese letters
        || c == 0x200C || c == 0x200D     // joiners of Arabic script
        || (c >= 0x3040 && c <= 0x30FF)   // kana
        || (c >= 0x3400 && c <= 0x9FFF)   // ideographs
        || (c >= 0xAC00 && c <= 0xD7A3)   // Hangul
        || (c >= 0xF900 && c <= 0xFAFF);
}

// Whether the non-ASCII characters of a text are mostly letters: text read in its own code
// page is words; Japanese tables of Greek or Cyrillic letters read in CP1252 are "„B" and
// "§²".
bool ReadsAsWords(std::string_view text)
{
    size_t letters = 0, others = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        (IsLetter(utf8::Next(text, pos)) ? letters : others) += 1;
    }
    return letters > others;
}

// Pages whose letters all lie above ASCII: there a word is a run of such bytes, while a
// table of double-byte characters amid ASCII gives runs of exactly two.
bool HasLongerRuns(std::string_view bytes)
{
    size_t runs = 0, total = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80) {
            ++length;
            ++i;
        }
        ++runs;
        total += length;
    }
    return runs == 0 || total > 2 * runs;
}

bool IsNonLatinSingleByte(int codePage)
{
    return codePage == 874 || codePage == 1251 || codePage == 1253 || codePage == 1255 || codePage == 1256;
}

bool IsChineseOrKorean(int codePage)
{
    return codePage == 936 || codePage == 949 || codePage == 950;
}

// libuchardet's answer for the bytes.
std::string Guess(std::string_view bytes)
{
    const std::unique_ptr<uchardet, void (*)(uchardet_t)> detector(uchardet_new(), uchardet_delete);
    if (!detector)
        return {};
    if (uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char *charset = uchardet_get_charset(detector.get());
    return charset ? std::string(charset) : std::string();
}

// A charset name as libuchardet spells it, and the Windows page that holds its letters at
// the same bytes (for the ISO charsets: most of them). The Cyrillic pages of other systems
// stand for CP1251: a Cyrillic script made on Windows is in CP1251, and libuchardet takes
// short CP1251 text for KOI8-R or Mac Cyrillic. Other charsets leave it unsure (Mac Central
// European is its answer for some Western text).
struct TCharsetPage
{
    const char *Charset;
    int CodePage;
};

constexpr TCharsetPage kCharsetPages[] = {
    {"WINDOWS-874", 874},   {"TIS-620", 874},       {"ISO-8859-11", 874},  {"GB18030", 936},
    {"GB2312", 936},        {"GBK", 936},           {"EUC-KR", 949},       {"UHC", 949},
    {"BIG5", 950},          {"EUC-TW", 950},        {"WINDOWS-1250", 1250}, {"ISO-8859-2", 1250},
    {"WINDOWS-1251", 1251}, {"ISO-8859-5", 1251},   {"KOI8-R", 1251},      {"KOI8-U", 1251},
    {"IBM866", 1251},       {"IBM855", 1251},       {"MAC-CYRILLIC", 1251},   {"WINDOWS-1252", 1252}, {"ISO-8859-1", 1252},
    {"ISO-8859-15", 1252},  {"WINDOWS-1253", 1253}, {"ISO-8859-7", 1253},  {"WINDOWS-1254", 1254},
    {"ISO-8859-9", 1254},   {"WINDOWS-1255", 1255}, {"ISO-8859-8", 1255},  {"WINDOWS-1256", 1256},
    {"ISO-8859-6", 1256},   {"WINDOWS-1257", 1257}, {"ISO-8859-4", 1257},  {"ISO-8859-13", 1257},
    {"WINDOWS-1258", 1258},
};

int PageOfCharset(std::string_view charset)
{
    for (const auto &row : kCharsetPages) {
        if (SameIgnoringAsciiCase(charset, row.Charset))
            return row.CodePage;
    }
    return 0;
}

// The bytes without their well-formed multi-byte UTF-8 sequences: what is left of a file
// that mixes UTF-8 with a code page.
std::string WithoutUtf8Sequences(std::string_view bytes)
{
    std::string rest;
    rest.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t length = static_cast<unsigned char>(bytes[pos]) < 0x80 ? 1 : utf8::SequenceLength(bytes, pos);
        if (length == 0)
            rest += bytes[pos++];
        else if (length == 1)
            rest += bytes[pos++];
        else
            pos += length;
    }
    return rest;
}

// The guess for Western text is CP1252 even when its letters are Turkish or Kurdish: the
// bytes of ş Ş ğ Ğ ı İ in CP1254 are the Icelandic þ Þ ð Ð ý Ý of CP1252. Icelandic text
// always has its vowels with acute accents too (á í ó ú); text with the former letters and
// none of these is read as CP1254.
bool LooksTurkish(std::string_view bytes)
{
    bool turkish = false;
    for (const char c : bytes) {
        switch (static_cast<unsigned char>(c)) {
        case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE:
            turkish = true;
            break;
        case 0xE1: case 0xED: case 0xF3: case 0xFA:
            return false;
        default:
            break;
        }
    }
    return turkish;
}

// Text in a code page forms well-formed UTF-8 sequences of three or four bytes only by
// chance, far fewer than it has bytes that are not UTF-8 (the corpus and Japanese snippets:
// at most two for every one). Two-byte sequences prove nothing: Shift_JIS half-width
// katakana make them all the time ("ﾌｧ" is CC A7).
bool IsDamagedUtf8(std::string_view bytes)
{
    size_t longSequences = 0, stray = 0, pos = 0;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const size_t length = utf8::SequenceLength(bytes, pos);
        if (length == 0) {
            ++stray;
            ++pos;
        } else {
            longSequences += length >= 3;
            pos += length;
        }
    }
    return stray > 0 && longSequences >= 3 * stray;
}

} // namespace

bool IsLegacyCodePage(int codePage)
{
    return std::find(std::begin(kLegacyCodePages), std::end(kLegacyCodePages), codePage) != std::end(kLegacyCodePages);
}

std::optional<int> DeclaredCodePage(std::string_view bytes)
{
    bool inLangOptions = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = Trim(bytes.substr(start, end - start));
        start = end + 1;
        if (line.starts_with('[')) {
            const size_t close = line.find(']');
            inLangOptions = close != std::string_view::npos && SameIgnoringAsciiCase(Trim(line.substr(1, close - 1)), "LangOptions");
            continue;
        }
        const size_t equals = line.find('=');
        if (!inLangOptions || equals == std::string_view::npos || !SameIgnoringAsciiCase(Trim(line.substr(0, equals)), "LanguageCodePage"))
            continue;
        const std::string_view value = Trim(line.substr(equals + 1));
        int number = 0;
        size_t digits = 0;
        while (digits < value.size() && digits < 6 && value[digits] >= '0' && value[digits] <= '9')
            number = number * 10 + (value[digits++] - '0');
        if (digits == 0 || digits < value.size())
            return std::nullopt;
        return number;
    }
    return std::nullopt;
}

int GuessedCodePage(std::string_view bytes)
{
    std::string charset = Guess(bytes);
    if (SameIgnoringAsciiCase(charset, "UTF-8")) {
        // Not UTF-8 throughout, or it would not be asked: the rest tells the page.
        const std::string rest = WithoutUtf8Sequences(bytes);
        charset = utf8::IsAscii(rest) ? std::string() : Guess(rest);
    }
    const int codePage = PageOfCharset(charset);
    if (codePage == 1252 && LooksTurkish(bytes))
        return 1254;
    return codePage;
}

int ChooseLegacyCodePage(std::string_view bytes)
{
    if (IsDamagedUtf8(bytes))
        return Utf8CodePage;
    if (const auto declared = DeclaredCodePage(bytes); declared && (*declared == 932 || IsLegacyCodePage(*declared)))
        return *declared;
    const long long shiftJis = ShiftJisScore(bytes);
    if (shiftJis > 0 && HasShiftJisKana(bytes))
        return 932;
    const int guessed = GuessedCodePage(bytes);
    if (guessed == 0)
        return 932;
    // Plausible Shift_JIS without a double-byte kana stays so unless the guess is Chinese or
    // Korean.
    if (shiftJis > 0 && !IsChineseOrKorean(guessed))
        return 932;
    const auto eucJp = EucJpScore(bytes);
    if (eucJp && *eucJp > 0 && (!IsChineseOrKorean(guessed) || HasEucKana(bytes)))
        return 932;
    // Neither for nor against Japanese: the guess must read as words.
    if (shiftJis == 0 || (eucJp && *eucJp == 0)) {
        if (!ReadsAsWords(DecodeCodePage(bytes, CodePageCharset(guessed))))
            return 932;
        if (IsNonLatinSingleByte(guessed) && !HasLongerRuns(bytes))
            return 932;
    }
    return guessed;
}
