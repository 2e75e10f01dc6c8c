// Detecting and decoding a mixed corpus of Japanese text, against iconv converting the same
// bytes from their known encoding; and the width and kana transforms on Japanese text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iconv.h>
#include <string>
#include <vector>

#include "runprocess.h"
#include "texttransform.h"
#include "textfiledetect.h"

namespace fs = std::filesystem;

namespace {

// 50 MiB (52,428,800 bytes). Corpus stops adding only after a whole pass over its samples, so the
// corpus can end up larger than this.
constexpr size_t kCorpusBytes = 50u << 20;
constexpr size_t kTransformBytes = 10u << 20;

// Bytes are what the detecting decoder is given, including any leading mark.
struct TSample
{
    std::string Bytes;
    // Both UTF-16 byte orders carry "UTF-16" here, so iconv takes the byte order from the mark at
    // the start of the bytes.
    const char *Charset; // what iconv is told
};

// "gzip -dc path" as a process of its own (no shell), and what it printed.
std::string Gunzip(const fs::path &path)
{
    return RunProcess({"gzip", "-dc", path.string()}).out;
}

iconv_t Open(const char *to, const char *from)
{
    return iconv_open(to, from);
}

std::string Convert(iconv_t cd, const std::string &text)
{
    // Resets the shift state. Descriptors are reused across samples in IconvOnce, so a stateful
    // encoding such as ISO-2022-JP must not carry its state from one sample into the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Three output bytes per input byte plus 16: a 100-byte input gets a 316-byte buffer.
    std::string out(text.size() * 3 + 16, '\0');
    char *in = const_cast<char *>(text.data());
    size_t inLeft = text.size();
    char *outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            // Stops when all input is used or the buffer is nearly full, so a full buffer ends the
            // conversion instead of skipping bytes.
            if (inLeft == 0 || outLeft < 4)
                break;
            ++in; // skip what does not convert, as the decoders do
            --inLeft;
        }
    }
    // Keeps only the bytes iconv wrote: the buffer size minus the room left.
    out.resize(out.size() - outLeft);
    return out;
}

// Pages of the Japanese manual (whatever fits each encoding) in Shift_JIS, EUC-JP,
// ISO-2022-JP, UTF-8, UTF-8 with a mark and UTF-16, repeated up to the corpus size.
const std::vector<TSample> &Corpus()
{
    // Built on the first call and kept for the process, so the timed loops never pay for it.
    static const std::vector<TSample> samples = [] {
        std::vector<std::string> pages;
        std::vector<fs::path> paths;
        // Without this folder there are no pages, base stays empty and the corpus is empty.
        if (fs::is_directory("/usr/share/man/ja/man1")) {
            for (const auto &entry : fs::directory_iterator("/usr/share/man/ja/man1"))
                paths.push_back(entry.path());
        }
        // Directory order is unspecified; sorting makes the chosen pages the same on every run.
        std::sort(paths.begin(), paths.end());
        // Takes every fifth page, at most 60, so 60 pages need at least 296 files.
        for (size_t i = 0; i < paths.size() && pages.size() < 60; i += 5)
            pages.push_back(Gunzip(paths[i]));
        struct TTarget
        {
            const char *Iconv;
            const char *Decode;
            const char *Mark;
        };
        const TTarget targets[] = {{"CP932", "CP932", ""},         {"EUC-JP", "EUC-JP", ""},
                                   {"ISO-2022-JP", "ISO-2022-JP", ""}, {"UTF-8", "UTF-8", ""},
                                   {"UTF-8", "UTF-8", "\xEF\xBB\xBF"}, {"UTF-16LE", "UTF-16", "\xFF\xFE"},
                                   {"UTF-16BE", "UTF-16", "\xFE\xFF"}};
        std::vector<TSample> base;
        for (const auto &page : pages) {
            for (const auto &target : targets) {
                // With //TRANSLIT, characters the target lacks are approximated where iconv can;
                // Convert skips what is left.
                iconv_t cd = Open((std::string(target.Iconv) + "//TRANSLIT").c_str(), "UTF-8");
                base.push_back({target.Mark + Convert(cd, page), target.Decode});
                iconv_close(cd);
            }
        }
        std::vector<TSample> all;
        size_t size = 0;
        // The empty check keeps this loop from running forever. Whole passes of base repeat: a 20
        // MB base gives three passes, 60 MB.
        while (!base.empty() && size < kCorpusBytes) {
            for (const auto &sample : base) {
                all.push_back(sample);
                size += sample.Bytes.size();
            }
        }
        return all;
    }();
    return samples;
}

// Sums the sample bytes, marks included, for the bytes-per-second figures.
size_t CorpusSize()
{
    size_t size = 0;
    for (const auto &sample : Corpus())
        size += sample.Bytes.size();
    return size;
}

// Processor time of this thread: other work on the machine does not count.
double ThreadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The decoder gets no charset and must find it itself. Returns the thread's processor seconds for
// one pass.
double DetectAndDecodeOnce()
{
    const double start = ThreadSeconds();
    for (const auto &sample : Corpus()) {
        auto text = DecodeTextDetect(sample.Bytes);
        benchmark::DoNotOptimize(text.Text.data());
    }
    return ThreadSeconds() - start;
}

double IconvOnce()
{
    // Descriptors opened once, as a caller converting many files would.
    static std::vector<std::pair<std::string, iconv_t>> open;
    const double start = ThreadSeconds();
    for (const auto &sample : Corpus()) {
        // Looked up by charset name. The samples use five distinct names, so at most five
        // descriptors are opened.
        auto found = std::find_if(open.begin(), open.end(), [&](const auto &e) { return e.first == sample.Charset; });
        if (found == open.end()) {
            open.emplace_back(sample.Charset, Open("UTF-8", sample.Charset));
            found = open.end() - 1;
        }
        auto text = Convert(found->second, sample.Bytes);
        benchmark::DoNotOptimize(text.data());
    }
    return ThreadSeconds() - start;
}

void BM_DetectAndDecode(benchmark::State &state)
{
    Corpus(); // built before the timing starts
    for (auto _ : state)
        DetectAndDecodeOnce();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CorpusSize()));
}

void BM_IconvKnownEncoding(benchmark::State &state)
{
    Corpus();
    for (auto _ : state)
        IconvOnce();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * CorpusSize()));
}

// Both, alternately, in the same process; the counter is the goal's ratio (at most 1.5).
void BM_RatioToIconv(benchmark::State &state)
{
    Corpus();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours += DetectAndDecodeOnce();
        theirs += IconvOnce();
    }
    // For example, 0.9 s against 0.6 s gives 1.5. With no iconv time, as with an empty corpus, it
    // reports 0.
    state.counters["ratio_to_iconv"] = theirs > 0 ? ours / theirs : 0;
}

const std::string &JapaneseText()
{
    static const std::string text = [] {
        std::string base;
        for (const auto &sample : Corpus()) {
            // A starts-with test: only the UTF-8 samples with a mark, which are stripped of it.
            if (sample.Bytes.rfind("\xEF\xBB\xBF", 0) == 0)
                base += sample.Bytes.substr(3);
            // Stops once the base is over 1 MiB.
            if (base.size() > (1u << 20))
                break;
        }
        // Adds half-width kana, full-width letters and digits, ASCII, katakana and hiragana, so
        // every transform has work. The base is never empty, so the loop below ends.
        base += "ｶﾞｷﾞﾊﾟ ＡＢＣ１２３ abc カタカナ ひらがな\n";
        std::string t;
        while (t.size() < kTransformBytes)
            t += base;
        return t;
    }();
    return text;
}

// BENCHMARK_CAPTURE passes the transform in; each run transforms the whole text.
void BM_Transform(benchmark::State &state, std::string (*transform)(std::string_view))
{
    const auto &text = JapaneseText();
    for (auto _ : state) {
        auto out = transform(text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_DetectAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvKnownEncoding)->Unit(benchmark::kMillisecond);
// Three iterations, each running both passes once.
BENCHMARK(BM_RatioToIconv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Transform, ConvKomoji, ConvKomoji)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Transform, ConvHanEiToZenEi, ConvHanEiToZenEi)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Transform, ConvHiraToZenKana, ConvHiraToZenKana)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Transform, ConvHanKanaToZen, ConvHanKanaToZen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Transform, ConvZenKanaToHan, ConvZenKanaToHan)->Unit(benchmark::kMillisecond);
