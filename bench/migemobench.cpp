// The romaji engine through TZQCMigemo against the library's own query, same dictionaries.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <migemo.h>

#include "ratioreporter.h"
#include "zqmigemo.h"

namespace {

// Words as incremental search sends them: growing prefixes, short and long.
const char *const Words[] = {"ke", "ken", "kensaku", "nihongo", "settei", "sakuraedhita", "k", "insutoru"};

const TZQCMigemo &Engine()
{
    // The engine is built once on first use and shared by every iteration.
    static const TZQCMigemo engine("");
    return engine;
}

migemo *DirectEngine()
{
    // The library engine loads the same four dictionary files from the folder the wrapper reports.
    // It is opened once and never closed.
    static migemo *engine = [] {
        migemo *opened = migemo_open(nullptr);
        const std::string folder = TZQCMigemo::SystemDictionaryFolder();
        migemo_load(opened, MIGEMO_DICTID_MIGEMO, (folder + "/migemo-dict").c_str());
        migemo_load(opened, MIGEMO_DICTID_ROMA2HIRA, (folder + "/roma2hira.dat").c_str());
        migemo_load(opened, MIGEMO_DICTID_HIRA2KATA, (folder + "/hira2kata.dat").c_str());
        migemo_load(opened, MIGEMO_DICTID_HAN2ZEN, (folder + "/han2zen.dat").c_str());
        return opened;
    }();
    return engine;
}

void BM_Query(benchmark::State &state)
{
    const TZQCMigemo &engine = Engine();
    // Without the main dictionary there is nothing comparable to measure, so the benchmark is
    // reported as skipped.
    if (!engine.MainDictionaryLoaded()) {
        state.SkipWithError("no migemo-dict");
        return;
    }
    for (auto _ : state)
        for (const char *word : Words)
            benchmark::DoNotOptimize(engine.Query(word));
}
BENCHMARK(BM_Query)->Unit(benchmark::kMicrosecond);

void BM_DirectQuery(benchmark::State &state)
{
    migemo *engine = DirectEngine();
    for (auto _ : state)
        for (const char *word : Words) {
            // The same work as the wrapper's: the answer copied out, then handed back.
            unsigned char *answer = migemo_query(engine, reinterpret_cast<const unsigned char *>(word));
            // The answer is copied up to its terminating NUL before it is released, because it
            // cannot be read after migemo_release.
            std::string copy(reinterpret_cast<const char *>(answer));
            migemo_release(engine, answer);
            benchmark::DoNotOptimize(copy);
        }
}
BENCHMARK(BM_DirectQuery)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the BENCHMARK registrations above, or the reporter finds no pair to
    // divide.
    reporter.PrintRatio("Query against migemo_query", "BM_Query", "BM_DirectQuery", "at most 1.1x");
    benchmark::Shutdown();
    return 0;
}
