// Loading documents that are not UTF-8: choosing the code page and decoding with held bytes,
// on language files and scripts of the corpus repeated to a few megabytes.
#include <benchmark/benchmark.h>

#include <string>

#include "documentfile.h"
#include "filebytes.h"

namespace {

constexpr size_t kDocumentBytes = 4u << 20;

// The file repeated up to about kDocumentBytes.
std::string Repeated(const char *name)
{
    const std::string one = ReadFileBytes(std::string(TESSARIN_CORPUS_DIR) + "/" + name).value_or(std::string());
    std::string bytes;
    while (!one.empty() && bytes.size() < kDocumentBytes)
        bytes += one;
    return bytes;
}

void BM_LoadLegacyDocument(benchmark::State &state, const char *name)
{
    const std::string bytes = Repeated(name);
    if (bytes.empty()) {
        state.SkipWithError("the corpus file is missing");
        return;
    }
    for (auto _ : state) {
        std::string text;
        const TDocumentText document = DecodeDocument(bytes, text);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(document.Encoding);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

} // namespace

BENCHMARK_CAPTURE(BM_LoadLegacyDocument, Cp932, "isl/070-jrsoftware_issrc-Japanese.isl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLegacyDocument, Cp1251, "isl/071-jrsoftware_issrc-Russian.isl")->Unit(benchmark::kMillisecond);
// A few bytes in every copy do not decode and are held.
BENCHMARK_CAPTURE(BM_LoadLegacyDocument, Cp936WithHeldBytes, "iss/220-wuxiaoxia-stu_innosetup-网证通安全客户端 32&64.iss")
    ->Unit(benchmark::kMillisecond);
