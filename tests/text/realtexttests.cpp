// Detection and decoding of real Japanese text: manual pages of the installed Japanese
// manual package, converted by iconv into every encoding the loader reads, and their
// katakana written in half-width form as older Shift_JIS and EUC-JP text has them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "corpusmanifest.h"
#include "runprocess.h"
#include "testiconv.h"
#include "testpaths.h"
#include "textfiledetect.h"
#include "texttransform.h"
#include "utf8.h"

namespace fs = std::filesystem;

namespace {

const char *const kManFolder = "/usr/share/man/ja";

// "gzip -dc path" as a process of its own, and what it printed.
std::optional<std::string> Gunzip(const std::string &path)
{
    auto result = RunProcess({"gzip", "-dc", path});
    if (result.exitCode != 0)
        return std::nullopt;
    return std::move(result.out);
}

// iconv on its own, with no help from the library under test.
std::optional<std::string> Iconv(const std::string &text, const char *to, const char *from = "UTF-8")
{
    return IconvConvert(text, from, to);
}

// Characters that JIS X 0208 (EUC-JP, ISO-2022-JP) and CP932 map to different code points:
// the text is kept in the CP932 form, which is what decoding through CP932 gives.
const std::pair<const char *, const char *> kCp932Forms[] = {
    {"\u301C", "\uFF5E"}, {"\u2212", "\uFF0D"}, {"\u2016", "\u2225"}, {"\u00A2", "\uFFE0"},
    {"\u00A3", "\uFFE1"}, {"\u00AC", "\uFFE2"}, {"\u2014", "\u2015"},
};

std::string Replace(std::string text, const char *from, const char *to)
{
    const std::string f = from, t = to;
    for (size_t pos = 0; (pos = text.find(f, pos)) != std::string::npos; pos += t.size())
        text.replace(pos, f.size(), t);
    return text;
}

std::string ToCp932Forms(std::string text)
{
    for (const auto &[jis, cp932] : kCp932Forms)
        text = Replace(std::move(text), jis, cp932);
    return text;
}

std::string ToJisForms(std::string text)
{
    for (const auto &[jis, cp932] : kCp932Forms)
        text = Replace(std::move(text), cp932, jis);
    return text;
}

// A line of text every encoding under test can hold: JIS X 0208 in its JIS form and CP932
// in its CP932 form.
bool Portable(const std::string &line)
{
    // Control characters make a text binary (bash's page holds some); ESC would start a JIS
    // escape.
    if (std::any_of(line.begin(), line.end(), [](char c) { return (c >= 0 && c < 0x20 && c != '\t') || c == 0x7F; }))
        return false;
    if (line.find("\u00A5") != std::string::npos || line.find("\u203E") != std::string::npos)
        return false;
    return Iconv(line, "CP932") && Iconv(ToJisForms(line), "ISO-2022-JP");
}

bool IsHalfwidthKana(char32_t c)
{
    return c >= 0xFF66 && c <= 0xFF9F;
}

// The text as it was written where half-width katakana were the custom: katakana in
// half-width form, with the prolonged sound mark and the middle dot that go with them.
std::string HalfwidthKatakana(const std::string &text)
{
    const std::string half = ConvZenKanaToHan(text);
    std::string out;
    char32_t previous = 0;
    size_t pos = 0;
    while (pos < half.size()) {
        char32_t c = utf8::Next(half, pos);
        size_t after = pos;
        const char32_t next = after < half.size() ? utf8::Next(half, after) : 0;
        if (c == 0x30FC && IsHalfwidthKana(previous))
            c = 0xFF70; // ｰ
        else if (c == 0x30FB && IsHalfwidthKana(previous) && (IsHalfwidthKana(next) || (next >= 0x30A1 && next <= 0x30F6)))
            c = 0xFF65; // ･
        utf8::Append(out, c);
        previous = c;
    }
    return out;
}

bool Holds(const std::string &text, char32_t low, char32_t high)
{
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = utf8::Next(text, pos);
        if (c >= low && c <= high)
            return true;
    }
    return false;
}

bool HasHalfwidthKana(const std::string &text)
{
    return Holds(text, 0xFF66, 0xFF9F);
}

struct TEncoding
{
    const char *Name;
    std::string (*Encode)(const std::string &text);
    // The text goes in with its katakana in half-width form.
    bool HalfwidthKana = false;

    std::string Form(const std::string &text) const { return HalfwidthKana ? HalfwidthKatakana(text) : text; }
};

std::string Must(std::optional<std::string> bytes)
{
    if (!bytes)
        throw std::runtime_error("iconv failed on text that was checked to fit");
    return *bytes;
}

const TEncoding kEncodings[] = {
    {"Shift_JIS", [](const std::string &t) { return Must(Iconv(t, "CP932")); }},
    {"EUC-JP", [](const std::string &t) { return Must(Iconv(ToJisForms(t), "EUC-JP")); }},
    {"ISO-2022-JP", [](const std::string &t) { return Must(Iconv(ToJisForms(t), "ISO-2022-JP")); }},
    {"UTF-8", [](const std::string &t) { return t; }},
    {"UTF-8 BOM", [](const std::string &t) { return std::string(utf8::Bom) + t; }},
    {"UTF-16LE", [](const std::string &t) { return "\xFF\xFE" + Must(Iconv(t, "UTF-16LE")); }},
    {"UTF-16BE", [](const std::string &t) { return "\xFE\xFF" + Must(Iconv(t, "UTF-16BE")); }},
    // ISO-2022-JP has no half-width katakana.
    {"Shift_JIS half-width kana", [](const std::string &t) { return Must(Iconv(t, "CP932")); }, true},
    {"EUC-JP half-width kana", [](const std::string &t) { return Must(Iconv(ToJisForms(t), "EUC-JP")); }, true},
};

// Decodes each text in every kind of encoding (the half-width kinds take kanaTexts), prints
// the rate of each kind and expects at least 97% of each.
void ExpectRates(const std::string &what, const std::vector<std::string> &texts,
                 const std::vector<std::string> &kanaTexts)
{
    double worst = 1.0;
    for (const auto &encoding : kEncodings) {
        const auto &set = encoding.HalfwidthKana ? kanaTexts : texts;
        int right = 0, undecided = 0;
        std::string firstWrong;
        for (const auto &text : set) {
            const std::string form = encoding.Form(text);
            const auto decoded = DecodeTextDetect(encoding.Encode(form));
            undecided += decoded.Code == CharCode::EucOrShiftJis;
            if (decoded.Text == form)
                ++right;
            else if (firstWrong.empty())
                firstWrong = form + " -> " + CharCodeName(decoded.Code);
        }
        const double rate = static_cast<double>(right) / set.size();
        worst = std::min(worst, rate);
        std::cout << what << " " << encoding.Name << ": " << right << "/" << set.size() << " = "
                  << rate * 100 << "% (" << undecided << " left to the plausibility test)\n";
        testing::Test::RecordProperty("rate " + what + " " + encoding.Name, std::to_string(rate));
        EXPECT_GE(rate, 0.97) << what << " " << encoding.Name << ", first wrong: " << firstWrong;
    }
    std::cout << what << ", lowest rate: " << worst * 100 << "%\n";
}

class RealJapaneseText : public testing::Test
{
protected:
    // Every fourth page of the Japanese manual, its portable lines.
    static void SetUpTestSuite()
    {
        std::vector<fs::path> pages;
        if (fs::is_directory(kManFolder)) {
            for (const auto &entry : fs::recursive_directory_iterator(kManFolder)) {
                if (entry.is_regular_file() && entry.path().extension() == ".gz")
                    pages.push_back(entry.path());
            }
        }
        std::sort(pages.begin(), pages.end());
        for (size_t i = 0; i < pages.size(); i += 4) {
            const auto raw = Gunzip(pages[i].string());
            if (!raw || !utf8::IsValid(*raw))
                continue;
            std::string text;
            size_t start = 0;
            while (start < raw->size()) {
                size_t end = raw->find('\n', start);
                if (end == std::string::npos)
                    end = raw->size();
                const std::string line = ToCp932Forms(raw->substr(start, end - start));
                if (Portable(line))
                    text += line + "\n";
                start = end + 1;
            }
            if (!utf8::IsAscii(text))
                s_texts->push_back({pages[i].filename().string(), text});
        }
    }

    static inline std::vector<std::pair<std::string, std::string>> *s_texts =
        new std::vector<std::pair<std::string, std::string>>;
};

TEST_F(RealJapaneseText, EveryWholeFileOfEveryEncoding)
{
    ASSERT_GE(s_texts->size(), 50u) << "the Japanese manual pages (manpages-ja) are needed";
    std::string pattern = (fs::temp_directory_path() / "tessarin-real-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    size_t files = 0, bytes = 0;
    for (const auto &[name, text] : *s_texts) {
        for (const auto &encoding : kEncodings) {
            const auto path = dir / "page";
            const std::string form = encoding.Form(text);
            const std::string encoded = encoding.Encode(form);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << encoded;
            const auto loaded = LoadTextFileDetect(path.string());
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(loaded->Text == form)
                << name << " in " << encoding.Name << " read as " << CharCodeName(loaded->Code);
            ++files;
            bytes += encoded.size();
        }
    }
    fs::remove_all(dir);
    std::cout << "whole files: " << files << " (" << s_texts->size() << " pages x " << std::size(kEncodings)
              << " encodings, " << bytes / 1024 << " KiB) all compared\n";
}

TEST_F(RealJapaneseText, ShortSnippets)
{
    ASSERT_FALSE(s_texts->empty());
    std::mt19937 random(20240601);
    const size_t perEncoding = 3000;
    // Snippets of every kind, and for the half-width kinds snippets with katakana in them:
    // in the others those kinds would be just the plain kinds again.
    std::vector<std::string> snippets, kanaSnippets;
    while (snippets.size() < perEncoding || kanaSnippets.size() < perEncoding) {
        const auto &text = (*s_texts)[random() % s_texts->size()].second;
        // Code-point offsets of the page.
        size_t start = random() % text.size();
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        const size_t wanted = 24 + random() % (160 - 24 + 1);
        size_t end = start, characters = 0, japanese = 0;
        while (end < text.size() && characters < wanted) {
            const size_t length = utf8::SequenceLength(text, end);
            japanese += length > 1;
            end += length;
            ++characters;
        }
        if (characters < 24 || japanese < 3)
            continue;
        std::string snippet = text.substr(start, end - start);
        if (kanaSnippets.size() < perEncoding && HasHalfwidthKana(HalfwidthKatakana(snippet)))
            kanaSnippets.push_back(snippet);
        if (snippets.size() < perEncoding)
            snippets.push_back(std::move(snippet));
    }

    ExpectRates("snippets", snippets, kanaSnippets);
}

// Every line of the pages that holds katakana, as a text of its own: as short as the lines of
// a script, and often all katakana and ASCII, which leaves EUC-JP and Shift_JIS undecided.
TEST_F(RealJapaneseText, KatakanaLines)
{
    std::vector<std::string> lines;
    for (const auto &[name, text] : *s_texts) {
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = text.substr(start, end - start);
            if (HasHalfwidthKana(HalfwidthKatakana(line)))
                lines.push_back(std::move(line));
        }
    }
    ASSERT_GE(lines.size(), 3000u);
    std::mt19937 random(20240602);
    std::shuffle(lines.begin(), lines.end(), random);
    lines.resize(3000);
    ExpectRates("katakana lines", lines, lines);
}

// The lines with kana of the corpus's Japanese scripts and language files, each as a text
// of its own: the captions and messages that older scripts held in EUC-JP or Shift_JIS.
TEST(RealJapaneseScripts, Lines)
{
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty()) << "the corpus is needed";
    std::set<std::string> lines; // translations are copied from project to project
    for (const auto &corpusFile : files) {
        std::ifstream file(corpusFile.Path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (corpusFile.Encoding == "cp932")
            text = Must(Iconv(text, "UTF-8", "CP932"));
        else if (corpusFile.Encoding == "utf-8-bom")
            text.erase(0, utf8::Bom.size());
        else if (corpusFile.Encoding != "utf-8")
            continue;
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            line = ToCp932Forms(line);
            if (Holds(line, 0x3041, 0x30FA) && Portable(line))
                lines.insert(line);
        }
    }
    const std::vector<std::string> all(lines.begin(), lines.end());
    std::vector<std::string> withKatakana;
    std::copy_if(all.begin(), all.end(), std::back_inserter(withKatakana),
                 [](const std::string &line) { return HasHalfwidthKana(HalfwidthKatakana(line)); });
    ASSERT_GE(withKatakana.size(), 300u);
    ExpectRates("script lines", all, withKatakana);
}

} // namespace
