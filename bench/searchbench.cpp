// The expression layer against PCRE2's JIT on the same pattern over 10 MB of Japanese and
// ASCII text, and replace all of 100,000 matches against one pass building the replaced text.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "lineends.h"
#include "matchcore.h"
#include "replaceall.h"
#include "textfiledetect.h"
#include "textsearch.h"
#include "textsearcher.h"
#include "zqmigemo.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kTextBytes = 10u << 20;
constexpr size_t kReplaceMatches = 100000;

// The corpus's scripts and language files (ASCII, UTF-8, Shift_JIS, ...) as UTF-8, lines
// joined by CR LF, repeated to 10 MB.
const std::string &Text()
{
    static const std::string text = [] {
        std::vector<fs::path> paths;
        for (const char *folder : {"/work/shared/corpus/iss", "/work/shared/corpus/isl"}) {
            if (fs::is_directory(folder))
                for (const auto &entry : fs::recursive_directory_iterator(folder))
                    if (entry.is_regular_file())
                        paths.push_back(entry.path());
        }
        std::sort(paths.begin(), paths.end());
        std::string all;
        for (const auto &path : paths)
            if (auto loaded = LoadTextFileDetect(path.string()); loaded && !loaded->IsBinary())
                all += JoinTextLines(SplitTextLines(loaded->Text), TLineEnd::CrLf) + "\r\n";
        if (all.empty())
            all = "[Setup]\r\nAppName=検索テスト\r\nDestDir={app}\r\n";
        std::string out;
        out.reserve(kTextBytes + all.size());
        while (out.size() < kTextBytes)
            out += all;
        out.resize(kTextBytes);
        // Cut at a line end, never inside a character.
        out.resize(out.rfind("\r\n") + 2);
        return out;
    }();
    return text;
}

struct TPattern {
    const char *Name;
    std::string Pattern;
    bool Fuzzy;
};

const std::vector<TPattern> &Patterns()
{
    static const std::vector<TPattern> patterns = [] {
        std::vector<TPattern> list{
            {"literal", "DestDir", false},
            {"japanese", "インストール", false},
            {"class", "[0-9]+\\.[0-9]+", false},
            {"alternation", "Source|DestDir|Flags|ファイル", false},
            {"fuzzy", "destdir", true},
        };
        // A real Migemo expansion when the library and dictionary are there, else a long
        // alternation of the same shape.
        const TZQCMigemo engine("");
        std::string expansion = engine.IsReady() ? engine.Query("settei") : std::string();
        if (expansion.empty()) {
            expansion = "(settei|設定|設置|settei";
            for (int k = 0; k < 200; ++k)
                expansion += "|候補" + std::to_string(k);
            expansion += ")";
        }
        list.push_back({"migemo", expansion, false});
        return list;
    }();
    return patterns;
}

// The time this thread has run, so that the other programs on a shared machine do not count.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each benchmark runs its candidate and its base in turns within every iteration and sums
// the thread time of each; the ratio of the sums is the figure printed at the end.
struct TPair {
    double Candidate = 0, Base = 0;
};
std::map<std::string, TPair> &Pairs()
{
    static std::map<std::string, TPair> pairs;
    return pairs;
}

template <typename A, typename B>
void RunPair(benchmark::State &state, const std::string &key, A candidate, B base)
{
    TPair sum;
    bool baseFirst = false;
    for (auto _ : state) {
        // Alternate the order, so that neither always finds the caches warm.
        if (baseFirst) {
            const double t0 = ThreadSeconds();
            base();
            const double t1 = ThreadSeconds();
            candidate();
            sum.Candidate += ThreadSeconds() - t1;
            sum.Base += t1 - t0;
        } else {
            const double t0 = ThreadSeconds();
            candidate();
            const double t1 = ThreadSeconds();
            base();
            sum.Base += ThreadSeconds() - t1;
            sum.Candidate += t1 - t0;
        }
        baseFirst = !baseFirst;
    }
    Pairs()[key] = sum;
    state.counters["candidate_ms"] = benchmark::Counter(sum.Candidate * 1e3 / static_cast<double>(state.iterations()));
    state.counters["base_ms"] = benchmark::Counter(sum.Base * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(sum.Base > 0 ? sum.Candidate / sum.Base : 0);
}

// The pattern compiled as an application would use PCRE2 by itself: UTF, lines ending at CR,
// LF or CR LF, JIT.
pcre2_code *CompileRaw(const std::string &pattern)
{
    pcre2_compile_context *cc = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_MULTILINE, &error, &offset, cc);
    pcre2_compile_context_free(cc);
    if (code)
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return code;
}

size_t RawCount(pcre2_code *code, pcre2_match_data *data, const std::string &text)
{
    const auto *subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    size_t count = 0, from = 0;
    while (from <= text.size() && pcre2_jit_match(code, subject, text.size(), from, 0, data, nullptr) >= 0) {
        const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(data);
        ++count;
        from = ov[1] > ov[0] ? ov[1] : ov[0] + 1;
    }
    return count;
}

// Every match of a pattern through the layer (as the grep worker walks a file), against the
// same rewritten pattern straight through PCRE2's JIT.
void BM_LayerVsRawJit(benchmark::State &state)
{
    const TPattern &p = Patterns()[state.range(0)];
    const std::string &text = Text();
    TSecondAWKStr re;
    re.SetUseFuzzyCharDic(p.Fuzzy);
    re.SetRegExp(p.Pattern);

    pcre2_code *code = CompileRaw(re.CompiledPattern());
    if (!code) {
        state.SkipWithError("pattern does not compile");
        return;
    }
    pcre2_match_data *data = pcre2_match_data_create_from_pattern(code, nullptr);

    size_t layerCount = 0, rawCount = 0;
    auto layer = [&] {
        layerCount = 0;
        size_t from = 0;
        while (from <= text.size()) {
            const TSearchHit hit = RegexSearch(re, text, from, text.size(), false);
            if (!hit.Found)
                break;
            ++layerCount;
            from = hit.End > hit.Start ? hit.End : hit.Start + 1;
        }
        benchmark::DoNotOptimize(layerCount);
    };
    auto raw = [&] {
        rawCount = RawCount(code, data, text);
        benchmark::DoNotOptimize(rawCount);
    };
    RunPair(state, p.Name, layer, raw);
    if (layerCount != rawCount)
        state.SkipWithError("the layer and PCRE2 found different matches");
    state.SetLabel(std::string(p.Name) + ", " + std::to_string(layerCount) + " matches");
    pcre2_match_data_free(data);
    pcre2_code_free(code);
}

// The same pattern compiled twice straight through PCRE2: how far the placement of the JIT's
// code alone moves a fast literal search (the spread to read the figures above against).
void BM_RawJitVsRawJit(benchmark::State &state)
{
    const TPattern &p = Patterns()[state.range(0)];
    const std::string &text = Text();
    TSecondAWKStr re;
    re.SetRegExp(p.Pattern);
    pcre2_code *first = CompileRaw(re.CompiledPattern());
    pcre2_code *second = CompileRaw(re.CompiledPattern());
    pcre2_match_data *data = pcre2_match_data_create_from_pattern(first, nullptr);
    RunPair(state, std::string("same pattern compiled twice, ") + p.Name,
            [&] { benchmark::DoNotOptimize(RawCount(first, data, text)); },
            [&] { benchmark::DoNotOptimize(RawCount(second, data, text)); });
    pcre2_match_data_free(data);
    pcre2_code_free(first);
    pcre2_code_free(second);
}

// 10 MB holding the word "置換対象" exactly 100,000 times.
const std::string &ReplaceText()
{
    static const std::string text = [] {
        const std::string &base = Text();
        const std::string word = "置換対象";
        const size_t gap = kTextBytes / kReplaceMatches - word.size();
        std::string out;
        out.reserve(kTextBytes + word.size());
        size_t at = 0;
        for (size_t k = 0; k < kReplaceMatches; ++k) {
            // Whole characters of the base text between the words.
            size_t end = std::min(base.size(), at + gap);
            while (end < base.size() && (static_cast<unsigned char>(base[end]) & 0xC0) == 0x80)
                ++end;
            out.append(base, at, end - at);
            out += word;
            at = end;
        }
        return out;
    }();
    return text;
}

// Replace all through the searcher, against one pass with std::string::find appending the
// pieces (the floor).
void BM_ReplaceAllVsOnePass(benchmark::State &state)
{
    const std::string &text = ReplaceText();
    const std::string word = "置換対象";
    TSearchRequest request;
    request.Pattern = word;
    request.Regex = state.range(0) != 0;
    const TTextSearcher searcher(request);
    const TReplaceSearch search = [&searcher](std::string_view t, size_t start, size_t limit) {
        return searcher.Find(t, start, limit);
    };
    size_t replaced = 0, counted = 0;
    std::string expected;
    auto all = [&] {
        const TReplaceAllResult result = ReplaceAll(search, text, 0, text.size(), "replaced");
        replaced = result.Count;
        benchmark::DoNotOptimize(result.Text.data());
    };
    auto onePass = [&] {
        std::string out;
        out.reserve(text.size());
        size_t copied = 0;
        counted = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) {
            out.append(text, copied, at - copied);
            out += "replaced";
            copied = at + word.size();
            ++counted;
        }
        out.append(text, copied);
        benchmark::DoNotOptimize(out.data());
    };
    RunPair(state, state.range(0) ? "replace all (expression)" : "replace all (plain)", all, onePass);
    if (replaced != kReplaceMatches || counted != kReplaceMatches)
        state.SkipWithError("not 100,000 replacements");
    state.SetLabel(std::to_string(replaced) + " replacements");
}

} // namespace

BENCHMARK(BM_LayerVsRawJit)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawJitVsRawJit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllVsOnePass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &[name, pair] : Pairs()) {
        const bool replace = name.starts_with("replace"), spread = name.starts_with("same");
        std::printf("%s%s: %.2fx%s\n", replace || spread ? "" : "layer / raw JIT, ", name.c_str(),
                    pair.Base > 0 ? pair.Candidate / pair.Base : 0.0,
                    spread ? "" : replace ? " (goal: at most 10x one pass)" : " (goal: at most 1.2x)");
    }
    benchmark::Shutdown();
    return 0;
}
