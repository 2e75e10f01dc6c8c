// The zip package tool packing a generated 200 MB tree of mixed files, against zip -r -q -6 on
// the same tree, run side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "linelist.h"
#include "ratioreporter.h"
#include "zippack.h"

namespace {

namespace fs = std::filesystem;

// Folder holds pkg/tree, pkg/pkg.iss and the archives.
struct TTree
{
    fs::path Folder; // holds pkg/tree, pkg/pkg.iss and the archives
    fs::path Script;
};

void WriteFile(const fs::path &path, const std::string &bytes)
{
    // Creates any missing parent folders, so callers can name nested paths directly. Writing in
    // binary keeps the "\r\n" bytes as they are.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// About 200 MB: text that packs well, bytes that do not pack at all, bytes in between, and a
// crowd of small files in nested folders.
const TTree &Tree()
{
    static const TTree tree = [] {
        TTree made;
        // mkdtemp replaces the XXXXXX in place inside name and returns it.
        std::string name = (fs::temp_directory_path() / "tessarin-zipbench-XXXXXX").string();
        made.Folder = ::mkdtemp(name.data());
        const fs::path root = made.Folder / "pkg" / "tree";
        // A fixed seed makes every run build the same tree.
        std::mt19937_64 random(25);
        const char *words[] = {"setup ", "install ", "ファイル ", "folder ", "{app}\\bin ", "version ", "1.2.3 ", "\r\n"};
        // 400 files of at least 100,000 bytes, drawn from eight words.
        for (int i = 0; i < 400; ++i) { // 40 MB of text
            std::string text;
            while (text.size() < 100000)
                text += words[random() % 8];
            WriteFile(root / "text" / ("doc" + std::to_string(i) + ".txt"), text);
        }
        for (int i = 0; i < 20; ++i) { // 100 MB of noise
            // 5 << 20 is 5,242,880 bytes per file, filled 8 random bytes at a time.
            std::string noise(5 << 20, '\0');
            for (size_t at = 0; at + 8 <= noise.size(); at += 8) {
                const uint64_t v = random();
                std::memcpy(&noise[at], &v, 8);
            }
            WriteFile(root / "media" / ("clip" + std::to_string(i) + ".bin"), noise);
        }
        for (int i = 0; i < 600; ++i) { // 60 MB: runs of bytes with noise between them
            std::string mixed;
            while (mixed.size() < 100000) {
                // A run of 0 to 63 copies of one byte valued 0 to 15, then one random byte.
                mixed.append(random() % 64, static_cast<char>(random() % 16));
                mixed += static_cast<char>(random());
            }
            // Spread over ten subfolders by i % 10.
            WriteFile(root / "lib" / std::to_string(i % 10) / ("part" + std::to_string(i) + ".dll"), mixed);
        }
        // 2,000 small files spread over 40 folders.
        for (int i = 0; i < 2000; ++i) // small files
            WriteFile(root / "small" / std::to_string(i % 40) / ("s" + std::to_string(i) + ".ini"),
                      "[Section]\r\nKey=" + std::to_string(random()) + "\r\n");
        made.Script = made.Folder / "pkg" / "pkg.iss";
        WriteFile(made.Script, "[Files]\r\nSource: \"tree\\*\"; DestDir: \"{app}\"; Flags: recursesubdirs\r\n");
        return made;
    }();
    return tree;
}

void BM_Pack(benchmark::State &state)
{
    const TTree &tree = Tree();
    // The same [Files] text as pkg.iss, given with the script's path.
    const TZipPackage package = TZipPackage::FromText(TStringLineList(std::string(
        "[Files]\r\nSource: \"tree\\*\"; DestDir: \"{app}\"; Flags: recursesubdirs\r\n")), tree.Script.string());
    const std::string zip = (tree.Folder / "pack.zip").string();
    for (auto _ : state)
        if (!package.Pack(zip))
            state.SkipWithError("Pack failed");
    // The archive size left by the last run.
    state.counters["bytes"] = static_cast<double>(fs::file_size(zip));
}

void BM_ZipR6(benchmark::State &state)
{
    const TTree &tree = Tree();
    const fs::path zip = tree.Folder / "info.zip";
    // The old archive is deleted first because zip -r on an existing archive updates it. Working
    // in pkg makes the stored names start with tree.
    const std::string command = "cd '" + (tree.Folder / "pkg").string() + "' && rm -f '" + zip.string() +
                                "' && zip -r -q -6 '" + zip.string() + "' tree";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("zip failed");
    state.counters["bytes"] = static_cast<double>(fs::file_size(zip));
}

} // namespace

// Registered first, so zip runs before Pack.
BENCHMARK(BM_ZipR6)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Pack of a 200 MB tree, to zip -r -q -6", "BM_Pack", "BM_ZipR6", "at most 1.5x");
    benchmark::Shutdown();
    std::error_code error;
    // The error_code overload reports a failure instead of throwing.
    fs::remove_all(Tree().Folder, error);
    return 0;
}
