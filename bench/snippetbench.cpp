// LoadSnippetList over a category of 5,000 snippets, against reading the same files' bytes
// once (listing the folder and reading each file whole). Goal: at most twice the reading.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "filebytes.h"
#include "snippetstore.h"

namespace fs = std::filesystem;

namespace {

constexpr int SnippetCount = 5000;

// One store for the whole run, removed at exit.
struct TStore
{
    TStore()
    {
        root = fs::temp_directory_path() / ("tessarin-snippetbench-" + std::to_string(::getpid()));
        fs::create_directories(root / "cat");
        for (int i = 0; i < SnippetCount; ++i) {
            TSnippet snippet{"説明 " + std::to_string(i), {"[Files]", "Source: \"|\"; DestDir: \"{app}\"", "; end"}};
            WriteSnippet((root / "cat" / ("snippet" + std::to_string(i) + ".sni")).string(), snippet);
        }
    }
    ~TStore() { fs::remove_all(root); }
    fs::path root;
};

const TStore &Store()
{
    static TStore store;
    return store;
}

void BM_LoadSnippetList(benchmark::State &state)
{
    const std::string root = Store().root.string();
    for (auto _ : state) {
        auto items = LoadSnippetList(root, "cat");
        benchmark::DoNotOptimize(items.data());
        if (items.size() != SnippetCount)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LoadSnippetList)->Unit(benchmark::kMillisecond);

void BM_ReadSameBytes(benchmark::State &state)
{
    const fs::path folder = Store().root / "cat";
    for (auto _ : state) {
        size_t total = 0;
        for (const auto &entry : fs::directory_iterator(folder))
            if (auto bytes = ReadFileBytes(entry.path().string()))
                total += bytes->size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond);

} // namespace
