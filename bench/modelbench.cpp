// Parsing and writing a large [Files] section, against a pass that only splits the text.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "filesscript.h"
#include "heaptuning.h"
#include "itemparser.h"
#include "itemwriter.h"
#include "linelist.h"
#include "sectionrange.h"
#include "textlines.h"

namespace {

constexpr int kEntries = 100000;

std::string MakeScript(int entries)
{
    return MakeFilesScript(entries);
}

const std::string &BigScript()
{
    static const std::string text = MakeScript(kEntries);
    return text;
}

void BM_SplitLinesOnly(benchmark::State &state)
{
    const auto &text = BigScript();
    for (auto _ : state) {
        auto lines = SplitLines(text);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_FindSectionAndParseItems(benchmark::State &state)
{
    const auto &text = BigScript();
    for (auto _ : state) {
        const auto range = FindSection(text, "[Files]");
        benchmark::DoNotOptimize(range.startLine);
        TItemList items;
        ParseSectionItems(text, "[Files]", items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Rewrites 1,000 evenly spread entries of a section of state.range(0) entries; the time
// should grow with the section, not with entries x section.
void BM_WriteChangedItems(benchmark::State &state)
{
    const std::string text = MakeScript(static_cast<int>(state.range(0)));
    TItemList items;
    ParseSectionItems(text, "[Files]", items);
    const size_t step = items.size() / 1000;
    for (size_t i = 0; i < items.size(); i += step) {
        items[i]->Changed = true;
        items[i]->Tokens.push_back({"Tasks", "desktopicon"});
    }
    const TStringLineList original(text);
    for (auto _ : state) {
        state.PauseTiming();
        TStringLineList lines = original;
        state.ResumeTiming();
        WriteChangedItems(items, lines);
        benchmark::DoNotOptimize(lines.Count());
    }
}

} // namespace

BENCHMARK(BM_SplitLinesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSectionAndParseItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteChangedItems)->Arg(25000)->Arg(50000)->Arg(kEntries)->Unit(benchmark::kMillisecond);

// The programs that parse scripts tune the heap at start-up; measure them as they run.
// Set TESSARIN_BENCH_DEFAULT_HEAP to see the untuned figure.
int main(int argc, char **argv)
{
    if (!std::getenv("TESSARIN_BENCH_DEFAULT_HEAP"))
        TuneHeapForParsing();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
